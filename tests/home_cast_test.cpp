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
    if (b.contains("rig") && !b["rig"].get<std::string>().empty()) d.rigs.insert(b["rig"]);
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

// A home screen that offers a choice of family shows each family in the
// choice's own badges, where the standing cast would be: the cast steps
// aside for it, and comes back on a home without it.
TEST(HomeCast, GivesWayToAFamilyChoice) {
  fs::path dir = withSheepPack();
  fs::path home = dir / "common" / "scenes" / "home.json";
  json scene;
  std::ifstream(home) >> scene;
  scene["objects"].push_back({{"name", "FamilyChooser"},
                              {"components", json::array({{{"type", "Canvas"}, {"sortOrder", 1}}})}});
  std::ofstream(home) << scene.dump(1);
  for (const char* pack : {"heroes", "sheep"}) {
    HomeDrawn d = drawnOnHome(pack, dir);
    for (const std::string& p : d.paths)
      EXPECT_FALSE(p.rfind("HeroesCast/", 0) == 0 || p.rfind("SheepCast/", 0) == 0) << p << " stands on " << pack;
  }
  scene["objects"].erase(scene["objects"].size() - 1);
  std::ofstream(home) << scene.dump(1);
  size_t cast = 0;
  for (const std::string& p : drawnOnHome("heroes", dir).paths) cast += p.rfind("HeroesCast/", 0) == 0;
  fs::remove_all(dir);
  EXPECT_GT(cast, 0u) << "the cast stayed away without a family choice";
}

}  // namespace
}  // namespace pf
