#include "game/flow/FamilyChooser.h"

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/feedback/Feedback.h"

namespace pf {

namespace {

constexpr const char* kHeroes = "heroes";
constexpr const char* kSheep = "sheep";

// Shown or not by its colour's alpha, so that drawing the choice on every
// home screen writes nothing into a play's trace.
void setShown(GameObject* o, bool on) {
  if (!o) return;
  if (auto* img = o->getComponent<Image>()) img->color.a = on ? 1.f : 0.f;
}

}  // namespace

void FamilyChooser::onStart() {
  Engine& e = engine();
  const bool offered = (e.pack == kHeroes && e.canSwitchPack(kSheep)) || (e.pack == kSheep && e.canSwitchPack(kHeroes));
  if (!offered) {
    gameObject()->setActive(false);
    return;
  }
  showBadge(heroes, e.pack == kHeroes);
  showBadge(sheep, e.pack == kSheep);
}

void FamilyChooser::PickHeroes() { pick(kHeroes); }

void FamilyChooser::PickSheep() { pick(kSheep); }

void FamilyChooser::pick(const char* pack) {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  // The family being played is already lit: the tap only answers.
  if (engine().pack == pack) return;
  engine().switchPack(pack);
}

void FamilyChooser::showBadge(const ObjRef& badge, bool chosen) {
  if (!badge) return;
  if (auto* img = badge->getComponent<Image>()) img->setSprite(chosen ? lit.name : plain.name);
  setShown(badge->findChild("Veil"), !chosen);
  setShown(badge->findChild("Tick"), chosen);
}

void FamilyChooser::describe(Describe<FamilyChooser>& d) {
  d.field("heroes", &FamilyChooser::heroes)
      .field("sheep", &FamilyChooser::sheep)
      .field("lit", &FamilyChooser::lit)
      .field("plain", &FamilyChooser::plain)
      .method("PickHeroes", &FamilyChooser::PickHeroes)
      .method("PickSheep", &FamilyChooser::PickSheep);
}

PF_COMPONENT(FamilyChooser);

}  // namespace pf
