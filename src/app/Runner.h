#pragma once
// Headless play: boots the game as the window does (the home scene is
// created and started), loads a level, applies scripted taps at game times
// and writes the trace.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pf {
class Content;
class Engine;
struct GameSettings;
}

namespace pf::app {

struct TapSpec {
  std::string object;
  double at = 0;  // on the run's clock (Session::runTime)
};

struct RunOptions {
  std::string pack = "heroes";
  int level = 1;
  std::vector<TapSpec> taps;
  // Times on the run's clock (Session::runTime): game time plus pauses.
  std::vector<double> backs;  // back-key presses
  double seconds = 10;        // the run's length
  uint64_t seed = 1;
  bool network = true;
  std::vector<std::pair<std::string, std::string>> prefs;  // seeds a fresh in-memory store
  std::string prefsFile;                                   // a real store instead
  std::string ads;                                         // ads network settings
  // As in the window: shown ads stay up until closed through the network's
  // closeOverlay() (tests), not by the simulated viewer.
  bool playerClosesAds = false;
  std::string contentDir;
  std::string settingsFile;  // game settings (JSON) over the compiled-in ones
  std::ostream* trace = nullptr;
  double shotAt = -1;
  std::string shotOut;
  std::string boxesOut;  // the drawn objects' rectangles at the shot, as JSON
  int shotWidth = 540, shotHeight = 960;
};

struct RunResult {
  int exitCode = 0;      // 0, 2 for bad input or content, 1 when the picture could not be written
  std::string error;     // the one line for standard error
  std::string outcome = "none";
  int levelNo = 0;
  int coins = 0;
  double endTime = 0;
  std::vector<std::string> statics;  // "Lv3.LankoDie": level statics true at the end
  bool traceLost = false;            // the trace stream stopped taking lines; the run ended there
};

// Parses "NAME@SECONDS". Returns false with a message when malformed.
bool parseTap(const std::string& text, TapSpec& out, std::string& error);
bool parsePref(const std::string& text, std::pair<std::string, std::string>& out, std::string& error);

// Loads and validates the content once (embedded, or from a folder).
std::shared_ptr<Content> loadContent(const std::string& dir, std::string& error);

RunResult runLevel(const RunOptions& opt, std::shared_ptr<Content> content = nullptr);

// One booted game, stepped frame by frame (the level table and verify drive
// it directly). Taps, seconds and shots of RunOptions are not used here.
class Session {
 public:
  Session();
  ~Session();
  // Boots the game and loads opt.level. False with a message on bad input.
  bool boot(const RunOptions& opt, std::shared_ptr<Content> content, std::string& error);
  // Queues a tap on the active object of that name for the next frame;
  // false when there is none now.
  bool tap(const std::string& object);
  void frame();
  double time() const;  // game seconds since the level was loaded
  // Seconds of the run since the level was loaded: game time plus the time
  // the game stood paused (under an ad, on the pause panel). Scripted taps,
  // back presses and shots are timed on this clock.
  double runTime() const;
  Engine& engine() { return *eng_; }
  const std::string& outcome() const;
  std::vector<std::string> trueStatics() const;
  // Writes the trace's last line and closes the trace.
  void finish(RunResult& res);

 private:
  std::unique_ptr<Engine> eng_;
  std::unique_ptr<GameSettings> savedSettings_;  // put back when a settings file replaced them
  double origin_ = 0, runOrigin_ = 0;
  bool traceOpen_ = false;
};

}  // namespace pf::app
