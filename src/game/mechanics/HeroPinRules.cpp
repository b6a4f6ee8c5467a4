/*
 * Applies the rule of one pulled pin: the pin's name becomes a number, the level picks a handler,
 * and the handler records the pull in that level's statics. Many handlers then test the flags of
 * the other pins, so the order of pulls decides the outcome. A bad order sets the GameManager's
 * fail flag, often with a level flag for the threat to play out. Some handlers also schedule a
 * bubbling sound on the pin. Nothing here clears a pin flag, so a pull counts for all later ones.
 */
#include "game/mechanics/HeroPinRules.h"

#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv1.h"
#include "game/levels/hero/Lv11.h"
#include "game/levels/hero/Lv12.h"
#include "game/levels/hero/Lv13.h"
#include "game/levels/hero/Lv14.h"
#include "game/levels/hero/Lv16.h"
#include "game/levels/hero/Lv17.h"
#include "game/levels/hero/Lv18.h"
#include "game/levels/hero/Lv19.h"
#include "game/levels/hero/Lv2.h"
#include "game/levels/hero/Lv20.h"
#include "game/levels/hero/Lv21.h"
#include "game/levels/hero/Lv22.h"
#include "game/levels/hero/Lv23.h"
#include "game/levels/hero/Lv24.h"
#include "game/levels/hero/Lv25.h"
#include "game/levels/hero/Lv26.h"
#include "game/levels/hero/Lv28.h"
#include "game/levels/hero/Lv29.h"
#include "game/levels/hero/Lv3.h"
#include "game/levels/hero/Lv30.h"
#include "game/levels/hero/Lv4.h"
#include "game/levels/hero/Lv5.h"
#include "game/levels/hero/Lv6.h"
#include "game/levels/hero/Lv7.h"
#include "game/levels/hero/Lv9.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LevelRules.h"
#include "game/mechanics/TapPin.h"

namespace pf {

namespace {

// The pull has doomed the heroes; the level script plays out the threat
// named by the flag the rule sets beside it.
void fail() { GameManager::isLevelFailed = true; }
// Reads the same flag that fail() sets, so a rule can see a failure from an earlier pull or from
// an earlier line of its own.
bool failed() { return GameManager::isLevelFailed; }

// Released water (or lava) starts bubbling a moment after the pull.
void bubble(TapPin& pin, double t) { pin.after(t, &TapPin::SounBubble); }
void bubbleLava(TapPin& pin, double t) { pin.after(t, &TapPin::SounBubblelava); }

// The tutorial pin also puts the help overlay away.
void level1(int pin) {
  if (pin != 1) return;
  Lv1::pin1 = true;
  GameObject* help = engine().find("CanvasHelp");
  GameObject* hand = engine().find("Hand");
  // The overlay and the hand are hidden together or not at all, because both must be found first.
  if (help && hand) {
    help->setActive(false);
    hand->setActive(false);
  }
}

// While the dog exists, pin 1 must be out before pin 2 or 3. Order 1, 2, 3 passes, but pulling 2
// first fails.
void level2(int pin) {
  using L = Lv2;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2: L::pin2 = true; if (!L::pin1 && exists("Dog")) fail(); break;
    case 3: L::pin3 = true; if (!L::pin1 && exists("Dog")) fail(); break;
  }
}

// Pin 2 first makes the other two harmless. Pin 1 before it fails without a threat flag, and pin 3
// as the first pull fails with VillanWalk.
void level3(int pin) {
  using L = Lv3;
  switch (pin) {
    case 1: L::pin1 = true; if (!L::pin2) fail(); break;
    case 2: L::pin2 = true; break;
    case 3:
      L::pin3 = true;
      if (!L::pin1 && !L::pin2) { fail(); L::VillanWalk = true; }
      break;
  }
}

void level4(int pin, TapPin& p) {
  if (pin == 1) { Lv4::pin1 = true; bubble(p, 1.2); }
}

void level5(int pin, TapPin& p) {
  using L = Lv5;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; bubble(p, 1.0); break;
    case 4: L::pin4 = true; bubbleLava(p, 0.5); break;
  }
}

