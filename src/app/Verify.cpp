#include "app/Verify.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Errors.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Escape.h"
#include "engine/Output.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Movepin.h"
#include "game/mechanics/TapPin.h"

namespace pf::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLock = 1.0;          // the tap lock after an accepted pull
constexpr double kSettleCap = 4.0;     // longest wait for the scene to come to rest
constexpr double kQuietSpeed = 0.05;   // units per second: at rest
constexpr double kAfterLast = 14.0;    // walks and sequences after the last pull
constexpr double kAfterOutcome = 0.1;

std::vector<std::string> pinNames(Engine& e) {
  std::vector<std::string> names;
  for (TapPin* p : e.findObjectsOfType<TapPin>()) names.push_back(p->gameObject()->name);
  for (Movepin* p : e.findObjectsOfType<Movepin>()) names.push_back(p->gameObject()->name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool quiet(Engine& e) { return e.physics().maxSpeed() < kQuietSpeed; }

// A pin that took its pull is sliding out or gone; the sheep tutorial's pin
// refuses until its sheep is on its mark.
bool pulled(Engine& e, const std::string& pin) {
  GameObject* o = e.find(pin);
  if (!o) return true;
  if (auto* p = o->getComponent<TapPin>()) return p->canmove;
  if (auto* p = o->getComponent<Movepin>()) return p->canmove;
  return true;
}

}  // namespace

// Plays one order; returns the pins actually pulled before the outcome.
OrderResult playOrder(const std::string& pack, int level, const std::vector<std::string>& order, bool fast,
                      std::shared_ptr<Content> content) {
  OrderResult r;
  r.fast = fast;
  RunOptions opt;
  opt.pack = pack;
  opt.level = level;
  Session s;
  std::string err;
  if (!s.boot(opt, content, err)) {
    r.outcome = "error: " + err;
    return r;
  }
  auto decided = [&] { return s.outcome() != "none"; };
  auto runFor = [&](double seconds) {
    double until = s.time() + seconds;
    while (s.time() < until - 1e-9 && !decided()) s.frame();
  };
  auto settle = [&](double atLeast) {
    double start = s.time();
    while (!decided()) {
      double waited = s.time() - start;
      if (waited >= atLeast - 1e-9 && (fast || quiet(s.engine()) || waited >= kSettleCap)) break;
      s.frame();
    }
  };
  settle(fast ? 0.25 : 0.5);
  for (size_t i = 0; i < order.size() && !decided(); ++i) {
    if (i > 0) settle(kLock + 2.0 / 60.0);
    // The tap lock may still be closed by a rule; wait for it like a player.
    double waitStart = s.time();
    while (!GameManager::cantap && !decided() && s.time() - waitStart < 3) s.frame();
    if (decided() || GameManager::isLevelClear || GameManager::isLevelFailed) break;
    double now = s.time();
    if (!s.tap(order[i])) continue;  // the pin is gone already
    s.frame();
    // A refused pull is tried again once the tap lock opens, as a player
    // would keep tapping.
    while (!pulled(s.engine(), order[i]) && !decided() && s.time() - waitStart < 10) {
      while (!GameManager::cantap && !decided()) s.frame();
      if (decided() || GameManager::isLevelClear || GameManager::isLevelFailed) break;
      now = s.time();
      if (!s.tap(order[i])) break;
      s.frame();
    }
    r.order.push_back(order[i]);
    r.at.push_back(now);
  }
  // Let the consequences play out: falls, walks, the clear or fail sequence.
  double lastPull = s.time();
  while (!decided() && s.time() - lastPull < kAfterLast) s.frame();
  runFor(kAfterOutcome);
  r.outcome = s.outcome();
  r.time = s.time();
  r.dead = GameManager::isLevelFailed && r.outcome == "none";
  r.clearUnplayed = GameManager::isLevelClear && r.outcome == "none";
  r.clearThenFail = GameManager::isLevelClear && r.outcome == "fail";
  for (const char* who : {"Rumo", "Lanko", "Dog", "Villan", "Crocodile", "Snake"})
    if (GameObject* o = s.engine().find(who))
      if (GameObject* marker = o->child(0); marker && marker->activeSelf()) r.hit.push_back(who);
  // The sheep family's cast goes by tag; either death marker counts.
  for (const char* tag : {"Player", "SmallSheep", "Fox", "Lion", "SnowMan", "Plant", "Scrop", "Tiger"})
    if (GameObject* o = s.engine().findWithTag(tag))
      for (size_t k = 0; k < 2; ++k)
        if (GameObject* marker = o->child(k); marker && marker->activeSelf()) {
          r.hit.push_back(tag);
          break;
        }
  RunResult res;
  s.finish(res);
  r.statics = res.statics;
  return r;
}

namespace {

std::string join(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}

}  // namespace

LevelReport verifyLevel(const std::string& pack, int level, const std::string& contentDir) {
  LevelReport rep;
  rep.pack = pack;
  rep.level = level;
  auto t0 = Clock::now();
  std::string err;
  auto content = loadContent(contentDir, err);
  if (!content) {
    rep.error = err;
    return rep;
  }
  {
    RunOptions opt;
    opt.pack = pack;
    opt.level = level;
    Session s;
    if (!s.boot(opt, content, err)) {
      rep.error = err;
      return rep;
    }
    s.frame();
    rep.pins = pinNames(s.engine());
  }
  std::vector<std::string> perm = rep.pins;
  for (bool fast : {false, true}) {
    // Orders that share the prefix after which the level was decided play
    // the same game (runs are deterministic), so each prefix is played once.
    std::set<std::vector<std::string>> decidedPrefixes;
    std::sort(perm.begin(), perm.end());
    do {
      bool covered = false;
      for (size_t k = 1; k <= perm.size() && !covered; ++k)
        covered = decidedPrefixes.count(std::vector<std::string>(perm.begin(), perm.begin() + long(k))) > 0;
      if (covered) continue;
      OrderResult r = playOrder(pack, level, perm, fast, content);
      if (r.outcome != "none" && r.order.size() < perm.size()) decidedPrefixes.insert(r.order);
      rep.results.push_back(std::move(r));
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
  rep.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return rep;
}

LevelSummary summarize(const LevelReport& r) {
  LevelSummary sum;
  std::map<std::string, const OrderResult*> failSets;
  for (auto& o : r.results) {
    sum.dead += o.dead;
    sum.clearUnplayed += o.clearUnplayed;
    sum.clearThenFail += o.clearThenFail;
    if (!sum.firstClearThenFail && o.clearThenFail) sum.firstClearThenFail = &o;
    if (!sum.unended && (o.dead || o.clearUnplayed)) sum.unended = &o;
    if (o.outcome == "clear") {
      ++sum.clear;
      const OrderResult* b = sum.best;
      if (!b || o.order.size() < b->order.size() || (o.order.size() == b->order.size() && o.time < b->time))
        sum.best = &o;
    } else if (o.outcome == "fail") {
      ++sum.fail;
      // A fail trigger: the level's own statics that name the threat (not
      // its pin and base flags, nor the pins' own statics) and who was hit.
      std::vector<std::string> threat;
      for (auto& s : o.statics) {
        auto dot = s.find('.');
        std::string cls = s.substr(0, dot), name = s.substr(dot + 1);
        if (cls != "Lv" + std::to_string(r.level) && cls != "Level" + std::to_string(r.level)) continue;
        if (name.rfind("pin", 0) == 0 || name.find("Base") != std::string::npos) continue;
        threat.push_back(name);
      }
      for (auto& h : o.hit) threat.push_back("hit:" + h);
      failSets.emplace("{" + join(threat, ",") + "}", &o);
    } else {
      ++sum.none;
    }
  }
  sum.fails.assign(failSets.begin(), failSets.end());
  return sum;
}

void printReport(const LevelReport& r, std::ostream& out) {
  out << r.pack << " level " << r.level << ": ";
  if (!r.error.empty()) {
    out << "ERROR " << r.error << "\n";
    return;
  }
  LevelSummary sum = summarize(r);
  const OrderResult* best = sum.best;
  out << "pins " << r.pins.size() << " (" << join(r.pins, " ") << "), orders " << r.results.size() << ", clear "
      << sum.clear << ", fail " << sum.fail << ", neither " << sum.none << ", dead " << sum.dead
      << ", clear flag unplayed " << sum.clearUnplayed << ", cleared then failed " << sum.clearThenFail;
  if (best) out << "; shortest clear: " << join(best->order, " > ") << (best->fast ? " (fast)" : "") << " in " << best->time << " s";
  else out << "; NO CLEARING ORDER";
  if (!sum.fails.empty()) {
    std::vector<std::string> fails;
    for (auto& [key, o] : sum.fails) fails.push_back(key + " after " + join(o->order, " > "));
    out << "; fails: " << join(fails, ", ");
  }
  // An order that leaves the level on screen with no ending: failed with no
  // popup, or cleared with no clear.
  if (const OrderResult* o = sum.unended)
    out << "; " << (o->dead ? "DEAD" : "CLEAR FLAG UNPLAYED") << " after " << join(o->order, " > ")
        << (o->fast ? " (fast)" : "");
  // Not left unended, but a clear the level announced and then lost.
  if (const OrderResult* o = sum.firstClearThenFail)
    out << "; cleared then failed after " << join(o->order, " > ") << (o->fast ? " (fast)" : "");
  out << "; " << int(r.seconds * 1000) << " ms\n";
}

bool writeOrders(const LevelReport& r, const std::string& dir) {
  std::string text;
  for (const OrderResult& o : r.results)
    text += nlohmann::json{{"pack", r.pack}, {"level", r.level}, {"fast", o.fast}, {"order", o.order},
                           {"at", o.at},     {"outcome", o.outcome}, {"time", o.time}}
                .dump() +
            "\n";
  std::string why;
  return writeWholeFile(dir + "/" + r.pack + "-" + std::to_string(r.level) + ".jsonl", text.data(), text.size(), why);
}

namespace {
bool solvable(const LevelReport& r) {
  if (!r.error.empty()) return false;
  return std::any_of(r.results.begin(), r.results.end(), [](auto& o) { return o.outcome == "clear"; });
}
bool endsEveryOrder(const LevelReport& r) {
  return std::none_of(r.results.begin(), r.results.end(), [](auto& o) { return o.dead || o.clearUnplayed; });
}
}  // namespace

std::vector<std::pair<bool, std::string>> runInChildren(size_t n, int width,
                                                        const std::function<std::pair<bool, std::string>(size_t)>& work) {
  struct Child {
    pid_t pid;
    int fd;
    size_t job;
  };
  std::vector<std::pair<bool, std::string>> results(n, {false, ""});
  std::vector<Child> running;
  size_t next = 0;
  width = std::max(1, width);
  while (next < n || !running.empty()) {
    while (next < n && int(running.size()) < width) {
      int fds[2];
      if (pipe(fds) != 0) return results;
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        auto [ok, text] = work(next);
        ssize_t w = write(fds[1], text.data(), text.size());
        (void)w;
        close(fds[1]);
        _exit(ok ? 0 : 1);
      }
      close(fds[1]);
      running.push_back({pid, fds[0], next});
      ++next;
    }
    // Read the oldest first; results keep the job order.
    Child c = running.front();
    running.erase(running.begin());
    std::string text;
    char buf[4096];
    ssize_t got;
    while ((got = read(c.fd, buf, sizeof buf)) > 0) text.append(buf, size_t(got));
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    results[c.job] = {WIFEXITED(status) && WEXITSTATUS(status) == 0, text};
  }
  return results;
}

int runVerify(const VerifyOptions& opt, std::ostream& out) {
  auto t0 = Clock::now();
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return printError(err, 2);
  if (!opt.ordersDir.empty() && !std::filesystem::is_directory(opt.ordersDir))
    return printError("--orders: no folder " + inQuotes(opt.ordersDir), 2);
  std::vector<std::pair<std::string, int>> jobs;
  std::vector<std::string> packs = opt.pack.empty() ? content->packs() : std::vector<std::string>{opt.pack};
  for (auto& p : packs) {
    if (!content->hasPack(p)) return printError("unknown pack " + inQuotes(p), 2);
    for (int i : content->sceneIndices(p)) {
      if (i == 0 || (opt.level >= 0 && i != opt.level)) continue;
      jobs.push_back({p, i});
    }
  }
  if (opt.level >= 0 && jobs.empty()) {
    return printError("no level " + std::to_string(opt.level), 2);
  }
  int width = opt.jobs > 0 ? opt.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  out.flush();
  auto done = runInChildren(jobs.size(), width, [&](size_t i) {
    LevelReport r = verifyLevel(jobs[i].first, jobs[i].second, opt.contentDir);
    std::ostringstream ss;
    printReport(r, ss);
    bool written = opt.ordersDir.empty() || writeOrders(r, opt.ordersDir);
    if (!written) printError("cannot write the orders into " + inQuotes(opt.ordersDir), 1);
    return std::make_pair(written && solvable(r) && endsEveryOrder(r), ss.str());
  });
  std::vector<std::string> lines(jobs.size());
  std::vector<bool> ok(jobs.size(), false);
  for (size_t i = 0; i < jobs.size(); ++i) {
    ok[i] = done[i].first;
    lines[i] = done[i].second.empty()
                   ? jobs[i].first + " level " + std::to_string(jobs[i].second) + ": ERROR crashed\n"
                   : done[i].second;
  }
  int failed = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    out << lines[i];
    if (!ok[i]) ++failed;
  }
  double secs = std::chrono::duration<double>(Clock::now() - t0).count();
  out << jobs.size() << " levels verified, " << failed << " without a clearing order or with an order left unended, in " << int(secs * 10) / 10.0
      << " s\n";
  return failed ? 1 : 0;
}

}  // namespace pf::app
