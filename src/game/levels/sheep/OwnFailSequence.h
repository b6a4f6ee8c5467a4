#pragma once
// The fail sequence a sheep's own collider script plays when it is the one
// that saw the strike (the lamb of levels 8 and 9, the big sheep of level
// 9): the failed animation and the lose sound, then the failed popup 1 s
// later.
#include "engine/Object.h"

namespace pf {

class OwnFailSequence : public Component {
 public:
  ObjRef FailedAnim;

  void Failedwait();
  void LevelFailed();
  void onStart() override;

 protected:
  template <class D>
  static void describeFailedAnim(D& d) {
    d.field("FailedAnim", &OwnFailSequence::FailedAnim);
  }
};

}  // namespace pf
