#include "app/Verify.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace {

// One play of a level as verify plays an order of pulls, step by step: the
// plays of orders that begin alike share that beginning.
class Play {
 public:
  Play(const std::string& pack, int level, bool fast, std::shared_ptr<Content> content) : fast_(fast) {
    r_.fast = fast;
    RunOptions opt;
    opt.pack = pack;
    opt.level = level;
    std::string err;
    if (!s_.boot(opt, content, err)) {
      r_.outcome = "error: " + err;
      failed_ = true;
      return;
    }
    settle(fast ? 0.25 : 0.5);
  }
  bool failed() const { return failed_; }

  // Waits, as a player would, to try the pin at place `i` of an order.
  // False when the level is over first.
  bool ready(size_t i) {
    if (decided()) return false;
    if (i > 0) settle(kLock + 2.0 / 60.0);
    // The tap lock may still be closed by a rule; wait for it like a player.
    waitStart_ = s_.time();
    while (!GameManager::cantap && !decided() && s_.time() - waitStart_ < 3) s_.frame();
    return !(decided() || GameManager::isLevelClear || GameManager::isLevelFailed);
  }

  // Pulls a pin, unless it is gone already.
  void attempt(const std::string& pin) {
    double now = s_.time();
    if (!s_.tap(pin)) return;
    s_.frame();
    // A refused pull is tried again once the tap lock opens, as a player
    // would keep tapping.
    while (!pulled(s_.engine(), pin) && !decided() && s_.time() - waitStart_ < 10) {
      while (!GameManager::cantap && !decided()) s_.frame();
      if (decided() || GameManager::isLevelClear || GameManager::isLevelFailed) break;
      now = s_.time();
      if (!s_.tap(pin)) break;
      s_.frame();
    }
    r_.order.push_back(pin);
    r_.at.push_back(now);
  }

  // Lets the consequences play out: falls, walks, the clear or fail sequence.
  OrderResult finish() {
    if (failed_) return r_;
    double lastPull = s_.time();
    while (!decided() && s_.time() - lastPull < kAfterLast) s_.frame();
    double until = s_.time() + kAfterOutcome;
    while (s_.time() < until - 1e-9 && !decided()) s_.frame();
    r_.outcome = s_.outcome();
    r_.time = s_.time();
    r_.dead = GameManager::isLevelFailed && r_.outcome == "none";
    r_.clearUnplayed = GameManager::isLevelClear && r_.outcome == "none";
    r_.clearThenFail = GameManager::isLevelClear && r_.outcome == "fail";
    for (const char* who : {"Rumo", "Lanko", "Dog", "Villan", "Crocodile", "Snake"})
      if (GameObject* o = s_.engine().find(who))
        if (GameObject* marker = o->child(0); marker && marker->activeSelf()) r_.hit.push_back(who);
    // The sheep family's cast goes by tag; either death marker counts.
    for (const char* tag : {"Player", "SmallSheep", "Fox", "Lion", "SnowMan", "Plant", "Scrop", "Tiger"})
      if (GameObject* o = s_.engine().findWithTag(tag))
        for (size_t k = 0; k < 2; ++k)
          if (GameObject* marker = o->child(k); marker && marker->activeSelf()) {
            r_.hit.push_back(tag);
            break;
          }
    RunResult res;
    s_.finish(res);
    r_.statics = res.statics;
    return r_;
  }

 private:
  Session s_;
  OrderResult r_;
  bool fast_;
  bool failed_ = false;
  double waitStart_ = 0;

  bool decided() const { return s_.outcome() != "none"; }
  void settle(double atLeast) {
    double start = s_.time();
    while (!decided()) {
      double waited = s_.time() - start;
      if (waited >= atLeast - 1e-9 && (fast_ || quiet(s_.engine()) || waited >= kSettleCap)) break;
      s_.frame();
    }
  }
};

}  // namespace

// Plays one order; returns the pins actually pulled before the outcome.
OrderResult playOrder(const std::string& pack, int level, const std::vector<std::string>& order, bool fast,
                      std::shared_ptr<Content> content) {
  Play p(pack, level, fast, std::move(content));
  if (p.failed()) return p.finish();
  for (size_t i = 0; i < order.size() && p.ready(i); ++i) p.attempt(order[i]);
  return p.finish();
}

