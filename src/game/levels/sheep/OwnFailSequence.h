#pragma once
// The fail sequence a sheep's own collider script plays when it is the one
// that saw the strike (the lamb of levels 8 and 9, the big sheep of level
// 9): the failed animation and the lose sound, then the failed popup 1 s
// later.
#include <functional>

#include "engine/Object.h"
#include "game/feedback/SoundManager.h"

namespace pf {

class OwnFailSequence : public Component {
 public:
  ObjRef FailedAnim;

  void Failedwait();
  void LevelFailed();
  void onStart() override;

 protected:
  // The threat has struck this sheep: the level fails, `plays` runs the
  // threat's attack and this sheep's death clips (with the threat's sound in
  // between), the two pass through each other, this sheep's marker goes on
  // with a bleat, and the fail sequence follows 0.8 s later.
  void struck(GameObject* threat, void (SoundManager::*threatSound)(), const std::function<void()>& attack,
              const std::function<void()>& dies);

  template <class D>
  static void describeFailedAnim(D& d) {
    d.field("FailedAnim", &OwnFailSequence::FailedAnim);
  }
};

}  // namespace pf