// With the dog present, pin 2 fails as the first pull or after 3 alone. Pins 3 and 4 fail as a
// pair, on whichever comes second, unless 1 or 2 is already out: 3, 4 fails at 4, while 3, 1, 4
// passes.
void level6(int pin) {
  using L = Lv6;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2:
      L::pin2 = true;
      if (!L::pin1 && !L::pin4 && exists("Dog")) { fail(); L::DogAttack = true; }
      break;
    case 3:
      L::pin3 = true;
      if (!L::pin1 && !L::pin2 && L::pin4 && exists("Dog")) { fail(); L::DogAttack = true; }
      break;
    case 4:
      L::pin4 = true;
      if (!L::pin1 && !L::pin2 && L::pin3 && exists("Dog")) { fail(); L::DogAttack = true; }
      break;
  }
}

void level7(int pin, TapPin& p) {
  using L = Lv7;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; bubbleLava(p, L::pin4 ? 0.5 : 0.3); break;
    // Pin 4 bubbles only if pin 3 is still in; pin 3 always bubbles as lava, later (0.5 against
    // 0.3) once pin 4 is out.
    case 4: L::pin4 = true; if (!L::pin3) bubble(p, 0.8); break;
  }
}

void level9(int pin, TapPin& p) {
  using L = Lv9;
  switch (pin) {
    case 1: L::pin1 = true; bubble(p, L::pin4 ? 1.2 : 0.6); break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; if (!L::pin1) bubbleLava(p, 0.1); break;
    case 4: L::pin4 = true; break;
  }
}

// Pin 1 needs 2 or 3 out first. Pin 3 as the first pull fails only while the dog's hit marker is
// off.
void level11(int pin) {
  using L = Lv11;
  switch (pin) {
    case 1: L::pin1 = true; if (!L::pin2 && !L::pin3) fail(); break;
    case 2: L::pin2 = true; break;
    case 3:
      L::pin3 = true;
      if (!L::pin1 && !L::pin2 && existsUnhit("Dog")) { fail(); L::DogAttack = true; }
      break;
  }
}

// Each test needs the other three pins in place, so only the first pull can fail. Pin 2 first is
// harmless; pins 1 and 4 fail only with an unhit crocodile, and pin 3 fails regardless.
void level12(int pin) {
  using L = Lv12;
  switch (pin) {
    case 1:
      L::pin1 = true;
      if (!L::pin2 && !L::pin3 && !L::pin4 && existsUnhit("Crocodile")) { fail(); L::CrocoAttack = true; }
      break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; if (!L::pin1 && !L::pin2 && !L::pin4) fail(); break;
    case 4:
      L::pin4 = true;
      if (!L::pin1 && !L::pin2 && !L::pin3 && existsUnhit("Crocodile")) { fail(); L::CrocoWalk = true; }
      break;
  }
}

void level13(int pin) {
  using L = Lv13;
  switch (pin) {
    // Here the earlier pull does the harm: 2, 1 fails at pin 1, while 1, 2 passes.
    case 1: L::pin1 = true; if (L::pin2) fail(); break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; break;
    case 4: L::pin4 = true; break;
  }
}

void level14(int pin) {
  using L = Lv14;
  switch (pin) {
    case 1: L::pin1 = true; if (!L::pin2) fail(); break;
    case 2: L::pin2 = true; break;
  }
}

void level16(int pin, TapPin& p) {
  if (pin == 2) { Lv16::pin2 = true; bubbleLava(p, 0.1); }
}

void level17(int pin) {
  using L = Lv17;
  switch (pin) {
    case 1:
      L::pin1 = true;
      // Pin 1 before pin 2 fails even if the bomb is gone; the clear below needs pin 2 out.
      if (!L::pin2) { fail(); L::RumoDie = true; }
      // With the bomb already spent the way is open: clear at once.
      else if (!exists("Bomb")) GameManager::isLevelClear = true;
      break;
    case 2: L::pin2 = true; break;
  }
}

