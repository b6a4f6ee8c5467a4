/*
 * Plays one level without a window and reports how it ended. runLevel boots a Session and steps it
 * a sixtieth of a second at a time, feeding in the scripted taps and back presses as they fall due
 * and taking the picture on the way. A Session must boot successfully before it is tapped, stepped
 * or finished, because boot makes the engine it drives. Settings, level statics, the random seed
 * and the trace are reached through static calls and not held by the Session, so sessions in one
 * process have to follow one another.
 */
#include "app/Runner.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <ostream>

#include "engine/Ads.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Escape.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/Traced.h"
#include "game/GameSettings.h"
#include "game/flow/GameManager.h"
#include "app/Families.h"
#include "app/Platform.h"

namespace pf::app {

bool parseTap(const std::string& text, TapSpec& out, std::string& error) {
  auto at = text.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 >= text.size()) {
    error = "--tap expects NAME@SECONDS, got \"" + text + "\"";
    return false;
  }
  std::string num = text.substr(at + 1);
  char* end = nullptr;
  double v = std::strtod(num.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5s" leaves `end` on the "s" and is
  // refused. "inf" and "nan" do parse, and isfinite turns them away.
  if (!end || *end != '\0' || !std::isfinite(v) || v < 0) {
    error = "--tap expects NAME@SECONDS with a time of 0 or more, got \"" + text + "\"";
    return false;
  }
  out.object = text.substr(0, at);
  out.at = v;
  return true;
}

// Splits at the first '=', so the value may hold more of them or be empty: "A=b=c" gives "A" and
// "b=c".
bool parsePref(const std::string& text, std::pair<std::string, std::string>& out, std::string& error) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--pref expects KEY=VALUE, got \"" + text + "\"";
    return false;
  }
  out = {text.substr(0, eq), text.substr(eq + 1)};
  return true;
}

std::shared_ptr<Content> loadContent(const std::string& dir, std::string& error) {
  // The built-in content never changes: one copy, indexed and validated once,
  // serves every run of the process.
  static std::mutex embeddedLock;
  static std::shared_ptr<Content> embedded;
  if (dir.empty()) {
    // The lock is held through the load, so a second thread waits for the finished copy instead of
    // building its own.
    std::lock_guard<std::mutex> hold(embeddedLock);
    if (!embedded) {
      auto c = std::make_shared<Content>();
      c->useEmbedded();
      try {
        c->load();
      } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
      }
      // Kept only after load() has succeeded, so after a failure the next caller tries again.
      embedded = c;
    }
    return embedded;
  }
  auto c = std::make_shared<Content>();
  try {
    if (dir.empty()) {
      c->useEmbedded();
    } else if (!c->useDirectory(dir)) {
      error = "--content: no such folder " + inQuotes(dir);
      return nullptr;
    }
    c->load();
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
  return c;
}

namespace {
// The whole text must be a decimal number: "12" passes, "12a" and "" do not. `v` is left alone on
// false.
bool isInteger(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long x = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || x < INT32_MIN || x > INT32_MAX) return false;
  v = int(x);
  return true;
}

// The text decides the stored type: "3" goes in as an int, which finish() can read back with
// getInt, and "3x" as a string.
void seedPrefs(Prefs& p, const std::vector<std::pair<std::string, std::string>>& kv) {
  for (auto& [k, v] : kv) {
    int n;
    if (isInteger(v, n)) p.setInt(k, n);
    else p.setString(k, v);
  }
}
}  // namespace

Session::Session() = default;

// The body runs before the members are destroyed, so the trace has let go of the caller's stream
// by the time the engine is torn down. This also covers a run that failed before finish().
Session::~Session() {
  if (traceOpen_) Trace::open(nullptr);
  if (savedSettings_) GameSettings::get() = *savedSettings_;
}

