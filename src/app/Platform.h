#pragma once
// The seams between the command line and the platform backends.
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pf {
class Engine;
class Prefs;
}  // namespace pf

namespace pf::app {

// Opens a stored-preferences file: the game's own (`named` false) or one
// the player named with --prefs. Returns nullptr with a message when a named
// file is not a store of the game and was left alone.
std::unique_ptr<Prefs> openPrefsFile(const std::string& path, std::string& note, bool named);

// Sets up the ads network from "key=value,..." settings. False with a
// message when the settings are malformed.
bool configureAds(Engine& eng, const std::string& settings, bool headless, std::string& error);

struct GameOptions {
  std::string pack;  // empty: the family chosen last, or the hero pair on a first launch
  // A store of one family, or a folder of both families' stores (empty: the
  // player's data folder).
  std::string prefsFile;
  std::string contentDir, settingsFile;
  std::string traceFile;         // the session's trace (- for standard output)
  std::string logLevel = "info"; // what reaches standard error: error, info or debug
  bool debugDraw = false;        // the collider view (F1 toggles it)
  int frames = 0;                // end after this many frames (0: when the game ends)
  bool report = false;           // print the window's frame times and peak memory at the end
};

// Sets up the engine with the player's services, the stored preferences and
// the ads network, the trace going to `trace` (may be null), and loads the
// home screen. Returns 0 with the engine in `out`, or the exit status after
// printing the one line that says why. The window and the page share it.
int bootGame(const GameOptions& options, std::ostream* trace, std::unique_ptr<Engine>& out);

// The game in its window, on the home screen.
int runGame(const GameOptions& options);

// The window build's ads network, from the settings file's "ads" object.
bool configureAdsJson(Engine& eng, const nlohmann::json& settings, std::string& error);

// Renders the current frame to a PNG file.
bool takeShot(const std::string& path, int width, int height, std::string& error);
// The screen rectangles of everything the current frame draws, as JSON.
nlohmann::json frameBoxes(int width, int height, std::string& error);
// Writes frameBoxes() to a file.
bool writeBoxes(const std::string& path, int width, int height, std::string& error);

}  // namespace pf::app
