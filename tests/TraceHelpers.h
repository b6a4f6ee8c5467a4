#pragma once
// Reading traces in tests.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"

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

inline Traced traced(app::RunOptions opt) {
  std::ostringstream out;
  opt.trace = &out;
  Traced t;
  t.result = app::runLevel(opt);
  t.text = out.str();
  std::istringstream in(t.text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) t.events.push_back(json::parse(line));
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

}  // namespace pf::test