bool Session::boot(const RunOptions& opt, std::shared_ptr<Content> content, std::string& error) {
  if (!content) {
    content = loadContent(opt.contentDir, error);
    if (!content) return false;
  }
  // The request is checked before any process-wide state is reset, so a wrong pack or level leaves
  // the settings and the trace as they were.
  if (!content->hasPack(opt.pack)) {
    error = "unknown pack \"" + opt.pack + "\"";
    return false;
  }
  if (!content->hasScene(opt.pack, opt.level)) {
    error = "pack \"" + opt.pack + "\" has no scene with build index " + std::to_string(opt.level);
    return false;
  }
  if (!content->hasScene(opt.pack, 0)) {
    error = "pack \"" + opt.pack + "\" has no home scene (build index 0)";
    return false;
  }
  if (!opt.prefsFile.empty() && !opt.prefs.empty()) {
    error = "--pref seeds a fresh store; it cannot be combined with --prefs";
    return false;
  }
  try {
    content->validatePack(opt.pack);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  if (!opt.settingsFile.empty()) {
    // The settings hold for this session only; a later run in the same
    // process gets the ones it found.
    if (!savedSettings_) savedSettings_ = std::make_unique<GameSettings>(GameSettings::get());
    GameSettings::reset();
    // On failure the settings are already reset; the destructor puts the saved ones back.
    if (!GameSettings::loadFile(opt.settingsFile, error)) return false;
  }

  // These outlive an engine, so without the resets a second run would start with the first one's
  // flags, outcome and random sequence. They come before the scenes load, which may already use
  // them.
  GameFlag::resetAll();
  LevelStatic::resetAll();
  GameManager::resetRun();
  Random::seed(opt.seed);
  eng_ = std::make_unique<Engine>();
  Engine& eng = *eng_;
  eng.setContent(content);
  eng.pack = opt.pack;
  eng.setApp(std::make_unique<RecordingAppServices>(opt.network));
  // The origin stays 0 while booting and moves to the level's start at the end of boot, once that
  // time is known.
  auto openTrace = [&] {
    Trace::open(opt.trace);
    traceOpen_ = opt.trace != nullptr;
    Trace::setOrigin(0);
  };
  // A store named with --prefs is one family's; a folder of stores, or
  // stores in memory, let the run switch families as a player does.
  if (!opt.prefsFile.empty()) {
    openTrace();  // before the store, so that a damaged store's log line is traced
    std::string note;
    std::unique_ptr<Prefs> p;
    if (namesFolder(opt.prefsFile)) {
      auto stores = familyStoresFor(opt.prefsFile);
      p = stores->take(opt.pack, note);
      eng.setPackStores(std::move(stores));
    } else {
      p = openPrefsFile(opt.prefsFile, note, /*named=*/true);
    }
    if (!p) {
      error = note;
      return false;
    }
    eng.setPrefs(std::move(p));
  } else {
    seedPrefs(eng.prefs(), opt.prefs);  // the seeds are the run's input, not its events
    eng.setPackStores(std::make_unique<FamilyStores>());
    openTrace();
  }
  if (!configureAds(eng, opt.ads, /*headless=*/!opt.playerClosesAds, error)) return false;

  try {
    // The home scene is loaded and its pending starts run before the level replaces it, so the
    // level finds what a player's launch would have set up.
    eng.loadSceneNow(0);
    eng.startPending();
    eng.loadSceneNow(opt.level);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  // Booting may already have moved both clocks; taking them here makes time() and runTime() count
  // from the loaded level.
  origin_ = eng.time();
  runOrigin_ = eng.runTime();
  Trace::setOrigin(origin_);
  return true;
}

bool Session::tap(const std::string& object) {
  GameObject* o = eng_->find(object);
  if (!o) return false;
  Ref<GameObject> r(o);
  Engine* e = eng_.get();
  // The name is captured by value because the input runs in a later frame, when the caller's
  // string may be gone. If the first object is no longer active, another of the same name takes
  // the tap.
  eng_->queueInput([e, r, object] {
    // The object may have gone between the queueing and this frame's input.
    if (GameObject* target = r.get(); target && target->activeInHierarchy()) e->tapObject(target);
    else if (GameObject* again = e->find(object)) e->tapObject(again);
  });
  return true;
}

void Session::frame() {
  eng_->frame(1.0 / 60.0);
  // Pumped after the frame, so ad loads the frame asked for are answered before the next one.
  if (auto* ads = eng_->ads()) ads->pump();
}

double Session::time() const { return eng_->time() - origin_; }

double Session::runTime() const { return eng_->runTime() - runOrigin_; }

const std::string& Session::outcome() const { return GameManager::outcome(); }

std::vector<std::string> Session::trueStatics() const {
  std::vector<std::string> out;
  for (LevelStatic* s : LevelStatic::all())
    if (*s) out.push_back(std::string(s->cls()) + "." + s->name());
  return out;
}

void Session::finish(RunResult& res) {
  res.outcome = GameManager::outcome();
  // The results are read from the live engine, so finish() must come before the Session is
  // destroyed.
  res.levelNo = eng_->prefs().getInt("LevelNo");
  res.coins = eng_->prefs().getInt("Coins");
  res.endTime = time();
  res.statics = trueStatics();
  Trace::emit("end", {{"outcome", res.outcome}, {"LevelNo", res.levelNo}, {"Coins", res.coins}});
  if (traceOpen_) {
    Trace::open(nullptr);
    traceOpen_ = false;
  }
}

RunResult runLevel(const RunOptions& opt, std::shared_ptr<Content> content) {
  RunResult res;
  auto fail = [&](const std::string& msg, int status = 2) {
    res.exitCode = status;
    res.error = msg;
    return res;
  };
  // Written as !(x > 0) so that NaN is refused too.
  if (!(opt.seconds > 0) || !std::isfinite(opt.seconds) || opt.seconds > 3600)
    return fail("--seconds must be a number above 0 and at most 3600");
  Session s;
  std::string err;
  if (!s.boot(opt, std::move(content), err)) return fail(err);

  std::vector<TapSpec> taps = opt.taps;
  // Stable, so taps given for the same time keep the order they were given in.
  std::stable_sort(taps.begin(), taps.end(), [](auto& a, auto& b) { return a.at < b.at; });
  size_t nextTap = 0;
  std::vector<double> backs = opt.backs;
  std::sort(backs.begin(), backs.end());
  size_t nextBack = 0;
  bool shotDone = opt.shotAt < 0;
  auto shoot = [&]() -> bool {
    // Marked done before trying, so the picture is attempted once even if writing fails.
    shotDone = true;
    if (!opt.shotOut.empty() && !takeShot(opt.shotOut, opt.shotWidth, opt.shotHeight, err)) return false;
    return opt.boxesOut.empty() || writeBoxes(opt.boxesOut, opt.shotWidth, opt.shotHeight, err);
  };
  // Sixtieths do not add up exactly in floating point. The small margin keeps a sum a hair under
  // the limit from costing an extra frame: one second is 60 frames, not 61.
  while (s.runTime() < opt.seconds - 1e-9) {
    while (nextTap < taps.size() && taps[nextTap].at <= s.runTime() + 1e-9) {
      const TapSpec& t = taps[nextTap++];
      if (!s.tap(t.object)) {
        char when[32];
        std::snprintf(when, sizeof when, "%g", t.at);
        return fail("--tap " + t.object + "@" + when + ": no active object named \"" + t.object +
                    "\" at that time");
      }
    }
    // Presses that fall due in the same frame merge into one, and the key is held for that frame
    // only.
    bool back = false;
    while (nextBack < backs.size() && backs[nextBack] <= s.runTime() + 1e-9) {
      back = true;
      ++nextBack;
    }
    s.engine().app().setBackPressed(back);
    s.frame();
    s.engine().app().setBackPressed(false);
    // A picture that could not be written is a failed output, not bad input.
    if (!shotDone && s.runTime() >= opt.shotAt - 1e-9 && !shoot()) return fail(err, 1);
    // The game asked to end, as the window closes.
    if (s.engine().app().quitRequested()) break;
    // Nobody will see the rest of a trace that can no longer be written.
    if (opt.trace && opt.trace->fail()) {
      res.traceLost = true;
      break;
    }
  }
  // A shot timed past the end, or cut off by an early stop, is taken from the last frame reached.
  if (!shotDone && !shoot()) return fail(err, 1);
  s.finish(res);
  return res;
}

}  // namespace pf::app
