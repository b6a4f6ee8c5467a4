#pragma once
// The home screen: shows the level to play and the coin balance, starts the
// stored level, and holds the settings popup with the music, sound and
// haptic switches and the privacy-policy link.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class HomeMamanger : public Component {
 public:
  ObjRef soundbtn;  // switches: buttons whose own image shows on or off
  ObjRef Haptic;
  ObjRef Music;
  SpriteName onbtn;
  SpriteName offbtn;
  ObjRef Settingspopup;
  ObjRef Levelno;
  ObjRef Coininfo;

  void TaptoPlay();
  void OnMusic();
  void OnSound();
  void OnsHaptic();
  void SettingsOpen();
  void SettingsClose();
  void PrivecyPolicy();

  void onCreate() override;
  void onStart() override;
  void update() override;
  static void describe(Describe<HomeMamanger>& d);

 private:
  void showSwitch(const ObjRef& button, const char* key);
  void setMusicVolume();
};

}  // namespace pf
