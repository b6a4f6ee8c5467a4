#include "app/Verify.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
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
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool quiet(Engine& e) { return e.physics().maxSpeed() < kQuietSpeed; }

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
    double waitStart = s_.time();
    while (!GameManager::cantap && !decided() && s_.time() - waitStart < 3) s_.frame();
    return !(decided() || GameManager::isLevelClear || GameManager::isLevelFailed);
  }

  // Pulls a pin, unless it is gone already.
  void attempt(const std::string& pin) {
    const double now = s_.time();
    if (!s_.tap(pin)) return;
    r_.order.push_back(pin);
    r_.at.push_back(now);
    s_.frame();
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
    r_.clearFlag = GameManager::isLevelClear;
    r_.failedFlag = GameManager::isLevelFailed;
    for (const char* who : {"Rumo", "Lanko", "Dog", "Villan", "Crocodile", "Snake"})
      if (GameObject* o = s_.engine().find(who))
        if (GameObject* marker = o->child(0); marker && marker->activeSelf()) r_.hit.push_back(who);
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
  return {{"key", key},          {"order", r.order},   {"at", r.at},           {"fast", r.fast},
          {"outcome", r.outcome}, {"time", r.time},    {"statics", r.statics}, {"hit", r.hit},
          {"clearFlag", r.clearFlag}, {"failedFlag", r.failedFlag}};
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
  j.at("clearFlag").get_to(r.clearFlag);
  j.at("failedFlag").get_to(r.failedFlag);
  out[j.at("key").get<std::vector<std::string>>()] = std::move(r);
}

// Every way to go on from `prefix` with the pins of `rest`, each with the
// same result: the level was over before any of them was tried.
void allWays(std::vector<std::string>& prefix, std::vector<std::string> rest, const OrderResult& r, Results& out) {
  std::sort(rest.begin(), rest.end());
  do {
    std::vector<std::string> key = prefix;
    key.insert(key.end(), rest.begin(), rest.end());
    out[std::move(key)] = r;
  } while (std::next_permutation(rest.begin(), rest.end()));
}

void explore(Play& p, std::vector<std::string>& prefix, const std::vector<std::string>& rest, Results& out,
             const std::function<OrderResult(const std::vector<std::string>&)>& playAlone);

