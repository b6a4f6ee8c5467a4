#pragma once
// The home screen: shows the level to play and the coin balance, and starts
// the stored level.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class HomeMamanger : public Component {
 public:
  ObjRef Levelno;
  ObjRef Coininfo;

  void TaptoPlay();

  void onCreate() override;
  void onStart() override;
  static void describe(Describe<HomeMamanger>& d);
};

}  // namespace pf
