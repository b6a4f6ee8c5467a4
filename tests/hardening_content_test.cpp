// Content from a folder is input the game did not write. Whatever it holds,
// a run ends with one line naming the problem and status 2: never an abort
// inside Box2D, an uncaught exception, a stack overflow, an exhausted
// machine, or a file written outside the folder it was asked to write into.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "engine/Registry.h"

using nlohmann::json;
using namespace pf::test;

namespace {

// A copy of the game's content in a scratch folder, to spoil one part of.
struct ContentCopy {
  // Must stay declared before root: members are initialised in this order, and root asks tmp for
  // its path.
  Scratch tmp;
  std::string root = tmp.file("content");
  ContentCopy() {
    // The whole tree is copied so that each case can spoil its own content and leave the source
    // folder as it was.
    fs::copy(std::string(PINFOLD_SOURCE_DIR) + "/content", root, fs::copy_options::recursive);
    // The unprivileged runs must be able to read it.
    for (auto& e : fs::recursive_directory_iterator(root))
      fs::permissions(e.path(), fs::perms::others_read | (e.is_directory() ? fs::perms::others_exec : fs::perms::none),
                      fs::perm_options::add);
    // The iterator above visits what lies inside root but not root itself, so the top folder needs
    // its own step. Without it another user could not enter the tree, however open the files below
    // are. Adding the bits leaves the owner's own rights in place.
    fs::permissions(root, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  std::string path(const std::string& rel) const { return root + "/" + rel; }
  json read(const std::string& rel) const { return json::parse(slurp(path(rel))); }
  void write(const std::string& rel, const json& j) const { spill(path(rel), j.dump(1)); }
  // Reads the file, lets fn change the parsed value in place and writes it back. The file has to
  // be valid JSON before and stays so after; cases that need broken or oversized files write them
  // with spill instead.
  void edit(const std::string& rel, const std::function<void(json&)>& fn) const {
    json j = read(rel);
    fn(j);
    write(rel, j);
  }
  // Adds a root object to level 1's scene.
  void addToLevel1(const json& object) const {
    edit("heroes/scenes/level01.json", [&](json& s) { s["objects"].push_back(object); });
  }
};

// Builds an object with one component to be refused. The keys in extra are laid over the defaults
// last, so they can add a field, as the scale of 0 does, or replace one, as the name with a line
// break replaces Probe.
json probe(const json& component, const json& extra = json::object()) {
  json o = {{"name", "Probe"}, {"pos", {0, 3}}, {"components", json::array({component})}};
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

// Half a second is enough here, as spoiled content has to be refused at loading. The cases that do
// load keep their play short.
Ran playLevel1(const std::string& contentDir, const RunHow& how = {}) {
  return runPinfold({"run", "--pack", "heroes", "--level", "1", "--seconds", "0.5", "--content", contentDir}, how);
}

// One line on standard error, status 2, and every fragment in that line.
void expectLoadError(const Ran& r, const std::vector<std::string>& fragments) {
  EXPECT_FALSE(r.timedOut);
  // A signal here would mean the program was killed, for example by an abort, instead of reporting
  // the problem and leaving by itself.
  EXPECT_EQ(r.signal, 0) << r.err;
  EXPECT_EQ(r.status, 2) << r.err;
  auto lines = r.errLines();
  // Has to be an ASSERT, since lines[0] is read next and does not exist when nothing was printed.
  // It leaves only this helper; the caller's loop goes on to its next case.
  ASSERT_EQ(lines.size(), 1u) << r.err;
  for (auto& f : fragments) EXPECT_NE(lines[0].find(f), std::string::npos) << "wanted \"" << f << "\" in: " << lines[0];
}

// One case of spoiled content: make damages a fresh copy, and every entry of fragments must then
// appear in the single error line.
struct Spoil {
  const char* name;
  std::function<void(const ContentCopy&)> make;
  std::vector<std::string> fragments;
};

}  // namespace

TEST(HardContent, EverySpoiledFileIsOneLoadErrorNamingFileObjectAndField) {
  const std::string level = "heroes/scenes/level01.json";
  // The lambdas below capture nothing and therefore spell this path out; the variable serves the
  // expected fragments.
  const std::vector<Spoil> cases = {
      // Shapes Box2D cannot take.
      {"a box of no size", [](auto& c) { c.addToLevel1(probe({{"type", "BoxCollider2D"}, {"size", {0, 0}}})); },
       {level, "Probe", "BoxCollider2D.size"}},
      {"a box of negative width", [](auto& c) { c.addToLevel1(probe({{"type", "BoxCollider2D"}, {"size", {-1, 1}}})); },
       {level, "Probe", "BoxCollider2D.size"}},
      {"a box of -9.2e18", [](auto& c) { c.addToLevel1(probe({{"type", "BoxCollider2D"}, {"size", {-9.2e18, 1}}})); },
       {level, "Probe", "BoxCollider2D.size"}},
      {"a box scaled to nothing",
       [](auto& c) { c.addToLevel1(probe({{"type", "BoxCollider2D"}, {"size", {1, 1}}}, {{"scale", 0}})); },
       {level, "Probe", "BoxCollider2D.size"}},
      {"a circle of radius 0", [](auto& c) { c.addToLevel1(probe({{"type", "CircleCollider2D"}, {"radius", 0}})); },
       {level, "Probe", "CircleCollider2D.radius"}},
      {"a circle of negative radius",
       [](auto& c) { c.addToLevel1(probe({{"type", "CircleCollider2D"}, {"radius", -0.1}})); },
       {level, "Probe", "CircleCollider2D.radius"}},
      {"a polygon of points in a line",
       [](auto& c) { c.addToLevel1(probe({{"type", "PolygonCollider2D"}, {"points", {0, 0, 1, 0, 2, 0}}})); },
       {level, "Probe", "PolygonCollider2D.points"}},
      {"an edge of no length",
       [](auto& c) { c.addToLevel1(probe({{"type", "EdgeCollider2D"}, {"points", {0, 0, 0, 0}}})); },
       {level, "Probe", "EdgeCollider2D.points"}},
      {"a negative damping",
       [](auto& c) { c.addToLevel1(probe({{"type", "RigidBody2D"}, {"linearDamping", -1}})); },
       {level, "Probe", "RigidBody2D.linearDamping"}},
      // Values of the wrong type.
      {"a scene name that is a number", [](auto& c) { c.edit("heroes/scenes/level01.json", [](json& s) { s["name"] = 5; }); },
       {level, "name"}},
      {"a gravity of one number", [](auto& c) { c.edit("heroes/scenes/level01.json", [](json& s) { s["gravity"] = {1}; }); },
       {level, "gravity"}},
      {"a position of texts", [](auto& c) { c.addToLevel1({{"name", "Probe"}, {"pos", {"a", 1}}}); }, {level, "Probe", "pos"}},
      {"a whole number past 32 bits",
       [](auto& c) { c.addToLevel1(probe({{"type", "ParticleEmitter"}, {"maxParticles", 10000000000LL}})); },
       {level, "Probe", "ParticleEmitter.maxParticles"}},
      {"a rig key with null for a number",
       [](auto& c) {
         // Finds the first bone with rotation keys and sets the second number of its first key to
         // null. The return ends the inner function at once, so just one value is spoiled, and
         // edit then writes the file. If no clip had a rot track, nothing would change and the
         // case would fail for want of an error.
         c.edit("common/rigs/rumo.json", [](json& r) {
           for (auto& [name, clip] : r["clips"].items())
             for (auto& [bone, anim] : clip["bones"].items())
               if (anim.contains("rot")) {
                 anim["rot"][0][1] = nullptr;
                 return;
               }
         });
       },
       {"common/rigs/rumo.json", "clips", "rot"}},
      {"a sprite size that is a text",
       [](auto& c) { c.edit("common/sprites/base.json", [](json& s) { s["sprites"].begin().value()["size"] = "big"; }); },
       {"common/sprites/base.json", "size"}},
      {"a shape colour of texts",
       [](auto& c) {
         // Goes for whichever sprite comes first in the file's parsed order, so the case does not
         // depend on a sprite's name.
         c.edit("common/sprites/base.json", [](json& s) { s["sprites"].begin().value()["shapes"][0]["color"] = {"r", "g", "b"}; });
       },
       {"common/sprites/base.json", "color"}},
      {"a sound length that is a text",
       [](auto& c) { c.edit("common/sounds/clips.json", [](json& s) { s["clips"]["Pullpin"]["length"] = "long"; }); },
       {"common/sounds/clips.json", "Pullpin", "length"}},
      {"a noise seed past any whole number",
       [](auto& c) { c.edit("common/sounds/clips.json", [](json& s) { s["clips"]["Pullpin"]["seed"] = 1e300; }); },
       {"common/sounds/clips.json", "Pullpin", "seed"}},
      // Sizes past what a game needs.
      {"a pile of a billion drops",
       [](auto& c) {
         // Each number fits in 32 bits, so the refusal has to come from a limit on the count and
         // not from the check for whole numbers.
         c.addToLevel1(probe({{"type", "ParticlePile"}, {"prefab", "WaterDrop"}, {"size", {1, 1}}, {"count", 1000000000}}));
       },
       {level, "Probe", "ParticlePile.count"}},
      {"a pile of a million drops",
       [](auto& c) {
         // Together with the billion above, this holds the limit below a million.
         c.addToLevel1(probe({{"type", "ParticlePile"}, {"prefab", "WaterDrop"}, {"size", {1, 1}}, {"count", 1000000}}));
       },
       {level, "Probe", "ParticlePile.count"}},
      {"a pile filled at a spacing of a hair",
       [](auto& c) {
         // No count is given, so the number of drops follows from size and spacing: 4 / 0.0001 is
         // 40,000 along a side, or 1.6 billion on a square grid. The spacing is therefore the
         // field to be named.
         c.addToLevel1(probe({{"type", "ParticlePile"}, {"prefab", "WaterDrop"}, {"size", {4, 4}}, {"spacing", 0.0001}}));
       },
       {level, "Probe", "ParticlePile.spacing"}},
      {"a scene of 30,000 objects",
       [](auto& c) {
         c.edit("heroes/scenes/level01.json", [](json& s) {
           // Every object is as small as it can be, with a name and nothing else, so only their
           // number can be the reason for the refusal.
           for (int i = 0; i < 30000; ++i) s["objects"].push_back({{"name", "b"}});
         });
       },
       {level, "objects in one scene"}},
      {"a sparse file of a gigabyte",
       [](auto& c) {
         // Growing an empty file gives it a length of 1,073,741,824 bytes while taking up almost
         // no disk where sparse files are supported. The run asks for level 1, so this also shows
         // that a file the level does not use is still checked.
         spill(c.path("heroes/scenes/huge.json"), "");
         fs::resize_file(c.path("heroes/scenes/huge.json"), 1ull << 30);
       },
       {"heroes/scenes/huge.json", "larger than"}},
      {"a number past what a double holds",
       [](auto& c) { spill(c.path("heroes/scenes/huge-number.json"), R"({"kind": "scene", "index": 1e999, "objects": []})"); },
       {"heroes/scenes/huge-number.json", "not valid JSON"}},
      {"JSON nested 20,000 deep",
       [](auto& c) { spill(c.path("heroes/scenes/deep.json"), std::string(20000, '[') + std::string(20000, ']')); },
       {"heroes/scenes/deep.json", "nested deeper"}},
      {"an object name with a line break",
       [](auto& c) { c.addToLevel1(probe({{"type", "CircleCollider2D"}, {"radius", 0}}, {{"name", "Pro\nbe"}})); },
       {"Pro\\nbe", "CircleCollider2D.radius"}},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for every case, so that damage from one cannot cause or hide the error of the
    // next.
    ContentCopy content;
    c.make(content);
    // In the case of the name with a line break, the wanted fragment holds a backslash and an n.
    // The message must show the break in that form, or it would spread over two lines.
    expectLoadError(playLevel1(content.root), c.fragments);
  }
}

TEST(HardContent, FolderListingReadsNothingOutsideAndNamesThePathInside) {
  struct Case {
    const char* name;
    std::function<void(const ContentCopy&)> make;
    std::vector<std::string> fragments;
    // Runs the program without special rights. The superuser may read a folder whatever its
    // permission bits say, so the unreadable folder would be no obstacle to a run as root.
    bool unprivileged = false;
  };
  const std::vector<Case> cases = {
      {"a link to itself", [](auto& c) { fs::create_symlink("loop.json", c.path("heroes/loop.json")); },
       {"heroes/loop.json"}},
      {"two links in a ring",
       [](auto& c) {
         // A link may be made before its target exists, which is what lets the ring be closed by
         // the second call. Both targets are relative to the folder the links are in.
         fs::create_symlink("b.json", c.path("heroes/a.json"));
         fs::create_symlink("a.json", c.path("heroes/b.json"));
       },
       {"heroes/a.json"}},
      {"a link to a file outside",
       [](auto& c) {
         // The borrowed file is valid JSON and can be read, so where it lies is the only ground
         // for refusing it.
         spill(c.tmp.file("secret.json"), R"({"kind": "data", "name": "secret"})");
         fs::create_symlink(c.tmp.file("secret.json"), c.path("heroes/borrowed.json"));
       },
       {"heroes/borrowed.json", "outside the content folder"}},
      {"a pipe named like a file",
       [](auto& c) { ASSERT_EQ(mkfifo(c.path("heroes/pipe.json").c_str(), 0644), 0); },
       {"heroes/pipe.json", "not a plain file"}},
      {"a folder that cannot be read",
       [](auto& c) {
         fs::create_directory(c.path("heroes/private"));
         // This happens after the copy was opened up for other users, so the folder stays closed.
         fs::permissions(c.path("heroes/private"), fs::perms::none);
       },
       {"heroes/private"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    c.make(content);
    RunHow how;
    how.unprivileged = c.unprivileged;
    // Opening a pipe for reading waits for a writer, and none ever comes here. The deadline turns
    // such a wait into a failed check instead of a test that hangs.
    how.deadline = 30;
    expectLoadError(playLevel1(content.root, how), c.fragments);
  }
  // A link back up the tree is not followed, so it cannot loop; the content
  // still loads.
  ContentCopy content;
  // The target is relative to the heroes folder, so it leads back to the content root. Following
  // it would find heroes/up again inside itself, without end.
  fs::create_symlink("..", content.path("heroes/up"));
  Ran r = playLevel1(content.root);
  EXPECT_EQ(r.status, 0) << r.err;

  // The whole file system is no content folder: a line, not a crash or a day.
  RunHow how;
  // Allows more time than the cases above, but still an end: walking the whole file system must be
  // given up long before it is done.
  how.deadline = 60;
  Ran slash = playLevel1("/", how);
  EXPECT_FALSE(slash.timedOut);
  EXPECT_EQ(slash.status, 2) << slash.err;
  EXPECT_EQ(slash.errLines().size(), 1u) << slash.err;
}

TEST(HardContent, ClipNamesAreNamesSoSoundsStayInTheirFolder) {
  for (std::string name : {"../../escaped", "ABSOLUTE", "..", "sub/clip"}) {
    SCOPED_TRACE(name);
    ContentCopy content;
    // An absolute name into the scratch folder, so that a build that wrote
    // it would leave nothing behind.
    const std::string absolute = content.tmp.file("elsewhere/absolute-clip");
    // The absolute name is known only once this round's scratch folder exists, so the list holds a
    // placeholder that is swapped here. That is why name is a copy and not a reference.
    if (name == "ABSOLUTE") name = absolute;
    // The new clip repeats the data of a good one, which leaves its name as the only thing wrong.
    content.edit("common/sounds/clips.json", [&](json& s) { s["clips"][name] = s["clips"]["Pullpin"]; });
    // The depth is chosen to fit the first name: from deep/er/out, ../../escaped leads to
    // deep/escaped.wav, which is still inside the scratch folder and is looked for below.
    const std::string out = content.tmp.file("deep/er/out");
    fs::create_directories(out);
    // The folder for the absolute name exists beforehand, so a write there would succeed and be
    // seen, and could not go unnoticed for lack of a folder.
    fs::create_directories(content.tmp.file("elsewhere"));
    Ran r = runPinfold({"sounds", "--out", out, "--content", content.root});
    expectLoadError(r, {"common/sounds/clips.json", "clip"});
    // Nothing was written anywhere: not in the folder, not beside it.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_FALSE(fs::exists(content.tmp.file("deep/escaped.wav")));
    EXPECT_FALSE(fs::exists(absolute + ".wav"));
  }
}

TEST(HardContent, EveryLimitBelongsToAComponentContentCanName) {
  auto types = pf::Registry::get().limitedTypes();
  // A lower bound, because the loop below would pass without checking anything if the list came
  // back empty.
  EXPECT_GE(types.size(), 8u);
  // Looks each limited type up by name in the same registry, so a limit left behind under a
  // renamed or misspelt component shows up here.
  for (const std::string& t : types) EXPECT_NE(pf::Registry::get().find(t), nullptr) << t;
}
