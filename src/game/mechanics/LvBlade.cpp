#include "game/mechanics/LvBlade.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/levels/hero/HeroLevel.h"
#include "game/levels/hero/Lv10.h"
#include "game/levels/hero/Lv13.h"
#include "game/levels/hero/Lv21.h"
#include "game/levels/hero/Lv29.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

constexpr double kStays = -1;

struct Cut {
  int level;
  const char* tag;
  LevelStatic* dies;
  void (SoundManager::*cry)() = nullptr;  // played on the first kill only
  Vec3* spot = nullptr;
  double pinDownAfter = 0;
  double bladeGoesAfter = kStays;
};

const Cut kCuts[] = {
    {10, "Lanko", &Lv10::LankoDie},
    {13, "Dog", &Lv13::DogDie, &SoundManager::OnDogDeth, &Lv13::pos, 0.5, 0.3},
    {13, "Rumo", &Lv13::RumoDie, &SoundManager::OnMan, &Lv13::pos, 0.3},
    {21, "Rumo", &Lv21::RumoDie},
    {29, "Villan", &Lv29::VillanDie},
};

// Levels where a stone landing on the blade is the way through.
LevelStatic* stoneBase(int level) {
  switch (level) {
    case 10: return &Lv10::StoneBase;
    case 21: return &Lv21::StoneBase;
    case 29: return &Lv29::StoneBase;
    default: return nullptr;
  }
}

}  // namespace

void LvBlade::onContactBegin(const Contact& c) {
  const int level = engine().sceneIndex();
  const std::string& tag = c.otherTag();
  if (tag == "Stone") {
    LevelStatic* base = stoneBase(level);
    if (!base) return;
    // The first stone clanks; every stone lights the stars again.
    if (!*base) sound(&SoundManager::OnStoneHit);
    *base = true;
    if (HeroLevel* script = HeroLevel::scene())
      if (script->StarParticals) script->StarParticals->setActive(true);
    return;
  }
  for (const Cut& row : kCuts) {
    if (row.level != level || tag != row.tag) continue;
    if (row.cry && !*row.dies) sound(row.cry);
    *row.dies = true;
    if (row.spot) *row.spot = c.otherObject->position();
    pinDown(c.otherObject, row.pinDownAfter);
    if (row.bladeGoesAfter != kStays) engine().destroy(gameObject(), row.bladeGoesAfter);
  }
}

PF_COMPONENT(LvBlade);

}  // namespace pf