// Plays on with `pin` in a copy of this process (plays are deterministic,
// so the copy is where a fresh play of the same prefix would be) and
// collects what the copy found.
void branch(Play& p, std::vector<std::string>& prefix, const std::string& pin, const std::vector<std::string>& rest,
            Results& out, const std::function<OrderResult(const std::vector<std::string>&)>& playAlone) {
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
             const std::function<OrderResult(const std::vector<std::string>&)>& playAlone) {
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
  auto playAlone = [&](const std::vector<std::string>& order) { return playOrder(pack, level, order, fast, content); };
  Play p(pack, level, fast, content);
  if (p.failed()) {
    std::vector<std::string> none;
    allWays(none, pins, p.finish(), out);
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

void printReport(const LevelReport& r, std::ostream& out) {
  out << r.pack << " level " << r.level << ": ";
  if (!r.error.empty()) {
    out << "ERROR " << r.error << "\n";
    return;
  }
  int clear = 0, fail = 0, none = 0;
  const OrderResult* best = nullptr;
  // A fail trigger: the level's own statics that name the threat (not its
  // pin and base flags, nor the pins' own statics) and who was hit, with the
  // first order that reached it.
  std::map<std::string, const OrderResult*> failSets;
  for (auto& o : r.results) {
    if (o.outcome == "clear") {
      ++clear;
      if (!best || o.order.size() < best->order.size() || (o.order.size() == best->order.size() && o.time < best->time))
        best = &o;
    } else if (o.outcome == "fail") {
      ++fail;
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
      ++none;
    }
  }
  out << "pins " << r.pins.size() << " (" << join(r.pins, " ") << "), orders " << r.results.size() << ", clear "
      << clear << ", fail " << fail << ", neither " << none;
  if (best) out << "; shortest clear: " << join(best->order, " > ") << (best->fast ? " (fast)" : "") << " in " << best->time << " s";
  else out << "; NO CLEARING ORDER";
  if (!failSets.empty()) {
    std::vector<std::string> fails;
    for (auto& [key, o] : failSets) fails.push_back(key + " after " + join(o->order, " > "));
    out << "; fails: " << join(fails, ", ");
  }
  out << "; " << int(r.seconds * 1000) << " ms\n";
}

namespace {
bool solvable(const LevelReport& r) {
  if (!r.error.empty()) return false;
  return std::any_of(r.results.begin(), r.results.end(), [](auto& o) { return o.outcome == "clear"; });
}
// How many orders a level has, as its scene names its pins ("PinParent1"
// and so on), without booting it.
double orderCount(const Content& content, const std::string& pack, int level) {
  const Json* scene = content.sceneJson(pack, level);
  int pins = 0;
  std::function<void(const Json&)> walk = [&](const Json& o) {
    if (!o.is_object()) return;
    if (auto n = o.find("name"); n != o.end() && n->is_string() && n->get<std::string>().rfind("PinParent", 0) == 0) ++pins;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
      for (const Json& ch : *c) walk(ch);
  };
  if (scene && scene->contains("objects") && (*scene)["objects"].is_array())
    for (const Json& o : (*scene)["objects"]) walk(o);
  double orders = 1;
  for (int i = 2; i <= pins; ++i) orders *= i;
  return orders;
}

}  // namespace

int runVerify(const VerifyOptions& opt, std::ostream& out) {
  auto t0 = Clock::now();
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) {
    out << "pinfold: " << err << "\n";
    return 2;
  }
  std::vector<std::pair<std::string, int>> jobs;
  std::vector<std::string> packs = opt.pack.empty() ? content->packs() : std::vector<std::string>{opt.pack};
  for (auto& p : packs) {
    if (!content->hasPack(p)) {
      out << "pinfold: unknown pack \"" << p << "\"\n";
      return 2;
    }
    for (int i : content->sceneIndices(p)) {
      if (i == 0 || (opt.level >= 0 && i != opt.level)) continue;
      jobs.push_back({p, i});
    }
  }
  if (opt.level >= 0 && jobs.empty()) {
    out << "pinfold: no level " << opt.level << "\n";
    return 2;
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
  for (size_t i = 0; i < jobs.size(); ++i) byCost[i] = i;
  std::vector<double> cost(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) cost[i] = orderCount(*content, jobs[i].first, jobs[i].second);
  std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
  // Each level runs in a process of its own: the game's flags are process-wide.
  struct Child {
    pid_t pid;
    int fd;
    size_t job;
    std::string text;
  };
  std::vector<std::string> lines(jobs.size());
  std::vector<bool> ok(jobs.size(), false);
  std::vector<Child> running;
  size_t next = 0;
  auto finish = [&](Child& c) {
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    ok[c.job] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (c.text.empty())
      c.text = jobs[c.job].first + " level " + std::to_string(jobs[c.job].second) + ": ERROR crashed\n";
    lines[c.job] = std::move(c.text);
  };
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && int(running.size()) < width) {
      const size_t job = byCost[next];
      int fds[2];
      if (pipe(fds) != 0) return 2;
      out.flush();
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        if (running.empty()) return 2;
        break;  // wait for a running level to finish
      }
      if (pid == 0) {
        close(fds[0]);
        for (Child& c : running) close(c.fd);
        LevelReport r = verifyLevel(jobs[job].first, jobs[job].second, content);
        std::ostringstream ss;
        printReport(r, ss);
        std::string s = ss.str();
        ssize_t w = write(fds[1], s.data(), s.size());
        (void)w;
        close(fds[1]);
        _exit(solvable(r) ? 0 : 1);
      }
      close(fds[1]);
      running.push_back({pid, fds[0], job, {}});
      ++next;
    }
    // Whichever level finishes first is read first; output keeps the level order.
    std::vector<pollfd> watch;
    for (Child& c : running) watch.push_back({c.fd, POLLIN, 0});
    if (poll(watch.data(), nfds_t(watch.size()), -1) < 0) {
      if (errno == EINTR) continue;
      return 2;
    }
    for (size_t i = running.size(); i-- > 0;) {
      if (!(watch[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t n = read(running[i].fd, buf, sizeof buf);
      if (n > 0) {
        running[i].text.append(buf, size_t(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      finish(running[i]);
      running.erase(running.begin() + long(i));
    }
  }
  int failed = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    out << lines[i];
    if (!ok[i]) ++failed;
  }
  double secs = std::chrono::duration<double>(Clock::now() - t0).count();
  out << jobs.size() << " levels verified, " << failed << " without a clearing order, in " << int(secs * 10) / 10.0
      << " s\n";
  return failed ? 1 : 0;
}

}  // namespace pf::app
