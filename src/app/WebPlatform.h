#pragma once
// The platform services of the browser build: what a page can do for the
// game that a desktop does through SDL and the system.
#include <string>
#include <vector>

#include "engine/RumbleHaptics.h"
#include "engine/Services.h"

namespace pf::app {

// Reachability from the browser's own view of the network, addresses in a
// new tab, the screen kept awake with a wake lock where the browser has one.
class BrowserAppServices : public AppServices {
 public:
  bool networkReachable() const override;

 protected:
  void doOpenURL(const std::string& url) override;
  void applyKeepAwake(bool on) override;
};

// The phone's vibration motor where the browser offers it, with the pulses
// the controller rumble plays; a game controller still rumbles as on the desktop.
class BrowserHaptics : public RumbleHaptics {
 public:
  // Milliseconds on, off, on, ... of a pattern.
  static std::vector<int> vibration(HapticKind k);

 protected:
  void play(HapticKind k) override;
};

// Writes the stored preferences back to the browser's lasting storage. A
// committed set asks for it; a frame starts at most one write-back, and one
// at a time runs; a page being hidden writes back at once.
void requestSave();
void saveTick();

// Tells the page the family the player chose, so that an address naming a
// family (?pack=) names the new one: a reload opens where the player is.
void familyChosen(const std::string& pack);

// Tells the page how the frame went (its frame timer) and when the first
// frame was on screen.
void frameDone(double workMs, bool first);
// Tells the page that the game has ended (the back key on the home screen).
void gameEnded();
// Tells the page that the game could not start, with the line that says why.
void gameFailed(const char* why);

}  // namespace pf::app
