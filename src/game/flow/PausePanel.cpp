#include "game/flow/PausePanel.h"

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/Switches.h"

namespace pf {

bool PausePanel::isOpen() const { return panel && panel->activeSelf(); }

void PausePanel::onStart() {
  if (panel) panel->setActive(false);
}

void PausePanel::update() {
  if (!engine().app().backPressed()) return;
  if (isOpen()) Resume();
  else Pause();
}

void PausePanel::Pause() {
  if (!panel || isOpen()) return;
  if (AdsNetwork* ads = engine().ads(); ads && ads->overlayShowing()) return;
  // Silent: a click started now would be held by the pause and heard only
  // when the level goes on.
  showSwitches();
  panel->setActive(true);
  engine().setPaused(PauseReason::Panel, true);
}

void PausePanel::Resume() {
  if (!isOpen()) return;
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  panel->setActive(false);
  engine().setPaused(PauseReason::Panel, false);
}

void PausePanel::OnSound() {
  haptic(&VibrationManager::OnButton);
  switches::toggle("Sound");
  showSwitches();
  // After the switch, as on the home screen: heard only when sound has just come on.
  sound(&SoundManager::onButtonTap);
}

void PausePanel::OnMusic() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  switches::toggle("Music");
  showSwitches();
  switches::applyMusicVolume();
}

void PausePanel::onDestroy() {
  // Leaving the level (the panel's way home) ends its pause.
  if (Engine::exists()) engine().setPaused(PauseReason::Panel, false);
}

void PausePanel::showSwitches() {
  switches::show(soundbtn, "Sound", onbtn, offbtn);
  switches::show(Music, "Music", onbtn, offbtn);
}

void PausePanel::describe(Describe<PausePanel>& d) {
  d.field("panel", &PausePanel::panel)
      .field("soundbtn", &PausePanel::soundbtn)
      .field("Music", &PausePanel::Music)
      .field("onbtn", &PausePanel::onbtn)
      .field("offbtn", &PausePanel::offbtn)
      .method("Pause", &PausePanel::Pause)
      .method("Resume", &PausePanel::Resume)
      .method("OnSound", &PausePanel::OnSound)
      .method("OnMusic", &PausePanel::OnMusic);
}

PF_COMPONENT(PausePanel);

}  // namespace pf
