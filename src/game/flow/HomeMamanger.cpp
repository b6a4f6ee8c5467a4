/*
 * Runs the home screen from the stored preferences. Creation brings the level number back into
 * range, the start hook draws the switches and labels from the store, and the play button loads
 * whatever number is stored. A switch button changes the stored value first and then redraws its
 * image from it, so store and picture agree.
 */
#include "game/flow/HomeMamanger.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/GameSettings.h"
#include "game/feedback/Feedback.h"
#include "game/flow/Coins.h"
#include "game/flow/Switches.h"

namespace pf {

namespace {

using switches::toggle;

// Does nothing when the reference is unset or its object has no Text, so a scene can go without
// the label.
void setText(const ObjRef& o, const std::string& t) {
  if (o)
    if (auto* tx = o->getComponent<Text>()) tx->setText(t);
}

}  // namespace

void HomeMamanger::onCreate() {
  // Only numbers above 30 are changed: 30 stays, 31 becomes 1, and 0 is left alone, since
  // PremiumFeaturesManager writes the first run's 1.
  Prefs& p = engine().prefs();
  // After level 30 the game starts over; a number past the end (an old save)
  // does the same.
  if (p.getInt("LevelNo") > 30) p.setInt("LevelNo", 1);
  engine().app().setTargetFrameRate(60);
}

void HomeMamanger::onStart() {
  Prefs& p = engine().prefs();
  engine().app().setKeepAwake(true);
  showSwitch(Haptic, "Haptic");
  showSwitch(soundbtn, "Sound");
  showSwitch(Music, "Music");
  // Applied at the start as well as on a toggle, so a stored "off" mutes the music without a tap.
  setMusicVolume();
  setText(Levelno, "Level " + std::to_string(p.getInt("LevelNo")));
  setText(Coininfo, std::to_string(coinBalance(p)));
}

void HomeMamanger::update() {
  // With the settings popup open the back key does nothing: the popup has
  // its own close button.
  if (!engine().app().backPressed()) return;
  if (Settingspopup && Settingspopup->activeSelf()) return;
  engine().app().quit();
}

void HomeMamanger::TaptoPlay() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  // The stored level number is passed on as the scene to load, so level 7 is scene 7.
  engine().loadScene(engine().prefs().getInt("LevelNo"));
}

void HomeMamanger::OnMusic() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  // The toggle has to come before the two calls below: both the image and the volume are read back
  // from the store.
  toggle("Music");
  showSwitch(Music, "Music");
  setMusicVolume();
}

void HomeMamanger::OnSound() {
  haptic(&VibrationManager::OnButton);
  toggle("Sound");
  showSwitch(soundbtn, "Sound");
  // After the switch: the tap is heard only when sound has just come on.
  sound(&SoundManager::onButtonTap);
}

void HomeMamanger::OnsHaptic() {
  sound(&SoundManager::onButtonTap);
  toggle("Haptic");
  showSwitch(Haptic, "Haptic");
  // After the switch: felt only when haptics have just come on.
  haptic(&VibrationManager::OnButton);
}

void HomeMamanger::SettingsOpen() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  if (Settingspopup) Settingspopup->setActive(true);
}

void HomeMamanger::SettingsClose() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  if (Settingspopup) Settingspopup->setActive(false);
}

void HomeMamanger::PrivecyPolicy() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  engine().app().openURL(GameSettings::get().privacyPolicyUrl);
}

void HomeMamanger::showSwitch(const ObjRef& button, const char* key) { switches::show(button, key, onbtn, offbtn); }

void HomeMamanger::setMusicVolume() { switches::applyMusicVolume(); }

void HomeMamanger::describe(Describe<HomeMamanger>& d) {
  // The quoted names are separate from the C++ ones: renaming a member leaves its registered name
  // unchanged until the string is edited too.
  d.field("soundbtn", &HomeMamanger::soundbtn)
      .field("Haptic", &HomeMamanger::Haptic)
      .field("Music", &HomeMamanger::Music)
      .field("onbtn", &HomeMamanger::onbtn)
      .field("offbtn", &HomeMamanger::offbtn)
      .field("Settingspopup", &HomeMamanger::Settingspopup)
      .field("Levelno", &HomeMamanger::Levelno)
      .field("Coininfo", &HomeMamanger::Coininfo)
      .method("TaptoPlay", &HomeMamanger::TaptoPlay)
      .method("OnMusic", &HomeMamanger::OnMusic)
      .method("OnSound", &HomeMamanger::OnSound)
      .method("OnsHaptic", &HomeMamanger::OnsHaptic)
      .method("SettingsOpen", &HomeMamanger::SettingsOpen)
      .method("SettingsClose", &HomeMamanger::SettingsClose)
      .method("PrivecyPolicy", &HomeMamanger::PrivecyPolicy);
}

PF_COMPONENT(HomeMamanger);

}  // namespace pf
