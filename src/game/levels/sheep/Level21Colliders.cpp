// The collider scripts first made for level 21: its base, its bomb, and the
// boulder that levels 22, 24, 25 and 26 drop as well (each answers what its
// boulder struck).
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level21.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// The big sheep's goal ground; it stays where it landed.
class BaseLevel21 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag == "Player") {
      Level21::Bigsheepbase = true;
      pinDown(c.otherObject);
    } else if (tag == "Stone") {
      Level21::Isstone2 = true;
    }
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel21>& d) {}
};
PF_COMPONENT(BaseLevel21);

// Level 21's bomb goes off on the first of the snake or the lamb it meets.
class BombLevel21 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (gameObject()->destroyPending()) return;
    const std::string& tag = c.otherTag();
    if (tag == "Snake") {
      passThrough(c.otherObject, gameObject());
      Level21::isbombSnake = true;
      Level21::Exppos = gameObject()->position();
      engine().destroy(gameObject());
      sound(&SoundManager::OnExp);
      pinDown(c.otherObject);
    } else if (tag == "SmallSheep") {
      Level21::isbombSmallsheep = true;
      GameManager::isLevelFailed = true;
      sound(&SoundManager::OnExp);
      passThrough(c.otherObject, gameObject());
      Level21::Exppos = gameObject()->position();
      engine().destroy(gameObject());
    }
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BombLevel21>& d) {}
};
PF_COMPONENT(BombLevel21);

// A boulder: what it does to what it strikes is the running level's rule.
class StoneLevel21 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (gameObject()->destroyPending()) return;
    if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Stone, c, *this);
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<StoneLevel21>& d) {}
};
PF_COMPONENT(StoneLevel21);

void boulderPinsDown(const Contact& c, Component& boulder, LevelStatic& Isstone, Vec3& Exppos) {
  Isstone = true;
  Exppos = boulder.gameObject()->position();
  dropColliders(c.otherObject);
  dropBody(c.otherObject);
  engine().destroy(boulder.gameObject());
}

}  // namespace pf
