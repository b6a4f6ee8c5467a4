#pragma once
// One payout coin: it appears where the coin count shows on the clear popup,
// flies into the balance and adds its share to the stored coins as it lands.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class CoinMover : public Component {
 public:
  ObjRef target;  // where the coin starts ("CoinSpawnTarget")
  int val = 5;    // coins this one adds to the balance

  void onStart() override;
  void update() override;
  static void describe(Describe<CoinMover>& d);
};

}  // namespace pf
