#pragma once
// A small level built for one test: the common content plus one scene at
// the build index whose rules are under test, run through the real engine
// and frame loop, with its trace kept for reading.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

namespace mech {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The walls, ground and game frame every fixture stands in.
inline Json frame() {
  return Json::array({
      {{"prefab", "LevelFrame"}},
      {{"name", "Ground"}, {"pos", {0, -3.6, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"size", {5.63, 1.2}}}}}},
      {{"name", "WallLeft"}, {"pos", {-2.62, 0.2, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"size", {0.38, 8}}}}}},
      {{"name", "WallRight"}, {"pos", {2.62, 0.2, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"size", {0.38, 8}}}}}},
      {{"name", "LavaParent"}},
      {{"name", "WaterParent"}},
      {{"name", "StoneParent"}},
  });
}

inline Json object(const std::string& name, std::vector<float> pos, Json components = Json::array(),
                   const std::string& tag = "") {
  Json o = {{"name", name}, {"pos", pos}, {"components", components}};
  if (!tag.empty()) o["tag"] = tag;
  return o;
}

inline Json prefab(const std::string& prefab, const std::string& name, std::vector<float> pos) {
  return {{"prefab", prefab}, {"name", name}, {"pos", pos}};
}

inline Json pile(const std::string& name, const std::string& prefab, std::vector<float> centre,
                 std::vector<float> size, int count, const std::string& parent) {
  return object(name, centre,
                {{{"type", "ParticlePile"}, {"prefab", prefab}, {"size", size}, {"count", count}, {"parent", parent}}});
}

// A pin that holds back what stands on its side of it, pulled by tapping it.
inline Json pin(const std::string& name, std::vector<float> pos, float rot, float length) {
  return {{"prefab", "Pin"}, {"name", name}, {"pos", pos}, {"rot", rot},
          {"components", {{{"type", "TapPin"}, {"Speed", 3.2}}, {{"type", "PinShape"}, {"length", length}}}}};
}

// True when some object of the scene carries a component of that type.
inline bool hasComponent(const Json& objects, const std::string& type) {
  for (auto& o : objects) {
    for (auto& c : o.value("components", Json::array()))
      if (c.value("type", "") == type) return true;
    if (hasComponent(o.value("children", Json::array()), type)) return true;
  }
  return false;
}

class Level {
 public:
  // The pins, lava and collider scripts ask the level script for its rules.
  // Where a test places no script of its own, the fixture adds the level's
  // on a switched-off object: its rules hold, its every-frame story does not
  // run, so what the test sees is the mechanic's own doing.
  // `withScript` false leaves the scene without it.
  Level(int index, Json objects, const std::string& pack = "heroes", bool withScript = true) {
    const std::string script = "Lv" + std::to_string(index);
    if (withScript && pack == "heroes" && index >= 1 && index <= 30 && !hasComponent(objects, script))
      objects.push_back({{"name", "LevelRules"}, {"active", false}, {"components", {{{"type", script}}}}});
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() /
           ("pinfold-mech-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / pack / "scenes");
    fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content" / "common", dir_ / "common", fs::copy_options::recursive);
    Json scene = {{"kind", "scene"}, {"index", index}, {"name", "Fixture"}, {"objects", objects}};
    std::ofstream(dir_ / pack / "scenes" / "fixture.json") << scene.dump(1);
    pf::app::RunOptions opt;
    opt.pack = pack;
    opt.level = index;
    opt.trace = &trace_;
    std::string error;
    auto content = pf::app::loadContent(dir_.string(), error);
    ok_ = content && session_.boot(opt, content, error);
    error_ = error;
  }
  ~Level() {
    pf::app::RunResult r;
    if (ok_) session_.finish(r);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  pf::Engine& engine() { return session_.engine(); }
  pf::GameObject* find(const std::string& name) { return engine().find(name); }
  void tap(const std::string& name) { ASSERT_TRUE(session_.tap(name)) << "no object " << name; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session_.frame();
  }
  void run(double seconds) {
    double end = session_.time() + seconds;
    while (session_.time() < end - 1e-9) session_.frame();
  }
  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool runUntil(double seconds, F done) {
    double end = session_.time() + seconds;
    while (session_.time() < end - 1e-9) {
      session_.frame();
      if (done()) return true;
    }
    return false;
  }
  double time() const { return session_.time(); }
  const std::string& outcome() const { return session_.outcome(); }

  // Trace lines of one kind, with an optional field that must match.
  std::vector<Json> events(const std::string& ev, const std::string& key = "", const std::string& value = "") const {
    std::vector<Json> out;
    std::istringstream in(trace_.str());
    std::string line;
    while (std::getline(in, line)) {
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded() || j.value("ev", "") != ev) continue;
      if (!key.empty() && (!j.contains(key) || j[key] != value)) continue;
      out.push_back(j);
    }
    return out;
  }
  size_t sounds(const std::string& method) const { return events("sound", "method", method).size(); }

  size_t childCount(const std::string& parent) {
    pf::GameObject* p = find(parent);
    return p ? p->childCount() : 0;
  }

 private:
  fs::path dir_;
  std::ostringstream trace_;
  pf::app::Session session_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace mech
