#pragma once
// One payout coin: it appears where the coin count shows on the clear popup,
// flies into the balance and adds its share to the stored coins as it lands.
// Its flight is straight and at a set speed, as the payout's timing has it;
// the coin is drawn swung out along an arc around that line, back on it by
// the time it lands.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class CoinMover : public Component {
 public:
  ObjRef target;  // where the coin starts ("CoinSpawnTarget")
  int val = 5;    // coins this one adds to the balance

  // How far the arc swings out, as a fraction of the flight's length.
  static constexpr float kArc = 0.28f;

  void onStart() override;
  void update() override;
  static void describe(Describe<CoinMover>& d);

 private:
  Vec3 flight_;  // where the coin is on its straight line, relative to the balance
  Vec2 swing_;   // the arc's widest offset from that line
  float length_ = 0;
};

}  // namespace pf
