#pragma once
// The desktop window: a resizable portrait phone screen. Clicks and touches
// are taps; Escape (or the platform's back button) is the back key.
//
// It opens at the largest 9:16 size whose frame fits the display's usable
// area, or where the player last left it (made to fit the display it opens
// on), and remembers the size and place the player gives it. The game pauses
// while the window is minimised, hidden or without the focus, as a phone
// pauses an app in the background. F11 toggles full screen.
//
// The engine, its content, services and first scene are set up by the
// caller; the window runs frames until the game quits or it is closed.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pf::app {

struct WindowOptions {
  bool debugDraw = false;  // the collider view, on at once; F1 toggles it
  std::string stateFile;   // where the size and place are kept (empty: not kept)
  int frames = 0;          // end after this many frames (0: when the game ends)
  bool report = false;     // at the end, one JSON line of frame times and memory on standard output
};

// What a window run measured: the first frame's time from the program's
// start, each frame's own work (events, game, ads, drawing) and the peak
// memory, as `--report` prints it.
struct FrameReport {
  double firstFrameMs = 0;
  std::vector<double> workMs;  // one per frame
  double wallSeconds = 0;      // from the first frame's start to the last's end
  long peakRssKb = 0;
};
nlohmann::json describeFrames(const FrameReport& r);

// Rectangles in the desktop's screen coordinates.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};
// What the window manager adds around the window's own area.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest 9:16 window whose frame fits `usable`, centred in it.
ScreenRect fitPortrait(const ScreenRect& usable, const FrameBorders& borders);
// A remembered window made to lie whole, frame and all, inside `usable`:
// shrunk keeping its shape when too big, moved in when it hangs off.
ScreenRect fitRemembered(const ScreenRect& saved, const ScreenRect& usable, const FrameBorders& borders);

// The kept size and place. False when the file is missing or not a window
// state (it is then ignored; the window opens at its fitted size).
bool readWindowState(const std::string& path, ScreenRect& out);
bool writeWindowState(const std::string& path, const ScreenRect& r);

// One game window. step() is one frame: the window's events, the game's
// frame, the ads network and drawing. The desktop loop paces it at the
// game's target frame rate; a browser's main loop calls it once a frame.
class GameWindow {
 public:
  explicit GameWindow(WindowOptions options);
  ~GameWindow();  // keeps the size and place the player gave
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
