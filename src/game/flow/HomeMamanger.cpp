#include "game/flow/HomeMamanger.h"

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/feedback/Feedback.h"

namespace pf {

void HomeMamanger::onCreate() {
  Prefs& p = engine().prefs();
  if (p.getInt("LevelNo") > 30) p.setInt("LevelNo", 1);
  engine().app().setTargetFrameRate(60);
}

void HomeMamanger::onStart() {
  Prefs& p = engine().prefs();
  engine().app().setKeepAwake(true);
  if (Levelno)
    if (auto* t = Levelno->getComponent<Text>()) t->setText("Level " + std::to_string(p.getInt("LevelNo")));
  if (Coininfo)
    if (auto* t = Coininfo->getComponent<Text>()) t->setText(std::to_string(p.getInt("Coins")));
}

void HomeMamanger::TaptoPlay() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  engine().loadScene(engine().prefs().getInt("LevelNo"));
}

void HomeMamanger::describe(Describe<HomeMamanger>& d) {
  d.field("Levelno", &HomeMamanger::Levelno).field("Coininfo", &HomeMamanger::Coininfo).method("TaptoPlay", &HomeMamanger::TaptoPlay);
}

PF_COMPONENT(HomeMamanger);

}  // namespace pf
