#pragma once
// A copy of the game's content in which the given build indices hold bare
// level frames, so a test can move through levels (and reach the last one)
// whatever level scenes exist. Made once per test program, removed at its end.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Runner.h"
#include "engine/Content.h"

namespace pf::test {

// Removed when it goes out of scope.
struct TempDir {
  std::filesystem::path path;
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

inline std::filesystem::path makeFrameContent(const std::string& tag, const std::set<int>& frameLevels) {
  namespace fs = std::filesystem;
  using nlohmann::json;
  fs::path d = fs::temp_directory_path() / ("pinfold-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", d, fs::copy_options::recursive);
  for (auto& e : fs::recursive_directory_iterator(d / "heroes")) {
    if (e.path().extension() != ".json") continue;
    json j = json::parse(std::ifstream(e.path()));
    if (j.value("kind", "") == "scene" && frameLevels.count(j.value("index", -1))) fs::remove(e.path());
  }
  for (int i : frameLevels) {
    json scene = {{"kind", "scene"},
                  {"index", i},
                  {"name", "Frame" + std::to_string(i)},
                  {"objects", json::array({{{"prefab", "LevelFrame"}}})}};
    std::ofstream(d / "heroes" / "scenes" / (tag + "_frame" + std::to_string(i) + ".json")) << scene.dump(1);
  }
  return d;
}

inline std::shared_ptr<Content> loadFrameContent(const std::filesystem::path& dir) {
  std::string err;
  auto loaded = app::loadContent(dir.string(), err);
  EXPECT_TRUE(loaded) << err;
  return loaded;
}

}  // namespace pf::test
