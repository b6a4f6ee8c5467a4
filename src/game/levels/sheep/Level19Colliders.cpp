/*
 * Turns contacts of the ground, the snake and the bomb into the static flags that
 * Level19::everyFrame polls to choose the next walk. The ground and the snake set theirs directly.
 * The bomb hands its contact to the current rules, and Level19::react calls back into goesOff for
 * a snake only.
 */
#include "game/levels/sheep/Level19Colliders.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level19.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

void BaseLevel19::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  GameObject* o = c.otherObject;
  if (tag == "Snake" && !(o->child(0) && o->child(0)->activeSelf())) Level19::DodSnakeDie = true;
  if (tag == "SmallSheep") {
    // From here everyFrame stops walking the lamb to Target2 and turns it toward Target3.
    Level19::smallheepbase = true;
    if (auto* box = o->getComponent<BoxCollider2D>()) engine().removeComponent(box);
    dropBody(o);
  }
}

void SnakeLevel19::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Dog") return;
  GameObject* dog = c.otherObject;
  auto* level = dynamic_cast<Level19*>(LevelRules::current());
  if (level && !(dog->child(0) && dog->child(0)->activeSelf())) {
    level->BehaveSnake(0, "FIGHT");
    level->BehaveDog(1, "Die");
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnSnake);
    after(1.0, &SnakeLevel19::SnakeIdeal);
    // The dog object lingers for 0.8 s; this flag keeps everyFrame from starting its run if pin 3
    // comes out meanwhile.
    Level19::Dogdie = true;
    if (GameObject* second = dog->child(1)) second->setActive(true);
    dropBody(dog);
    if (auto* box = dog->getComponent<BoxCollider2D>()) engine().removeComponent(box);
    engine().destroy(dog, 0.8);
  }
  passThrough(dog, gameObject());
}

void SnakeLevel19::SnakeIdeal() {
  if (auto* level = dynamic_cast<Level19*>(LevelRules::current())) level->BehaveSnake(2, "idle");
}

void BombLevel19::onContactBegin(const Contact& c) {
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Bomb, c, *this);
}

bool BombLevel19::goesOff(const Contact& c, Vec3& spot) {
  GameObject* bomb = gameObject();
  // A bomb already due for destruction answers false and leaves spot untouched, so one bomb
  // explodes once.
  if (bomb->destroyPending()) return false;
  passThrough(c.otherObject, bomb);
  spot = bomb->position();
  engine().destroy(bomb);
  sound(&SoundManager::OnExp);
  return true;
}

PF_COMPONENT(BaseLevel19);
PF_COMPONENT(SnakeLevel19);
PF_COMPONENT(BombLevel19);

}  // namespace pf
