#pragma once
// What the sheep level tables read from a play: the level as a player comes
// to it, the death markers shown, the level's own statics and the pulls taken.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "TraceHelpers.h"

namespace pf::test {

// A sheep level as if the player had come to it: its clear stores the next one.
inline app::RunOptions sheepLevel(int n, double seconds, std::vector<app::TapSpec> taps = {}) {
  app::RunOptions opt = level("sheep", n, seconds, std::move(taps));
  opt.prefs = {{"ABC", "1"}, {"LevelNo", std::to_string(n)}};
  return opt;
}

// The characters whose first or second death marker was shown.
inline std::set<std::string> marked(const Traced& t) {
  std::set<std::string> out;
  for (auto& e : t.all("show")) {
    std::string path = e["object"];
    for (const char* m : {"/HitBurst", "/Soul"}) {
      auto at = path.find(m);
      if (at != std::string::npos && at + std::strlen(m) == path.size() && path.find('/') == at)
        out.insert(path.substr(0, at));
    }
  }
  return out;
}

// The level's own statics true at the end, without its pin flags.
inline std::set<std::string> levelStatics(const Traced& t, int n) {
  std::set<std::string> out;
  const std::string cls = "Level" + std::to_string(n) + ".";
  for (auto& s : t.result.statics)
    if (s.rfind(cls, 0) == 0) {
      std::string name = s.substr(cls.size());
      if (name.rfind("pin", 0) != 0 && name.rfind("Pin", 0) != 0) out.insert(name);
    }
  return out;
}

// Whether a pull at this time was taken (a refused tap plays no pull sound).
inline bool pulledAt(const Traced& t, double at) {
  for (auto& e : t.all("sound"))
    if (e["method"] == "OnPullpin" && std::abs(e["t"].get<double>() - at) < 0.02) return true;
  return false;
}

}  // namespace pf::test
