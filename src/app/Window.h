#pragma once
// The desktop window: a resizable portrait phone screen. Clicks and touches
// are taps; Escape (or the platform's back button) is the back key.
//
// The engine, its content, services and first scene are set up by the
// caller; this runs frames until the game quits or the window is closed.
#include <memory>
#include <string>

namespace pf::app {

struct WindowOptions {
  int width = 540, height = 960;
  bool debugColliders = false;  // collider outlines from the start (F1 toggles them)
};

// One game window. step() is one frame: the window's events, the game's
// frame, the ads network and drawing. The desktop loop paces it at the
// game's target frame rate; a browser's main loop calls it once a frame.
class GameWindow {
 public:
  explicit GameWindow(WindowOptions options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with the reason when no window can be made.
  bool open(std::string& error);
  // Runs one frame. False once the game asked to end or the window was closed.
  bool step();
  // Seconds to wait before the next step, after one that took `spent`.
  double waitAfter(double spent) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Returns the process exit status: 0 on a normal end, 1 when no window could be made.
int runWindow(const WindowOptions& options);

}  // namespace pf::app
