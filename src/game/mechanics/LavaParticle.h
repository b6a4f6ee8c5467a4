#pragma once
// What every lava particle shares, in both families: its glow, the turn into
// stone when it meets water (or a turned neighbour), and its place in the
// GameManager's count of turned lava.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class GameManager;

class LavaParticle : public Component {
 public:
  Ref<GameManager> Gm;
  // This particle has turned: its stone exists. A particle turns once.
  bool IsHitedWithWater = false;

  // Turns this particle: a stone where it stands, counted by the GameManager.
  void SelfRegister();

  void onStart() override;

 protected:
  // The first lava-water contact of the level turns this particle and eats
  // the drop. Returns true when it did.
  bool firstMeetWithWater(const Contact& c);
  // A turned particle turns the lava it keeps touching.
  static bool spreads(const LavaParticle& self, const Contact& c);
};

}  // namespace pf
