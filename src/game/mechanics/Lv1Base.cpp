#include "game/mechanics/Lv1Base.h"

#include "engine/Engine.h"
#include "game/levels/hero/HeroLevel.h"
#include "game/levels/hero/Lv1.h"
#include "game/levels/hero/Lv11.h"
#include "game/levels/hero/Lv12.h"
#include "game/levels/hero/Lv13.h"
#include "game/levels/hero/Lv14.h"
#include "game/levels/hero/Lv15.h"
#include "game/levels/hero/Lv16.h"
#include "game/levels/hero/Lv17.h"
#include "game/levels/hero/Lv18.h"
#include "game/levels/hero/Lv19.h"
#include "game/levels/hero/Lv20.h"
#include "game/levels/hero/Lv21.h"
#include "game/levels/hero/Lv22.h"
#include "game/levels/hero/Lv23.h"
#include "game/levels/hero/Lv24.h"
#include "game/levels/hero/Lv25.h"
#include "game/levels/hero/Lv26.h"
#include "game/levels/hero/Lv27.h"
#include "game/levels/hero/Lv28.h"
#include "game/levels/hero/Lv29.h"
#include "game/levels/hero/Lv3.h"
#include "game/levels/hero/Lv30.h"
#include "game/levels/hero/Lv5.h"
#include "game/levels/hero/Lv6.h"
#include "game/levels/hero/Lv7.h"
#include "game/levels/hero/Lv8.h"
#include "game/levels/hero/Lv9.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

constexpr double kStays = -1;  // the character keeps its physics

struct Landing {
  int level;
  const char* tag;
  LevelStatic* base;
  double pinDownAfter;  // seconds, or kStays
  bool idle = false;    // Lanko settles into his looping idle on landing
};

// Who landed where, per level. Levels 2, 4 and 10 have no landings.
const Landing kLandings[] = {
    {1, "Lanko", &Lv1::LankoBase, kStays},
    {3, "Lanko", &Lv3::LankoBase, 0},
    {5, "Lanko", &Lv5::LankoBase, 0.5},
    {5, "Rumo", &Lv5::RumoBase, 0.5},
    {6, "Lanko", &Lv6::LankoBase, 0.5},
    {6, "Rumo", &Lv6::RumoBase, 0.5},
    {7, "Lanko", &Lv7::LankoBase, 0.5},
    {7, "Rumo", &Lv7::RumoBase, 0.5},
    {8, "Lanko", &Lv8::LankoBase, 0.5},
    {9, "Lanko", &Lv9::LankoBase, 0.5},
    {9, "Rumo", &Lv9::RumoBase, 0.5},
    {11, "Rumo", &Lv11::RumoBase, 0.5},
    {11, "Dog", &Lv11::DogBase, 0.5},
    {12, "Lanko", &Lv12::LankoBase, 0.5},
    {13, "Rumo", &Lv13::RumoBase, 0.5},
    {14, "Lanko", &Lv14::LankoBase, 0.5},
    {15, "Rumo", &Lv15::RumoBase, 0.5},
    {16, "Rumo", &Lv16::RumoBase, 0.5},
    {17, "Rumo", &Lv17::RumoBase, 0.5},
    {18, "Lanko", &Lv18::LankoBase, 0.3},
    {18, "Rumo", &Lv18::RumoBase, 0.3},
    {19, "Lanko", &Lv19::LankoBase, 0, true},
    {19, "Rumo", &Lv19::RumoBase, kStays},
    {19, "Dog", &Lv19::DogBase, kStays},
    {20, "Lanko", &Lv20::LankoBase, 0},
    {20, "Rumo", &Lv20::RumoBase, 0},
    {21, "Rumo", &Lv21::RumoBase, kStays},
    {22, "Lanko", &Lv22::LankoBase, 0},
    {22, "Rumo", &Lv22::RumoBase, 0},
    {23, "Lanko", &Lv23::LankoBase, 0, true},
    {23, "Rumo", &Lv23::RumoBase, 0},
    {24, "Lanko", &Lv24::LankoBase, 0},
    {24, "Rumo", &Lv24::RumoBase, kStays},
    {25, "Rumo", &Lv25::RumoBase, 0},
    {26, "Rumo", &Lv26::RumoBase, 0},
    {27, "Rumo", &Lv27::RumoBase, 0},
    {28, "Rumo", &Lv28::RumoBase, kStays},
    {28, "Dog", &Lv28::DogBase, 0.3},
    {29, "Rumo", &Lv29::RumoBase, 0},
    {30, "Rumo", &Lv30::RumoBase, 0},
};

}  // namespace

void Lv1Base::onContactBegin(const Contact& c) {
  const int level = engine().sceneIndex();
  const std::string& tag = c.otherTag();
  for (const Landing& row : kLandings) {
    if (row.level != level || tag != row.tag) continue;
    *row.base = true;
    if (row.idle)
      if (HeroLevel* script = HeroLevel::scene()) script->BehaveLanko("Idle", true, 1.5f);
    if (row.pinDownAfter != kStays) pinDown(c.otherObject, row.pinDownAfter);
  }
}

PF_COMPONENT(Lv1Base);

}  // namespace pf
