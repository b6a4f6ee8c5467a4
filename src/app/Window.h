#pragma once
// The desktop window: a resizable portrait phone screen. Clicks and touches
// are taps; Escape (or the platform's back button) is the back key.
//
// The engine, its content, services and first scene are set up by the
// caller; this runs frames until the game quits or the window is closed.
namespace pf::app {

struct WindowOptions {
  int width = 540, height = 960;
  bool debugColliders = false;  // collider outlines from the start (F1 toggles them)
};

// Returns the process exit status: 0 on a normal end, 1 when no window could be made.
int runWindow(const WindowOptions& options);

}  // namespace pf::app
