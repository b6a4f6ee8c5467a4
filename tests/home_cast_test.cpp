// The home screen draws the cast of the family being played: one home scene
// serves both packs, and each pack sees its own characters on it, never the
// other family's. Measured through the drawn rectangles, as `shot --boxes`.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Platform.h"
#include "app/Runner.h"
#include "engine/Content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace pf {
namespace {

// The shipped content, with a sheep level borrowed from the heroes so that
// the sheep pack exists however far its own levels have come.
fs::path withSheepPack() {
  fs::path dir = fs::temp_directory_path() / ("pinfold-homecast-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  fs::create_directories(dir / "sheep" / "scenes");
  if (!fs::exists(dir / "sheep" / "scenes" / "level01.json"))
    fs::copy_file(dir / "heroes" / "scenes" / "level01.json", dir / "sheep" / "scenes" / "level01.json");
  return dir;
}

// The drawn objects of the home screen after half a second: the path of each
// box, and the rigs drawn.
struct HomeDrawn {
  std::set<std::string> rigs, paths;
};

HomeDrawn drawnOnHome(const std::string& pack, const fs::path& contentDir) {
  std::string err;
  auto content = app::loadContent(contentDir.string(), err);
  EXPECT_TRUE(content) << err;
  if (!content) return {};
  app::RunOptions opt;
  opt.pack = pack;
  opt.level = 0;
  app::Session s;
  EXPECT_TRUE(s.boot(opt, content, err)) << err;
  for (int i = 0; i < 30; ++i) s.frame();
  json boxes = app::frameBoxes(540, 960, err);
  HomeDrawn d;
  for (auto& b : boxes["boxes"]) {
    d.paths.insert(b["path"].get<std::string>());
    // The family standing in the world; the family choice's portraits of
    // both families are on the canvas.
    if (!b["ui"] && b.contains("rig") && !b["rig"].get<std::string>().empty()) d.rigs.insert(b["rig"]);
  }
  return d;
}

std::set<std::string> rigsOnHome(const std::string& pack, const fs::path& contentDir) {
  return drawnOnHome(pack, contentDir).rigs;
}

TEST(HomeCast, EachPackSeesItsOwnFamily) {
  fs::path dir = withSheepPack();
  std::set<std::string> heroes = rigsOnHome("heroes", dir), sheep = rigsOnHome("sheep", dir);
  fs::remove_all(dir);
  for (const char* r : {"Rumo", "Lanko"}) EXPECT_TRUE(heroes.count(r)) << r << " is missing from the heroes' home";
  for (const char* r : {"Sheep", "Lamb"}) EXPECT_TRUE(sheep.count(r)) << r << " is missing from the sheep's home";
  for (const std::string& r : heroes) EXPECT_FALSE(sheep.count(r)) << r << " is on both homes";
}

}  // namespace
}  // namespace pf
