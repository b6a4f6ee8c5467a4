#pragma once
// The desktop window: a resizable portrait phone screen. Clicks and touches
// are taps; Escape (or the platform's back button) is the back key.
//
// The engine, its content, services and first scene are set up by the
// caller; this runs frames until the game quits or the window is closed.
#include <memory>

namespace pf {
class Renderer;
}

namespace pf::app {

struct WindowOptions {
  int width = 540, height = 960;
  bool debugColliders = false;  // collider outlines from the start (F1 toggles them)
};

// The game's window and its frames. One call of frame() is one whole frame
// (events, the game's frame, drawing), so a host that owns the frame clock,
// such as a browser, can drive it from its own callback.
class GameWindow {
 public:
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False when no window could be made (the reason went to standard error).
  bool isOpen() const;
  // Runs one frame that lasted `dt` real seconds. False once the game has
  // asked to end or the window was closed; later calls do nothing.
  bool frame(double dt);
  const Renderer& renderer() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Returns the process exit status: 0 on a normal end, 1 when no window could be made.
int runWindow(const WindowOptions& options);

}  // namespace pf::app