// Pins 2 and 4 fail as the first pull. Pin 3 fails unless 2 or 4 is out, and pin 1 doesn't help
// it: 1, 4 passes but 1, 3 fails.
void level18(int pin) {
  using L = Lv18;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2:
      L::pin2 = true;
      if (!L::pin1 && !L::pin3 && !L::pin4) { fail(); L::VillanWalk = true; }
      break;
    case 3:
      L::pin3 = true;
      if (!L::pin2 && !L::pin4) { fail(); L::VillanAttack = true; }
      break;
    case 4:
      L::pin4 = true;
      if (!L::pin1 && !L::pin2 && !L::pin3) { fail(); L::VillanAttack = true; }
      break;
  }
}

void level19(int pin, TapPin& p) {
  using L = Lv19;
  switch (pin) {
    case 1: L::pin1 = true; bubbleLava(p, 0.1); break;
    case 2:
      L::pin2 = true;
      // These tests run in order on one pull. The two that fail can't both hold, since one needs
      // pin 3 in and the other needs it out.
      if (L::pin1 && L::pin3 && !exists("Dog") && !failed()) L::LankoWalk = true;
      if (!L::pin1 && !L::pin3 && !L::pin4) { fail(); L::Dogwalk = true; }
      // Order 3, 2 with the dog alive lands here: the walk starts and the level fails. The
      // failed() test must come before fail(), or it would block its own rule.
      if (!L::pin1 && !L::pin4 && L::pin3 && exists("Dog") && !failed()) { L::LankoWalk = true; fail(); }
      if (L::pin1 && !L::pin3) bubbleLava(p, 0.1);
      break;
    case 3:
      L::pin3 = true;
      if (L::pin1) bubbleLava(p, 0.5);
      else if (L::pin4) { fail(); L::DogAttack = true; }
      break;
    case 4:
      L::pin4 = true;
      if (!L::pin1 && L::pin3) { fail(); L::DogAttack = true; }
      break;
  }
}

// Pins 1 and 4 together let the crocodile attack while pin 2 is in, so both cases carry the same
// test. Order 1, 4 fails at 4, but 1, 2, 4 passes.
void level20(int pin, TapPin& p) {
  using L = Lv20;
  switch (pin) {
    case 1:
      L::pin1 = true;
      if (!L::pin2 && L::pin4 && exists("Crocodile")) { fail(); L::CrocoAttack = true; }
      break;
    case 2: L::pin2 = true; break;
    case 3: L::pin3 = true; bubbleLava(p, 0.5); break;
    case 4:
      L::pin4 = true;
      if (!L::pin2 && L::pin1 && exists("Crocodile")) { fail(); L::CrocoAttack = true; }
      bubble(p, 0.5);
      break;
  }
}

void level21(int pin) {
  using L = Lv21;
  switch (pin) {
    case 1: L::pin1 = true; break;
    // Pin 2 before pin 1 is excused when StoneBase is already set.
    case 2: L::pin2 = true; if (!L::pin1 && !L::StoneBase) fail(); break;
  }
}

void level22(int pin, TapPin& p) {
  if (pin == 2) { Lv22::pin2 = true; bubble(p, 0.2); }
}

void level23(int pin, TapPin& p) {
  using L = Lv23;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2: L::pin2 = true; bubbleLava(p, 0.3); break;
    // No second lava sound is scheduled if pin 2 has already released one.
    case 3: L::pin3 = true; if (!L::pin2) bubbleLava(p, 0.1); break;
    case 4: L::pin4 = true; bubble(p, 0.2); break;
  }
}

void level24(int pin, TapPin& p) {
  using L = Lv24;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2: L::pin2 = true; bubble(p, 0.2); break;
    case 3: L::pin3 = true; bubble(p, 0.2); break;
    case 4: L::pin4 = true; if (L::pin3) bubble(p, 0.2); break;
  }
}

void level25(int pin, TapPin& p) {
  using L = Lv25;
  switch (pin) {
    case 1:
      L::pin1 = true;
      // With the crocodile alive, pin 1 passes only if 3 or 4 is out and 2 is still in. Order 3, 1
      // passes, while 1 alone and 2, 3, 1 both fail.
      if (exists("Crocodile") &&
          ((!L::pin3 && !L::pin4) || (L::pin2 && L::pin3) || (L::pin2 && L::pin4))) {
        fail();
        L::CrocoAttack = true;
      }
      break;
    case 2: L::pin2 = true; bubble(p, 0.2); break;
    // Of pins 3 and 4, only the one pulled first schedules the lava sound.
    case 3: L::pin3 = true; if (!L::pin4) bubbleLava(p, 0.1); break;
    case 4: L::pin4 = true; if (!L::pin3) bubbleLava(p, 0.1); break;
  }
}

