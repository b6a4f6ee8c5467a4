/*
 * Turns the command line into option structs, checks them and hands them to the command they name.
 * Both overloads of main end in dispatch, which declares the options, parses them and returns the
 * exit status. The run and shot commands share play, which converts the text arguments, guards the
 * stored preferences against being overwritten, opens the trace and runs the level. Bad arguments
 * give status 2 and a single line from printError. After dispatch, main flushes standard output
 * and turns output that was lost into a failure.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Errors.h"
#include "app/Families.h"
#include "app/Gallery.h"
#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Sheets.h"
#include "app/Sounds.h"
#include "app/Verify.h"
#include "engine/Escape.h"

namespace pf::app {

namespace {

// Options shared by run and shot.
struct PlayArgs {
  // CLI11 writes most options straight into opt; the fields below it hold raw text that play()
  // still has to convert or check.
  RunOptions opt;
  std::vector<std::string> taps, prefs;
  std::string network = "on";
  std::string trace;
};

// CLI11 keeps references to the fields of a and fills them when dispatch parses, so a must outlive
// the parse, and run and shot each need a PlayArgs of their own.
void addPlayOptions(CLI::App* cmd, PlayArgs& a) {
  cmd->add_option("--pack", a.opt.pack, "content pack: heroes or sheep")->capture_default_str();
  cmd->add_option("--level", a.opt.level, "build index of the level")->required();
  cmd->add_option("--tap", a.taps, "NAME@SECONDS: tap the active object of that name at that time of the run");
  cmd->add_option("--back", a.opt.backs, "SECONDS: press the back key at that time of the run; repeatable")
      ->check(CLI::NonNegativeNumber);
  cmd->add_option("--seconds", a.opt.seconds, "seconds of the run to simulate (game time and pauses)")->capture_default_str();
  cmd->add_option("--seed", a.opt.seed, "seed of the random source")->capture_default_str();
  cmd->add_option("--network", a.network, "network reachability: on or off")
      ->check(CLI::IsMember({"on", "off"}))
      ->capture_default_str();
  cmd->add_option("--pref", a.prefs, "KEY=VALUE: seeds a fresh in-memory store");
  cmd->add_option("--prefs", a.opt.prefsFile, "a stored-preferences file instead, or a folder of both families' stores");
  cmd->add_option("--ads", a.opt.ads, "the simulated ads network: fill=F,latency=S,watch=full|close,...");
  cmd->add_option("--trace", a.trace, "write the trace to FILE (- for standard output)");
  cmd->add_option("--content", a.opt.contentDir, "load content from this folder instead of the built-in copy");
  cmd->add_option("--settings", a.opt.settingsFile, "a settings file (JSON)");
}

// Pictures larger than this would take a gigabyte of pixels; a phone
// screen is well inside it.
constexpr int kMaxPicture = 8192;

bool pictureSize(int w, int h) { return w >= 16 && h >= 16 && w <= kMaxPicture && h <= kMaxPicture; }

// Finishes a.opt from the raw text, runs the level and reports. Gives 2 for a bad argument or a
// trace that cannot be opened, the run's own code if that is not 0, and 1 for a trace that was
// lost. It appends to a.opt, so a second call with the same PlayArgs would repeat the taps and
// prefs.
int play(PlayArgs& a, const CliScope& scope) {
  std::string err;
  for (auto& t : a.taps) {
    TapSpec tap;
    if (!parseTap(t, tap, err)) return printError(err, 2);
    a.opt.taps.push_back(tap);
  }
  for (auto& p : a.prefs) {
    std::pair<std::string, std::string> kv;
    if (!parsePref(p, kv, err)) return printError(err, 2);
    a.opt.prefs.push_back(kv);
  }
  a.opt.network = a.network == "on";
  // A longer run is cut without a message: under the default scope, --seconds 5000 plays 3600.
  if (a.opt.seconds > scope.maxSeconds) a.opt.seconds = scope.maxSeconds;
  // An output written over the store would wipe the player's progress; in
  // a folder of stores, over any family's store or the family chosen.
  if (!a.opt.prefsFile.empty())
    for (const std::string* out : {&a.trace, &a.opt.shotOut, &a.opt.boxesOut}) {
      if (out->empty() || *out == "-") continue;
      std::error_code ec;
      // equivalent() sees through links and different spellings of a path but fails when a file is
      // missing, so the plain comparison covers a store that does not exist yet.
      bool over = *out == a.opt.prefsFile || std::filesystem::equivalent(*out, a.opt.prefsFile, ec);
      if (!over && namesFolder(a.opt.prefsFile)) {
        std::filesystem::path o(*out);
        std::string name = o.filename().string();
        std::filesystem::path in = o.has_parent_path() ? o.parent_path() : std::filesystem::path(".");
        // Matching the start of the name also covers files named after these, such as the .tmp
        // that writeFamilyChoice puts beside the choice file.
        over = (name.rfind("prefs-", 0) == 0 || name.rfind(kChoiceFile, 0) == 0) &&
               std::filesystem::equivalent(in, a.opt.prefsFile, ec);
      }
      if (over) return printError("--prefs " + inQuotes(a.opt.prefsFile) + " cannot also be an output", 2);
    }
  std::ofstream file;
  const std::string traceName = a.trace == "-" ? "standard output" : inQuotes(a.trace);
  if (a.trace == "-") {
    a.opt.trace = &std::cout;
  } else if (!a.trace.empty()) {
    // Opening empties an existing file, so this waits until the taps, the prefs and the overwrite
    // check have passed.
    file.open(a.trace, std::ios::binary);
    if (!file) return printError("cannot write the trace to " + traceName + " (" + std::strerror(errno) + ")", 2);
    a.opt.trace = &file;
  }
  RunResult r = runLevel(a.opt);
  // A trace that lost lines is no trace: a full disk, /dev/full or a reader
  // that stopped reading fail the run.
  bool traceLost = false;
  int traceErrno = 0;
  if (a.opt.trace) {
    a.opt.trace->flush();
    // Read before close() can change it. It only adds a reason to the message; the run's result
    // and the stream's state decide whether the trace was lost.
    traceErrno = errno;
    if (file.is_open()) {
      // Closed by hand because a failed close sets the stream's fail state, tested below, whereas
      // the destructor would drop the error.
      file.close();
      if (!traceErrno) traceErrno = errno;
    }
    traceLost = r.traceLost || a.opt.trace->fail();
    a.opt.trace->clear();  // said here, not once more for standard output
  }
  if (r.exitCode != 0) return printError(r.error, r.exitCode);
  if (traceLost)
    return printError("could not write the whole trace to " + traceName +
                          (traceErrno ? " (" + std::string(std::strerror(traceErrno)) + ")" : ""),
                      1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return main(argc, argv, CliScope{}); }

namespace {
// Declared here because main calls it; the body follows in another unnamed namespace block, which
// is the same namespace within this file.
int dispatch(int argc, char** argv, const CliScope& scope);
}

int main(int argc, char** argv, const CliScope& scope) {
  int status = dispatch(argc, argv, scope);
  // Verify's table, the sound count, a trace on standard output: output that
  // never arrived fails the command too.
  std::cout.flush();
  if (!std::cout) {
    std::cout.clear();
    int err = errno;
    int failed = printError(std::string("could not write to standard output") +
                                (err ? " (" + std::string(std::strerror(err)) + ")" : ""),
                            1);
    // A command that already failed keeps its own status; only a 0 becomes 1.
    return status != 0 ? status : failed;
  }
  return status;
}

namespace {

// Parses into one struct per command, then runs the single command found. The structs are locals
// that CLI11 refers to, so they are declared before the options bound to them and live until the
// command returns.
int dispatch(int argc, char** argv, const CliScope& scope) {
  CLI::App app{"Pinfold: a pin-pulling physics puzzle game"};
  app.require_subcommand(0, 1);

  GameOptions game;
  std::string& settingsFile = game.settingsFile;
  app.add_option("--pack", game.pack, "the family the window opens on: heroes or sheep (default: the one chosen last)");
  app.add_option("--prefs", game.prefsFile,
                 "one family's stored-preferences file, or a folder of both families' stores (default: the user's data "
                 "folder)");
  app.add_option("--content", game.contentDir, "load content from this folder instead of the built-in copy");
  app.add_option("--settings", settingsFile, "a settings file (JSON)");
  app.add_option("--trace", game.traceFile, "the window's session as a trace, as run writes it (- for standard output)");
  app.add_option("--log", game.logLevel, "log lines printed by the window: error, info or debug")
      ->check(CLI::IsMember({"error", "info", "debug"}))
      ->capture_default_str();
  app.add_flag("--debug-draw", game.debugDraw, "outline the colliders in the window (F1 toggles them)");
  app.add_option("--frames", game.frames, "end the window after this many frames")->check(CLI::Range(1, 1000000));
  app.add_flag("--report", game.report,
               "at the end, one JSON line on standard output: the first frame's time from the start, each frame's "
               "work (median, p95, slowest, share over 16.7 ms), frames per second and peak memory");

  PlayArgs runArgs;
  CLI::App* run = app.add_subcommand("run", "play a level headless and print what happened");
  addPlayOptions(run, runArgs);

  PlayArgs shotArgs;
  CLI::App* shot = app.add_subcommand("shot", "play a level headless and save a picture at a time of the run");
  addPlayOptions(shot, shotArgs);
  // Neither --out nor --boxes is marked required, since one is enough; that is checked after
  // parsing.
  shot->add_option("--at", shotArgs.opt.shotAt, "the time of the run at which to take the picture")->required();
  shot->add_option("--out", shotArgs.opt.shotOut, "the PNG file to write");
  shot->add_option("--boxes", shotArgs.opt.boxesOut,
                   "FILE.json: the screen rectangle of every drawn object at that moment");
  shot->add_option("--width", shotArgs.opt.shotWidth, "picture width in pixels")->capture_default_str();
  shot->add_option("--height", shotArgs.opt.shotHeight, "picture height in pixels")->capture_default_str();

  VerifyOptions vopt;
  CLI::App* verify = app.add_subcommand("verify", "prove every level solvable: try every order of pulling its pins");
  verify->add_option("--pack", vopt.pack, "only this pack");
  verify->add_option("--level", vopt.level, "only this level");
  verify->add_option("--content", vopt.contentDir, "load content from this folder");
  verify->add_option("--jobs", vopt.jobs, "levels verified in parallel (0: one per core)");
  verify->add_option("--orders", vopt.ordersDir, "write every order played, with its pull times, into this folder");

  GalleryOptions gopt;
  CLI::App* gallery = app.add_subcommand("gallery", "draw every character in each of its clips and burnt, in one picture");
  gallery->add_option("--out", gopt.out, "the PNG file to write")->required();
  gallery->add_option("--content", gopt.contentDir, "load content from this folder");
  gallery->add_option("--pack", gopt.pack, "whose cast: heroes or sheep")->capture_default_str();
  gallery->add_option("--strips", gopt.strips, "RIG: frame strips of each clip of that rig instead");
  gallery->add_option("--width", gopt.width, "picture width in pixels")->capture_default_str();
  gallery->add_option("--height", gopt.height, "picture height in pixels")->capture_default_str();

  SheetsOptions shopt;
  CLI::App* sheets = app.add_subcommand(
      "sheets", "contact sheets: each level's start, clear and fails from verify's own plays, side by side");
  sheets->add_option("--out", shopt.out, "the folder to write the sheets into")->required();
  sheets->add_option("--pack", shopt.pack, "only this pack");
  sheets->add_option("--level", shopt.level, "only this level");
  sheets->add_option("--content", shopt.contentDir, "load content from this folder");
  sheets->add_option("--width", shopt.width, "width of one picture in pixels")->capture_default_str();
  sheets->add_option("--height", shopt.height, "height of one picture in pixels")->capture_default_str();
  sheets->add_option("--jobs", shopt.jobs, "levels drawn in parallel (0: one per core)");

  SoundsOptions sopt;
  CLI::App* sounds = app.add_subcommand("sounds", "write every clip and the music as WAV files, named after their clips");
  sounds->add_option("--out", sopt.out, "the folder to write into")->required();
  sounds->add_option("--content", sopt.contentDir, "load content from this folder");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, with exit code 0; app.exit() then prints the help. Real
    // mistakes become one error line and status 2.
    if (e.get_exit_code() == 0) return app.exit(e);
    return printError(e.what(), 2);
  }

  // A --settings given before the subcommand serves run and shot too, but their own wins:
  // "--settings a.json run --settings b.json" uses b.json.
  for (PlayArgs* a : {&runArgs, &shotArgs})
    if (a->opt.settingsFile.empty()) a->opt.settingsFile = settingsFile;
  if (*run) return play(runArgs, scope);
  if (*shot) {
    // Written as a negated >= so that NaN, which is not >= anything, is refused along with
    // negative times.
    if (!(shotArgs.opt.shotAt >= 0)) return printError("--at must be 0 or more", 2);
    if (shotArgs.opt.shotOut.empty() && shotArgs.opt.boxesOut.empty())
      return printError("shot needs --out FILE.png, --boxes FILE.json or both", 2);
    if (!pictureSize(shotArgs.opt.shotWidth, shotArgs.opt.shotHeight))
      return printError("--width and --height must be from 16 to " + std::to_string(kMaxPicture) + " pixels", 2);
    // A picture of level N says "Level N", as it does for a player who got
    // there, unless the store given or seeded says otherwise. The home
    // screen (0) is no level: a fresh store's first start gives it level 1.
    bool seeded = false;
    // These are still the raw KEY=VALUE texts. The = in the prefix keeps a longer key that merely
    // starts the same from counting.
    for (auto& p : shotArgs.prefs) seeded = seeded || p.rfind("LevelNo=", 0) == 0 || p.rfind("ABC=", 0) == 0;
    // For --level 7 with no store and neither key given, play() receives ABC=1 and LevelNo=7 as if
    // they had been typed.
    if (shotArgs.opt.prefsFile.empty() && !seeded && shotArgs.opt.level >= 1) {
      shotArgs.prefs.push_back("ABC=1");  // past the first start, which would set level 1
      shotArgs.prefs.push_back("LevelNo=" + std::to_string(shotArgs.opt.level));
    }
    return play(shotArgs, scope);
  }
  // Stands before the heavyCommands stop so that a limited scope checks the gallery's size too.
  if (*gallery && !pictureSize(gopt.width, gopt.height))
    return printError("--width and --height must be from 16 to " + std::to_string(kMaxPicture) + " pixels", 2);
  // run and shot have returned by now. With heavy commands off, the window and the other
  // subcommands end here with success, having been parsed but not started.
  if (!scope.heavyCommands) return 0;
  if (*verify) return runVerify(vopt, std::cout);
  if (*gallery) return runGallery(gopt);
  if (*sounds) return runSounds(sopt);
  if (*sheets) return runSheets(shopt);
  return runGame(game);
}

}  // namespace

}  // namespace pf::app
