#include "game/levels/hero/Lv11.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv11::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  DogHit = false;
  LankoBase = false;
  DogDie = false;
  RumoDie = false;
  DogAttack = false;
  RumoBase = false;
  DogBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv11::update() {
  using GM = GameManager;
  // Released early and landed, the dog bites Lanko where it stands.
  if (DogAttack && !GM::isLevelClear && DogBase && !looponce) {
    looponce = true;
    BehaveDog("attack", false, 1.2f);
    sound(&SoundManager::OnDog);
    sound(&SoundManager::OnMan);
    BehaveLanko("Death", false, 1.5f);
    showHit(Lanko);
    after(1.0, &Lv11::Failedwait);
    after(0.8, &Lv11::DogIdle);
    BehaveRumo("Angry", true, 1.5f);
  }
  if (DogDie && Dog && !looponce2) {
    looponce2 = true;
    BehaveDog("Death", false, 1.2f);
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnExp);
    showAt(Exp, pos + Vec3{0, 0.5f, 0});
    showHit(Dog);
    engine().destroy(Dog.get(), 1.0);
  }
  // The bomb caught Rumo. The failure shows through the fail sequence only:
  // no flag of its own is raised here.
  if (RumoDie && !GM::isLevelClear && !looponce3) {
    looponce3 = true;
    BehaveLanko("Angry", true, 1.5f);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnMan);
    showAt(Exp, pos);
    showHit(Rumo);
    BehaveRumo("Death", false, 1.5f);
    after(1.0, &Lv11::Failedwait);
  }
  if (pin1 && pin2 && pin3 && !Dog && RumoBase && !looponce4 && !GM::isLevelFailed && !GM::isLevelClear) {
    looponce4 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv11::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv11::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv11::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, DogDie);
}

void Lv11::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv11::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3) fail(); break;
    case 3: if (!pin1 && !pin2 && existsUnhit("Dog")) failWith(DogAttack); break;
  }
}

Lv11::Lv11() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}, {"Dog", &DogBase, 0.5}};
  static const Blast blasts[] = {{"Dog", &DogDie, &pos}, {"Rumo", &RumoDie, &pos}};
  declare(landings);
  declare(blasts);
}

void Lv11::describe(Describe<Lv11>& d) { describeCommon(d); }

PF_COMPONENT(Lv11);

}  // namespace pf