// Pin 1 has no case, so its pull records nothing. After pin 2, only the first of 3 and 4 bubbles;
// in order 3, 2, 4 just pin 2 does.
void level26(int pin, TapPin& p) {
  using L = Lv26;
  switch (pin) {
    case 2: L::pin2 = true; bubble(p, 0.2); break;
    case 3: L::pin3 = true; if (L::pin2 && !L::pin4) bubble(p, 0.2); break;
    case 4: L::pin4 = true; if (L::pin2 && !L::pin3) bubble(p, 0.2); break;
  }
}

// Only the first pull of the level matters, since each test needs the other two pins in.
void level28(int pin) {
  using L = Lv28;
  switch (pin) {
    case 1: L::pin1 = true; if (!L::pin2 && !L::pin3) { fail(); L::DogAttack = true; } break;
    case 2: L::pin2 = true; if (!L::pin1 && !L::pin3) { fail(); L::Dogwalk = true; } break;
    // The dog is let loose, but whether it reaches anyone is the level's call.
    case 3: L::pin3 = true; if (!L::pin1 && !L::pin2) L::Dogwalk = true; break;
  }
}

void level29(int pin) {
  using L = Lv29;
  switch (pin) {
    case 1: L::pin1 = true; if (!L::pin2) { fail(); L::VillanAttack = true; } break;
    // Pulling pin 2 first only sets the walk flag, and pin 1 can then follow without failing.
    case 2: L::pin2 = true; if (!L::pin1) L::VillanWalk = true; break;
  }
}

// Pins 2 and 3 fail as a first pull through the dog. With pin 1 out, the second of them fails
// through the crocodile unless pin 4 is out: 1, 2, 3 fails at 3, and 1, 4, 2, 3 passes.
void level30(int pin) {
  using L = Lv30;
  switch (pin) {
    case 1: L::pin1 = true; break;
    case 2:
      L::pin2 = true;
      if (!L::pin3 && !L::pin1) { fail(); L::DogWalk = true; }
      if (L::pin3 && L::pin1 && !L::pin4) { fail(); L::CrocoAttack = true; }
      break;
    case 3:
      L::pin3 = true;
      if (!L::pin2 && !L::pin1) { fail(); L::DogAttack = true; }
      if (L::pin1 && L::pin2 && !L::pin4) { fail(); L::CrocoAttack = true; }
      break;
    case 4: L::pin4 = true; break;
  }
}

}  // namespace

// Levels 8, 10, 15 and 27 have no pin rules: their pulls only pull.
void HeroPinRules::apply(int level, const std::string& pinName, TapPin& pin) {
  // An unknown name gives 0 and is dropped here. PinParent5 gives 5, which no handler has a case
  // for.
  const int n = pinNumber(pinName);
  if (n == 0) return;
  switch (level) {
    case 1: level1(n); break;
    case 2: level2(n); break;
    case 3: level3(n); break;
    case 4: level4(n, pin); break;
    case 5: level5(n, pin); break;
    case 6: level6(n); break;
    case 7: level7(n, pin); break;
    case 9: level9(n, pin); break;
    case 11: level11(n); break;
    case 12: level12(n); break;
    case 13: level13(n); break;
    case 14: level14(n); break;
    case 16: level16(n, pin); break;
    case 17: level17(n); break;
    case 18: level18(n); break;
    case 19: level19(n, pin); break;
    case 20: level20(n, pin); break;
    case 21: level21(n); break;
    case 22: level22(n, pin); break;
    case 23: level23(n, pin); break;
    case 24: level24(n, pin); break;
    case 25: level25(n, pin); break;
    case 26: level26(n, pin); break;
    case 28: level28(n); break;
    case 29: level29(n); break;
    case 30: level30(n); break;
    default: break;
  }
}

}  // namespace pf