namespace {

using Json = nlohmann::json;
using Results = std::map<std::vector<std::string>, OrderResult>;

Json toJson(const std::vector<std::string>& key, const OrderResult& r) {
  return {{"key", key},
          {"order", r.order},
          {"at", r.at},
          {"fast", r.fast},
          {"outcome", r.outcome},
          {"time", r.time},
          {"statics", r.statics},
          {"hit", r.hit},
          {"dead", r.dead},
          {"clearUnplayed", r.clearUnplayed},
          {"clearThenFail", r.clearThenFail}};
}

void fromJson(const Json& j, Results& out) {
  OrderResult r;
  j.at("order").get_to(r.order);
  j.at("at").get_to(r.at);
  j.at("fast").get_to(r.fast);
  j.at("outcome").get_to(r.outcome);
  j.at("time").get_to(r.time);
  j.at("statics").get_to(r.statics);
  j.at("hit").get_to(r.hit);
  j.at("dead").get_to(r.dead);
  j.at("clearUnplayed").get_to(r.clearUnplayed);
  j.at("clearThenFail").get_to(r.clearThenFail);
  out[j.at("key").get<std::vector<std::string>>()] = std::move(r);
}

using PlayAlone = std::function<OrderResult(const std::vector<std::string>&)>;

// Every way to go on from `prefix` with the pins of `rest`, each with the
// same result: the level was over before any of them was tried.
void allWays(const std::vector<std::string>& prefix, std::vector<std::string> rest, const OrderResult& r,
             Results& out) {
  std::sort(rest.begin(), rest.end());
  do {
    std::vector<std::string> key = prefix;
    key.insert(key.end(), rest.begin(), rest.end());
    out[std::move(key)] = r;
  } while (std::next_permutation(rest.begin(), rest.end()));
}

void explore(Play& p, std::vector<std::string>& prefix, const std::vector<std::string>& rest, Results& out,
             const PlayAlone& playAlone);

// Plays on with `pin` in a copy of this process (plays are deterministic,
// so the copy is where a fresh play of the same prefix would be) and
// collects what the copy found.
void branch(Play& p, std::vector<std::string>& prefix, const std::string& pin, const std::vector<std::string>& rest,
            Results& out, const PlayAlone& playAlone) {
  // Without a copy, or when it fails, each order of the branch is played from
  // the start (so a crash shows in the level's own results).
  auto aloneFromTheStart = [&] {
    std::vector<std::string> tail = rest;
    std::sort(tail.begin(), tail.end());
    do {
      std::vector<std::string> key = prefix;
      key.push_back(pin);
      key.insert(key.end(), tail.begin(), tail.end());
      out[key] = playAlone(key);
    } while (std::next_permutation(tail.begin(), tail.end()));
  };
  int fds[2];
  pid_t pid = -1;
  if (pipe(fds) == 0) {
    std::fflush(nullptr);
    pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
    }
  }
  if (pid < 0) {
    aloneFromTheStart();
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    Results mine;
    prefix.push_back(pin);
    p.attempt(pin);
    explore(p, prefix, rest, mine, playAlone);
    std::string text;
    for (auto& [key, r] : mine) text += toJson(key, r).dump() + "\n";
    for (size_t done = 0; done < text.size();) {
      ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(3);
      done += size_t(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[65536];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok) {
    try {
      std::istringstream lines(text);
      std::string line;
      while (std::getline(lines, line))
        if (!line.empty()) fromJson(Json::parse(line), out);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!ok) aloneFromTheStart();
}

// `p` has tried the pins of `prefix`; finds the result of every order that
// goes on with the pins of `rest`. The last way on is played in this
// process, the others in copies of it.
void explore(Play& p, std::vector<std::string>& prefix, const std::vector<std::string>& rest, Results& out,
             const PlayAlone& playAlone) {
  if (rest.empty()) {
    out[prefix] = p.finish();
    return;
  }
  if (!p.ready(prefix.size())) {
    allWays(prefix, rest, p.finish(), out);
    return;
  }
  for (size_t k = 0; k < rest.size(); ++k) {
    std::vector<std::string> others = rest;
    others.erase(others.begin() + long(k));
    if (k + 1 < rest.size()) {
      branch(p, prefix, rest[k], others, out, playAlone);
    } else {
      prefix.push_back(rest[k]);
      p.attempt(rest[k]);
      explore(p, prefix, others, out, playAlone);
      prefix.pop_back();
    }
  }
}

// The result of every order of the pins, settled or fast.
Results playAll(const std::string& pack, int level, const std::vector<std::string>& pins, bool fast,
                std::shared_ptr<Content> content) {
  Results out;
  PlayAlone playAlone = [&](const std::vector<std::string>& order) {
    return playOrder(pack, level, order, fast, content);
  };
  Play p(pack, level, fast, content);
  if (p.failed()) {
    allWays({}, pins, p.finish(), out);
    return out;
  }
  std::vector<std::string> prefix;
  std::vector<std::string> rest = pins;
  std::sort(rest.begin(), rest.end());
  explore(p, prefix, rest, out, playAlone);
  return out;
}

}  // namespace

namespace {

std::string join(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}

}  // namespace

LevelReport verifyLevel(const std::string& pack, int level, const std::string& contentDir) {
  std::string err;
  auto content = loadContent(contentDir, err);
  if (!content) {
    LevelReport rep;
    rep.pack = pack;
    rep.level = level;
    rep.error = err;
    return rep;
  }
  return verifyLevel(pack, level, content);
}

LevelReport verifyLevel(const std::string& pack, int level, std::shared_ptr<Content> content) {
  LevelReport rep;
  rep.pack = pack;
  rep.level = level;
  auto t0 = Clock::now();
  std::string err;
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
    Results all = playAll(pack, level, rep.pins, fast, content);
    // Orders that share the prefix after which the level was decided play
    // the same game (runs are deterministic), so each prefix counts once.
    std::set<std::vector<std::string>> decidedPrefixes;
    std::sort(perm.begin(), perm.end());
    do {
      bool covered = false;
      for (size_t k = 1; k <= perm.size() && !covered; ++k)
        covered = decidedPrefixes.count(std::vector<std::string>(perm.begin(), perm.begin() + long(k))) > 0;
      if (covered) continue;
      OrderResult r = all.at(perm);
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
    std::string text;
  };
  std::vector<std::pair<bool, std::string>> results(n, {false, ""});
  std::vector<Child> running;
  size_t next = 0;
  width = std::max(1, width);
  auto reap = [&](Child& c) {
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    results[c.job] = {WIFEXITED(status) && WEXITSTATUS(status) == 0, std::move(c.text)};
  };
  while (next < n || !running.empty()) {
    while (next < n && int(running.size()) < width) {
      int fds[2];
      if (pipe(fds) != 0) break;
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        break;  // a running child's end makes room
      }
      if (pid == 0) {
        close(fds[0]);
        for (Child& c : running) close(c.fd);
        auto [ok, text] = work(next);
        for (size_t done = 0; done < text.size();) {
          ssize_t w = write(fds[1], text.data() + done, text.size() - done);
          if (w <= 0) break;
          done += size_t(w);
        }
        close(fds[1]);
        _exit(ok ? 0 : 1);
      }
      close(fds[1]);
      running.push_back({pid, fds[0], next, {}});
      ++next;
    }
    if (running.empty()) return results;  // no child could be started
    // Whichever child finishes first is read first; results keep the job order.
    std::vector<pollfd> watch;
    for (Child& c : running) watch.push_back({c.fd, POLLIN, 0});
    if (poll(watch.data(), nfds_t(watch.size()), -1) < 0) {
      if (errno == EINTR) continue;
      for (Child& c : running) reap(c);
      return results;
    }
    for (size_t i = running.size(); i-- > 0;) {
      if (!(watch[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t got = read(running[i].fd, buf, sizeof buf);
      if (got > 0) {
        running[i].text.append(buf, size_t(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      reap(running[i]);
      running.erase(running.begin() + long(i));
    }
  }
  return results;
}

// How many orders a level has, as its scene names its pins ("PinParent1"
// and so on), without booting it.
double orderCount(const Content& content, const std::string& pack, int level) {
  const Json* scene = content.sceneJson(pack, level);
  int pins = 0;
  std::function<void(const Json&)> walk = [&](const Json& o) {
    if (!o.is_object()) return;
    if (auto name = o.find("name"); name != o.end() && name->is_string() &&
                                    name->get<std::string>().rfind("PinParent", 0) == 0)
      ++pins;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
      for (const Json& ch : *c) walk(ch);
  };
  if (scene && scene->contains("objects") && (*scene)["objects"].is_array())
    for (const Json& o : (*scene)["objects"]) walk(o);
  double orders = 1;
  for (int i = 2; i <= pins; ++i) orders *= i;
  return orders;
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
  // Validated once here, so that every level's process starts with it.
  for (auto& p : packs) {
    try {
      content->validatePack(p);
    } catch (const ContentError& e) {
      out << "pinfold: " << e.what() << "\n";
      return 2;
    }
  }
  // The levels with the most orders go first, so that no long one is left
  // running alone at the end.
  std::vector<size_t> byCost(jobs.size());
  std::vector<double> cost(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    byCost[i] = i;
    cost[i] = orderCount(*content, jobs[i].first, jobs[i].second);
  }
  std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
  out.flush();
  auto started = runInChildren(jobs.size(), width, [&](size_t k) {
    size_t i = byCost[k];
    LevelReport r = verifyLevel(jobs[i].first, jobs[i].second, content);
    std::ostringstream ss;
    printReport(r, ss);
    bool written = opt.ordersDir.empty() || writeOrders(r, opt.ordersDir);
    if (!written) printError("cannot write the orders into " + inQuotes(opt.ordersDir), 1);
    return std::make_pair(written && solvable(r) && endsEveryOrder(r), ss.str());
  });
  std::vector<std::pair<bool, std::string>> done(jobs.size());
  for (size_t k = 0; k < jobs.size(); ++k) done[byCost[k]] = std::move(started[k]);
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
