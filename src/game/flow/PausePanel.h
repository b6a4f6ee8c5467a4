#pragma once
// A level's pause panel. The back key opens it over the level and pauses the
// game (game time, physics, delayed calls and sequences, the music); a second
// back key or its resume button closes it and the level goes on where it
// stood. It also offers the way home and the sound and music switches.
//
// It sits on the root of the panel's own canvas: its every-frame hook runs
// while the game is paused, and taps reach the buttons below it then.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class PausePanel : public Component {
 public:
  ObjRef panel;     // the panel itself, hidden while the level plays
  ObjRef soundbtn;  // switches: buttons whose own image shows on or off
  ObjRef Music;
  SpriteName onbtn;
  SpriteName offbtn;

  // Opens the panel and pauses the game. Nothing while an ad covers the
  // level: the back key is the ad's then.
  void Pause();
  void Resume();
  void OnSound();
  void OnMusic();
  bool isOpen() const;

  bool runsWhilePaused() const override { return true; }
  void onStart() override;
  void update() override;
  void onDestroy() override;
  static void describe(Describe<PausePanel>& d);

 private:
  void showSwitches();
};

}  // namespace pf
