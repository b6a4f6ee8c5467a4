#pragma once
// Reading traces in tests.
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"

namespace pf::test {

using nlohmann::json;

struct Traced {
  app::RunResult result;
  std::vector<json> events;
  std::string text;

  std::vector<json> all(const std::string& ev) const {
    std::vector<json> out;
    for (auto& e : events)
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }
  // The first event of that kind whose fields include all of `match`.
  const json* first(const std::string& ev, const json& match = json::object()) const {
    for (auto& e : events) {
      if (e["ev"] != ev) continue;
      bool ok = true;
      for (auto& [k, v] : match.items())
        if (!e.contains(k) || e[k] != v) ok = false;
      if (ok) return &e;
    }
    return nullptr;
  }
  int count(const std::string& ev, const json& match = json::object()) const {
    int n = 0;
    for (auto& e : events) {
      if (e["ev"] != ev) continue;
      bool ok = true;
      for (auto& [k, v] : match.items())
        if (!e.contains(k) || e[k] != v) ok = false;
      n += ok;
    }
    return n;
  }
};

// Fills `events` from the trace text, one JSON object per line.
inline void parseEvents(Traced& t) {
  std::istringstream in(t.text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) t.events.push_back(json::parse(line));
}

// Runs with the trace captured; `content` saves loading it again.
inline Traced traced(app::RunOptions opt, std::shared_ptr<Content> content = nullptr) {
  std::ostringstream out;
  opt.trace = &out;
  Traced t;
  t.result = app::runLevel(opt, std::move(content));
  t.text = out.str();
  parseEvents(t);
  return t;
}

inline app::RunOptions level(const std::string& pack, int n, double seconds,
                             std::vector<app::TapSpec> taps = {}) {
  app::RunOptions o;
  o.pack = pack;
  o.level = n;
  o.seconds = seconds;
  o.taps = std::move(taps);
  return o;
}

// The content built into the binary, loaded once per test program.
inline std::shared_ptr<Content> builtInContent() {
  static std::shared_ptr<Content> c = [] {
    std::string err;
    auto loaded = app::loadContent("", err);
    EXPECT_TRUE(loaded) << err;
    return loaded;
  }();
  return c;
}

// A hero level as if the player had come to it: its clear stores the next one.
inline app::RunOptions heroLevel(int n, double seconds, std::vector<app::TapSpec> taps = {}) {
  app::RunOptions opt = level("heroes", n, seconds, std::move(taps));
  opt.prefs = {{"ABC", "1"}, {"LevelNo", std::to_string(n)}};
  return opt;
}

// The characters whose hit marker was shown, in the order they were hit.
inline std::vector<std::string> hitMarkers(const Traced& t) {
  std::vector<std::string> out;
  for (auto& e : t.all("show")) {
    std::string path = e["object"];
    auto slash = path.find("/HitMarker");
    if (slash != std::string::npos && slash + 10 == path.size()) out.push_back(path.substr(0, slash));
  }
  return out;
}

// The level statics of one class that are true at the end, without the pin
// flags: what names the threat and where the heroes came to rest.
inline std::set<std::string> threatStatics(const Traced& t, int level) {
  std::set<std::string> out;
  const std::string cls = "Lv" + std::to_string(level) + ".";
  for (auto& s : t.result.statics)
    if (s.rfind(cls, 0) == 0 && s.compare(cls.size(), 3, "pin") != 0) out.insert(s.substr(cls.size()));
  return out;
}

inline double timeOf(const json* e) { return e ? e->at("t").get<double>() : -1; }

// A level played frame by frame, its trace kept: for the cases that look at
// the scene between frames or set it up by hand.
struct SteppedPlay {
  app::Session s;
  std::ostringstream out;
  Traced t;
  bool ok = false;

  explicit SteppedPlay(app::RunOptions opt) {
    opt.trace = &out;
    std::string err;
    ok = s.boot(opt, builtInContent(), err);
    EXPECT_TRUE(ok) << err;
    if (ok) s.frame();
  }
  GameObject* find(const std::string& n) { return s.engine().find(n); }
  void until(double time) {
    while (s.time() < time - 1e-9) s.frame();
  }
  // Frames until `done` holds or the clock reaches `limit`; whether it holds.
  template <class F>
  bool runUntil(F done, double limit) {
    while (!done() && s.time() < limit) s.frame();
    return done();
  }
  // Frames until `done` holds, for at most `seconds` more; whether it holds.
  template <class F>
  bool within(F done, double seconds) {
    return runUntil(done, s.time() + seconds);
  }
  // A walker that has reached its target's x is seen to arrive by the
  // script in the next frame: frames to that frame.
  template <class F>
  bool untilArrived(F reached, double seconds) {
    if (!within(reached, seconds)) return false;
    s.frame();
    return true;
  }
  // Pulls at `time` (one frame later the pull has run).
  void pull(int pin, double time) {
    until(time);
    ASSERT_TRUE(s.tap("PinParent" + std::to_string(pin)));
    s.frame();
  }
  // Pulls now, at a moment the scene decides (the tap lock just opened, a
  // walker just arrived); the pull runs in the next frame.
  void tap(int pin) { EXPECT_TRUE(s.tap("PinParent" + std::to_string(pin))) << "no PinParent" << pin; }
  void frame() { s.frame(); }
  double time() const { return s.time(); }
  Engine& eng() { return s.engine(); }
  float x(const std::string& n) {
    GameObject* o = find(n);
    return o ? o->position().x : NAN;
  }
  Traced& finish() {
    app::RunResult res;
    s.finish(res);
    t.result = res;
    t.text = out.str();
    parseEvents(t);
    return t;
  }
};

}  // namespace pf::test
