// Every level of every pack reads on a phone: measured through the drawn
// objects' screen rectangles (what `pinfold shot --boxes` writes) and the
// scene's own stone. At the start every character is at least a seventh of
// the screen's width and fully on screen, and so is every pin's ring; the
// puzzle stays under the HUD row; rings lie clear of the walls; every pin is
// held by stone and, where the level frame cuts them, sits in a socket.
// While any one pin is pulled, no part of it crosses the HUD; at the clear
// the heroes do not cover each other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Verify.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/Animation.h"
#include "game/decor/PinSockets.h"
#include "game/mechanics/TapPin.h"

namespace pf {
namespace {

using nlohmann::json;
constexpr int kW = 540, kH = 960;

struct Rect {
  float x0, y0, x1, y1;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Rect rectOf(const json& b) {
  float x = b["x"], y = b["y"], w = b["width"], h = b["height"];
  return {x, y, x + w, y + h};
}

std::shared_ptr<Content> content() {
  static std::shared_ptr<Content> c = [] {
    std::string err;
    auto loaded = app::loadContent("", err);
    EXPECT_TRUE(loaded) << err;
    return loaded;
  }();
  return c;
}

struct Level {
  std::string pack;
  int index;
};
std::vector<Level> allLevels() {
  std::vector<Level> out;
  for (auto& p : content()->packs())
    for (int i : content()->sceneIndices(p))
      if (i != 0) out.push_back({p, i});
  return out;
}

// A hero-pair character's rig has a burnt skin; the sheep family's cast
// goes by its tags.
bool isCharacter(const json& box) {
  static const std::set<std::string> kSheepCast{"Player", "SmallSheep", "Fox",   "Lion",  "Dog",   "SnowMan",
                                                "Snake",  "Plant",      "Scrop", "Tiger", "Chiken"};
  if (box.contains("tag") && kSheepCast.count(box["tag"].get<std::string>())) return true;
  const Json* j = content()->resource("rig", box["rig"].get<std::string>());
  return j && j->contains("skins") && (*j)["skins"].contains("black");
}

// A pin is a top-level object the scene contract names "PinParent...".
bool isPinPath(const std::string& path, std::string* pin = nullptr) {
  if (path.rfind("PinParent", 0) != 0) return false;
  if (pin) *pin = path.substr(0, path.find('/'));
  return true;
}

// The HUD: what the canvases in front of the world draw while the level
// plays (popups and the ad banner, the network's own strip, come later).
std::set<std::string> hudPaths(const json& atStart) {
  std::set<std::string> out;
  for (auto& b : atStart["boxes"])
    if (b["ui"] && b["layer"].get<float>() >= 0 && b["path"] != "AdBanner") out.insert(b["path"]);
  return out;
}

// The level's stone as the physics has it: a drawn, fixed box that is no
// pin, no character and no falling block (walls, ledges, ground, bases, the
// sheep family's barn and loft alike).
struct Stone {
  std::string path;
  Affine toLocal;
  Vec2 half;
  bool holds(Vec2 p) const {
    Vec2 q = toLocal.apply(p);
    return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
  }
  float distance(Vec2 p) const {
    Vec2 q = toLocal.apply(p);
    float dx = std::max(std::abs(q.x) - half.x, 0.f), dy = std::max(std::abs(q.y) - half.y, 0.f);
    return std::sqrt(dx * dx + dy * dy);
  }
};
std::vector<Stone> stoneOf(Engine& e) {
  std::vector<Stone> out;
  for (SpriteRenderer* r : e.findObjectsOfType<SpriteRenderer>()) {
    GameObject* o = r->gameObject();
    auto* box = o->getComponent<BoxCollider2D>();
    if (!box || box->isTrigger || o->getComponentInParent<RigidBody2D>() || isPinPath(o->path())) continue;
    if (o->getComponent<SkeletonAnimation>()) continue;
    out.push_back({o->path(), o->worldMatrix().inverse(), r->size * 0.5f});
  }
  return out;
}

std::string where(const Level& l) { return l.pack + " level " + std::to_string(l.index); }

class LevelLook : public ::testing::Test {
 protected:
  // A session on the level, as a player who reached it.
  bool boot(app::Session& s, const Level& l) {
    app::RunOptions opt;
    opt.pack = l.pack;
    opt.level = l.index;
    opt.prefs = {{"ABC", "1"}, {"LevelNo", std::to_string(l.index)}};
    std::string err;
    bool ok = s.boot(opt, content(), err);
    EXPECT_TRUE(ok) << where(l) << ": " << err;
    return ok;
  }
  static void runTo(app::Session& s, double t) {
    while (s.time() < t - 1e-9) s.frame();
  }
  static json boxes() {
    std::string err;
    json j = app::frameBoxes(kW, kH, err);
    EXPECT_TRUE(err.empty()) << err;
    return j;
  }
};

TEST_F(LevelLook, CharactersAndRingsAreLargeAndOnScreenAtTheStart) {
  ASSERT_FALSE(allLevels().empty());
  for (const Level& l : allLevels()) {
    app::Session s;
    if (!boot(s, l)) continue;
    runTo(s, 0.3);
    json f = boxes();
    Rect screen{f["screen"]["x"], f["screen"]["y"], f["screen"]["x"].get<float>() + f["screen"]["width"].get<float>(),
                f["screen"]["y"].get<float>() + f["screen"]["height"].get<float>()};
    const float minWidth = (screen.x1 - screen.x0) / 7;
    // The HUD row is the HUD's, the frame's side walls aside: the puzzle stays under it.
    float hudBottom = screen.y0;
    for (auto& b : f["boxes"])
      if (b["ui"] && b["path"].get<std::string>().find("/HUD/") != std::string::npos)
        hudBottom = std::max(hudBottom, rectOf(b).y1);
    int characters = 0;
    for (auto& b : f["boxes"]) {
      const std::string& p = b["path"];
      if (!b["ui"] && p != "WallLeft" && p != "WallRight" && p.rfind("LevelFrame/", 0) != 0) {
        EXPECT_GE(rectOf(b).y0, hudBottom - 3) << where(l) << ": " << p << " reaches into the HUD";
      }
      std::string path = b["path"];
      Rect r = rectOf(b);
      bool inside = r.x0 >= screen.x0 && r.y0 >= screen.y0 && r.x1 <= screen.x1 && r.y1 <= screen.y1;
      if (b.contains("rig") && !b["ui"] && isCharacter(b)) {
        ++characters;
        EXPECT_GE(b["width"].get<float>(), minWidth) << where(l) << ": " << path << " is too small to read";
        EXPECT_TRUE(inside) << where(l) << ": " << path << " is not fully on screen";
      }
      if (isPinPath(path) && path.find("Handle") != std::string::npos) {
        EXPECT_TRUE(inside) << where(l) << ": the ring " << path << " is cut by the screen's edge";
      }
    }
    EXPECT_GE(characters, 1) << where(l) << " draws no character";
  }
}

TEST_F(LevelLook, NoPulledPinCrossesTheHud) {
  for (const Level& l : allLevels()) {
    std::set<std::string> pins, hud;
    {
      app::Session s;
      if (!boot(s, l)) continue;
      runTo(s, 0.3);
      json f = boxes();
      hud = hudPaths(f);
      for (auto& b : f["boxes"]) {
        std::string pin;
        if (isPinPath(b["path"], &pin)) pins.insert(pin);
      }
    }
    EXPECT_FALSE(pins.empty()) << where(l) << " has no pin";
    for (const std::string& pin : pins) {
      app::Session s;
      if (!boot(s, l)) continue;
      runTo(s, 0.5);
      ASSERT_TRUE(s.tap(pin)) << where(l) << ": " << pin;
      // A pulled pin slides for 1.5 s; a look every eight frames catches it
      // before it has moved past the smallest HUD button.
      for (int step = 0; step < 12; ++step) {
        for (int k = 0; k < 8; ++k) s.frame();
        json f = boxes();
        std::vector<json> shown;
        for (auto& b : f["boxes"])
          if (hud.count(b["path"])) shown.push_back(b);
        bool seen = false;
        for (auto& b : f["boxes"]) {
          std::string owner;
          if (!isPinPath(b["path"], &owner) || owner != pin) continue;
          seen = true;
          for (auto& h : shown)
            EXPECT_FALSE(rectOf(b).overlaps(rectOf(h)))
                << where(l) << ": " << b["path"].get<std::string>() << " crosses " << h["path"].get<std::string>()
                << " at " << s.time() << " s";
        }
        if (!seen) break;
      }
    }
  }
}

// A ring half inside a wall cannot be read or grabbed: every ring lies clear
// of the stone around it (measured in the world, against each slab's own
// rectangle, so tilted ramps count too).
TEST_F(LevelLook, RingsLieClearOfTheWalls) {
  constexpr float kRing = 0.21f;  // the ring's drawn radius
  for (const Level& l : allLevels()) {
    app::Session s;
    if (!boot(s, l)) continue;
    runTo(s, 0.3);
    const std::vector<Stone> stone = stoneOf(s.engine());
    for (SpriteRenderer* r : s.engine().findObjectsOfType<SpriteRenderer>()) {
      GameObject* ring = r->gameObject();
      std::string pin;
      if (r->sprite.name != "PinHandle" || !isPinPath(ring->path(), &pin)) continue;
      for (const Stone& w : stone)
        EXPECT_GE(w.distance(ring->position().xy()), kRing) << where(l) << ": the ring of " << pin << " lies in " << w.path;
    }
  }
}

// A pin reads as held by the wall it comes out of: where a pin's tip rests in
// stone, that stone shows a socket at the face the bar comes out of; and
// every pin is held by stone somewhere, at its tip, along its bar or in the
// wall behind its ring that takes it back when it is pulled.
TEST_F(LevelLook, EveryPinIsHeldByStoneAndSitsInASocket) {
  for (const Level& l : allLevels()) {
    app::Session s;
    if (!boot(s, l)) continue;
    runTo(s, 0.3);
    const std::vector<Stone> stone = stoneOf(s.engine());
    // Where the level frame cuts the sockets, every tip in stone shows one.
    const bool cutsSockets = !s.engine().findObjectsOfType<PinSockets>().empty();
    std::vector<Vec2> sockets;
    for (SpriteRenderer* r : s.engine().findObjectsOfType<SpriteRenderer>())
      if (r->sprite.name == "WallSocket") sockets.push_back(r->gameObject()->position().xy());
    auto inStone = [&](Vec2 p) {
      for (auto& w : stone)
        if (w.holds(p)) return true;
      return false;
    };
    for (TapPin* pin : s.engine().findObjectsOfType<TapPin>()) {
      GameObject* bar = pin->gameObject()->findChild("Bar");
      auto* look = bar ? bar->getComponent<SpriteRenderer>() : nullptr;
      ASSERT_TRUE(look) << where(l);
      const Affine m = bar->worldMatrix();
      const float half = look->size.x / 2;
      const Vec2 tip = m.apply({half, 0});
      bool held = false;
      // Along the bar from tip to ring, then on behind the ring as far as a
      // wall may stand and still take it back.
      for (float x = half; x >= -half - 0.8f && !held; x -= 0.02f) held = inStone(m.apply({x, 0}));
      EXPECT_TRUE(held) << where(l) << ": " << pin->gameObject()->name << " hangs in the air";
      if (!cutsSockets || !inStone(tip)) continue;
      bool socket = false;
      for (float x = half; x >= -half; x -= 0.01f) {
        Vec2 p = m.apply({x, 0});
        if (inStone(p)) continue;
        for (Vec2 c : sockets) socket = socket || std::hypot(c.x - p.x, c.y - p.y) < 0.15f;
        break;
      }
      EXPECT_TRUE(socket) << where(l) << ": " << pin->gameObject()->name << " has no socket where it meets its wall";
    }
  }
}

// A win shows its reason: once the level is cleared the heroes stand side by
// side, each readable, not one hidden behind the other. The clear is played
// from the first order of pulls that clears the level, as verify plays it.
TEST_F(LevelLook, HeroesStandApartAtTheClear) {
  for (const Level& l : allLevels()) {
    std::vector<std::string> pins;
    {
      app::Session s;
      if (!boot(s, l)) continue;
      for (TapPin* p : s.engine().findObjectsOfType<TapPin>()) pins.push_back(p->gameObject()->name);
    }
    std::sort(pins.begin(), pins.end());
    pins.erase(std::unique(pins.begin(), pins.end()), pins.end());
    app::OrderResult won;
    for (bool fast : {true, false}) {
      std::sort(pins.begin(), pins.end());
      do {
        won = app::playOrder(l.pack, l.index, pins, fast, content());
      } while (won.outcome != "clear" && std::next_permutation(pins.begin(), pins.end()));
      if (won.outcome == "clear") break;
    }
    if (won.outcome != "clear") continue;  // whether it can be cleared at all is verify's to say
    app::Session s;
    if (!boot(s, l)) continue;
    size_t next = 0;
    // The controller takes the clear 0.3 s after the heroes start to cheer;
    // look a moment into the cheer.
    while (s.time() < won.time - 0.1 - 1e-9) {
      while (next < won.order.size() && won.at[next] <= s.time() + 1e-9) s.tap(won.order[next++]);
      s.frame();
    }
    json f = boxes();
    static const std::set<std::string> kKeptSafe{"Rumo", "Lanko", "Player", "SmallSheep"};
    std::vector<Rect> heroes;
    for (auto& b : f["boxes"])
      if (!b["ui"] && b.contains("tag") && kKeptSafe.count(b["tag"].get<std::string>())) heroes.push_back(rectOf(b));
    if (heroes.size() != 2) continue;  // a level with one hero has no pair to part
    const Rect& a = heroes[0];
    const Rect& b = heroes[1];
    const float overlap = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float narrower = std::min(a.x1 - a.x0, b.x1 - b.x0);
    // Cheering arms may touch; bodies may not cover each other.
    if (a.overlaps(b)) {
      EXPECT_LT(overlap, 0.25f * narrower)
          << where(l) << ": the heroes cover each other at the clear (" << overlap << " of " << narrower << " pixels)";
    }
  }
}

// The command line's own form of the same rectangles.
TEST(ShotBoxes, WritesEveryDrawnObjectOfTheMoment) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pinfold-boxes-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "boxes.json";
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") + PINFOLD_BIN +
                    " shot --level 3 --at 0.5 --boxes " + file.string() + " --width 270 --height 480";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(file);
  json j = json::parse(in);
  EXPECT_EQ(j["level"], 3);
  EXPECT_EQ(j["width"], 270);
  std::set<std::string> paths;
  for (auto& b : j["boxes"]) {
    paths.insert(b["path"]);
    for (const char* key : {"path", "tag", "layer", "order", "x", "y", "width", "height", "ui"})
      EXPECT_TRUE(b.contains(key)) << key;
  }
  for (const char* p : {"Rumo", "Lanko", "Villan", "PinParent1/Bar/Handle", "LevelFrame/HUD/Levelinfo"})
    EXPECT_TRUE(paths.count(p)) << p;
  // Drawing order: pins behind the walls they slide into, characters in front.
  auto orderOf = [&](const std::string& p) {
    for (auto& b : j["boxes"])
      if (b["path"] == p) return b["order"].get<int>();
    return -1;
  };
  EXPECT_LT(orderOf("PinParent1/Bar"), orderOf("WallLeft"));
  EXPECT_LT(orderOf("PinParent1/Bar"), orderOf("Lanko"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pf
