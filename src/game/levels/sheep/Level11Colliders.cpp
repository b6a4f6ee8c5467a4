#include "game/levels/sheep/Level11Colliders.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level11.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LavaParticle.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// How far from the snow man its melt water cools the lava: its whole pit.
constexpr float kMeltReach = 2.2f;

void BaseLevel11::onContactBegin(const Contact& c) {
  if (c.otherTag() == "SnowMan") Level11::isBaserun = true;
  if (c.otherTag() == "Player") Level11::SheepBase = true;
}

void ShowManLevel11::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Player" && c.otherTag() != "Lava") return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::SnowMan, c, *this);
}

void ShowManLevel11::onTriggerEnter(const Contact& c) {
  if (c.otherTag() != "Lava") return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::SnowMan, c, *this);
}

bool SnowManLevel::snowManReacts(Reaction what, const Contact& c, Component& source) {
  const std::string& tag = c.otherTag();
  if (what == Reaction::SnowMan && tag == "Player") {
    // A melting snow man strikes no one.
    if (melted) return true;
    passThrough(c.otherObject, source.gameObject());
    if (roarFirst_) sound(&SoundManager::OnMonster);
    Behaveman(3, "Attack");
    if (!roarFirst_) sound(&SoundManager::OnMonster);
    // diesheep and idealMan of the collider.
    callAfter(0.5, [this] {
      BigSheepDie();
      sound(&SoundManager::PlayMixSheepClip);
    });
    callAfter(1.0, [this] { idealMan(); });
    return true;
  }
  if ((what == Reaction::SnowMan && tag == "Lava") || (what == Reaction::Burn && tag == "SnowMan")) {
    once(melted, true, [&] { meltSnowMan(*this, SnowMan); });
    return true;
  }
  return false;
}

void meltSnowMan(SheepLevel& level, Role& man) {
  GameObject* o = man.get();
  if (!o) return;
  sound(&SoundManager::OnLavaMix);
  TrackClip fall = deathClip(Character::SnowMan);
  level.behave(man, fall.track, fall.clip);
  Vec3 p = o->position();
  if (GameObject* steam = engine().instantiate("Steam", {p.x, p.y + 0.2f, 5})) engine().destroy(steam, 2.0);
  // Its snow runs off and cools the lava that reached it, all of it at once
  // (a drop that has run off alone would never meet water again, and the
  // level waits for every drop to go); the rest turns as it falls onto the
  // stones.
  if (auto* gm = GameManager::scene()) gm->firstStoneBool = true;
  if (GameObject* lava = engine().find("LavaParent"))
    for (size_t i = 0; i < lava->childCount(); ++i)
      if (auto* drop = lava->child(i)->getComponent<LavaParticle>())
        if ((drop->gameObject()->position().xy() - p.xy()).length() < kMeltReach) drop->SelfRegister();
  // What is left of it trickles down as water; the lava falls through it
  // instead of splashing off its hat.
  GameObject* water = engine().find("WaterParent");
  for (int i = 0; i < 8; ++i) {
    float dx = (float(i % 2) - 0.5f) * 0.18f, dy = float(i / 2) * 0.19f - 0.3f;
    engine().instantiate("WaterDrop", {p.x + dx, p.y + dy, 0.8f}, 0, water);
  }
  passThroughChildren(o, "LavaParent");
  passThroughChildren(o, "WaterParent");
  engine().destroy(o, 0.8);
}

PF_COMPONENT(BaseLevel11);
PF_COMPONENT(ShowManLevel11);

}  // namespace pf
