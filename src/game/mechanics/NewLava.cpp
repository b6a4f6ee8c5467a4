#include "game/mechanics/NewLava.h"

#include "engine/Engine.h"
#include "engine/Traced.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv15.h"
#include "game/levels/hero/Lv16.h"
#include "game/levels/hero/Lv19.h"
#include "game/levels/hero/Lv20.h"
#include "game/levels/hero/Lv22.h"
#include "game/levels/hero/Lv23.h"
#include "game/levels/hero/Lv24.h"
#include "game/levels/hero/Lv25.h"
#include "game/levels/hero/Lv26.h"
#include "game/levels/hero/Lv5.h"
#include "game/levels/hero/Lv7.h"
#include "game/levels/hero/Lv9.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

SkeletonAnimation* animNamed(const char* name) {
  GameObject* o = engine().find(name);
  return o ? o->getComponent<SkeletonAnimation>() : nullptr;
}

void blacken(SkeletonAnimation* a, const std::string& clip, bool lp, float tm) {
  if (!a) return;
  a->setSkin("black");
  a->setLoop(lp);
  a->setAnimationName(clip);
  a->setTimeScale(tm);
}

// The one threat a level's lava may burn.
struct Threat {
  const char* tag = nullptr;                 // null: lava burns no threat here
  void (SoundManager::*cry)() = nullptr;     // its death sound, if any
  void (NewLava::*behave)(const std::string&, bool, float) = nullptr;
  float timeScale = 1.5f;
  bool dropBody = false;                     // its rigid body goes with its collider
};

// Whom the lava of one level burns.
struct Burns {
  LevelStatic* rumoDie = nullptr;   // null: the stout hero is not burned
  LevelStatic* lankoDie = nullptr;  // null: the slim hero is not burned
  GameFlag* lankoCry = nullptr;     // the guard of the slim hero's cry
  Threat threat;
};

const Threat kVillan{"Villan", &SoundManager::OnMan, &NewLava::BehaveVillan, 1.5f, false};
const Threat kDog{"Dog", &SoundManager::OnDogDeth, &NewLava::BehaveDog, 1.2f, true};
const Threat kCroco{"Croco", nullptr, &NewLava::BehaveSAnimCroco, 1.5f, true};

const Burns* burnsOf(int level) {
  // Levels 5 and 7 share one cry between both heroes; the others cry twice.
  static const Burns lv5{&Lv5::RumoDie, &Lv5::LankoDie, &GameManager::isbibss, kVillan};
  static const Burns lv7{&Lv7::RumoDie, &Lv7::LankoDie, &GameManager::isbibss, {}};
  static const Burns lv9{&Lv9::RumoDie, &Lv9::LankoDie, &GameManager::isbibss2, {}};
  static const Burns lv15{&Lv15::RumoDie, nullptr, nullptr, {}};
  static const Burns lv16{&Lv16::RumoDie, &Lv16::LankoDie, &GameManager::isbibss2, {}};
  static const Burns lv19{&Lv19::RumoDie, &Lv19::LankoDie, &GameManager::isbibss2, kDog};
  static const Burns lv20{&Lv20::RumoDie, nullptr, nullptr, {}};
  static const Burns lv22{&Lv22::RumoDie, &Lv22::LankoDie, &GameManager::isbibss2, {}};
  static const Burns lv23{&Lv23::RumoDie, &Lv23::LankoDie, &GameManager::isbibss2, kVillan};
  static const Burns lv24{&Lv24::RumoDie, &Lv24::LankoDie, &GameManager::isbibss2, {}};
  static const Burns lv25{&Lv25::RumoDie, &Lv25::LankoDie, &GameManager::isbibss2, kCroco};
  static const Burns lv26{&Lv26::RumoDie, &Lv26::LankoDie, &GameManager::isbibss2, {}};
  switch (level) {
    case 5: return &lv5;
    case 7: return &lv7;
    case 9: return &lv9;
    case 15: return &lv15;
    case 16: return &lv16;
    case 19: return &lv19;
    case 20: return &lv20;
    case 22: return &lv22;
    case 23: return &lv23;
    case 24: return &lv24;
    case 25: return &lv25;
    case 26: return &lv26;
    default: return nullptr;
  }
}

}  // namespace

void NewLava::onStart() {
  LavaParticle::onStart();
  sAnim = Ref<SkeletonAnimation>(animNamed("Rumo"));
  SAnim2 = Ref<SkeletonAnimation>(animNamed("Lanko"));
  SAnimVillan = Ref<SkeletonAnimation>(animNamed("Villan"));
  SanimDog = Ref<SkeletonAnimation>(animNamed("Dog"));
  SAnimCroco = Ref<SkeletonAnimation>(animNamed("Crocodile"));
}

void NewLava::onContactBegin(const Contact& c) {
  if (firstMeetWithWater(c)) IgnorWater();
  burn(c, engine().sceneIndex());
}

void NewLava::onContactStay(const Contact& c) {
  if (!spreads(*this, c)) return;
  if (auto* other = c.otherObject->getComponent<NewLava>()) other->SelfRegister();
}

void NewLava::IgnorWater() {
  passThroughAll(engine().findAllWithTag("Lava"), engine().findAllWithTag("Water"));
}

void NewLava::burn(const Contact& c, int level) {
  const Burns* b = burnsOf(level);
  if (!b) return;
  const std::string& tag = c.otherTag();
  GameObject* who = c.otherObject;

  if (tag == "Rumo" && b->rumoDie && !GameManager::looponce) {
    GameManager::looponce = true;
    GameManager::isLevelFailed = true;
    if (!GameManager::isbibss) {
      GameManager::isbibss = true;
      sound(&SoundManager::OnMan);
    }
    *b->rumoDie = true;
    passThroughChildren(who, "LavaParent");
    BehaveRumo("Death", false, 1.5f);
    showHitMarker(who);
  } else if (tag == "Lanko" && b->lankoDie && !GameManager::LoopOnce1) {
    GameManager::LoopOnce1 = true;
    GameManager::isLevelFailed = true;
    if (b->lankoCry && !*b->lankoCry) {
      *b->lankoCry = true;
      sound(&SoundManager::OnMan);
    }
    *b->lankoDie = true;
    passThroughChildren(who, "LavaParent");
    BehaveLanko("Death", false, 1.5f);
    showHitMarker(who);
  } else if (b->threat.tag && tag == b->threat.tag && !GameManager::looponce3) {
    // A burned threat dies without failing the level.
    GameManager::looponce3 = true;
    if (b->threat.cry) sound(b->threat.cry);
    passThroughChildren(who, "LavaParent");
    (this->*b->threat.behave)("Death", false, b->threat.timeScale);
    showHitMarker(who);
    dropColliders(who, 0.3);
    if (b->threat.dropBody) dropBody(who, 0.3);
    engine().destroy(who, 1.0);
  }
}

void NewLava::BehaveRumo(const std::string& Name, bool lp, float tm) { blacken(sAnim.get(), Name, lp, tm); }
void NewLava::BehaveLanko(const std::string& Name, bool lp, float tm) { blacken(SAnim2.get(), Name, lp, tm); }
void NewLava::BehaveVillan(const std::string& Name, bool lp, float tm) { blacken(SAnimVillan.get(), Name, lp, tm); }
void NewLava::BehaveDog(const std::string& Name, bool lp, float tm) { blacken(SanimDog.get(), Name, lp, tm); }
void NewLava::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) { blacken(SAnimCroco.get(), Name, lp, tm); }

PF_COMPONENT(NewLava);

}  // namespace pf
