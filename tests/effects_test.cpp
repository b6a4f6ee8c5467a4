// Effects and liquids draw what happens without changing it: a liquid's
// drops merge into one body where they touch and stay still at rest; a blast
// follows a bomb the game destroys and nothing else; pooled bursts share one
// object; a shake moves the world, never the HUD, and fades out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Effects.h"
#include "engine/Engine.h"
#include "engine/Liquid.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Shake.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

using namespace pf;
using namespace pf::test;

namespace {

struct World : ::testing::Test {
  Engine eng;
  void SetUp() override { eng.setContent(builtInContent()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.frame(1.0 / 60.0);
  }
  GameObject* drop(Vec2 at, const char* group = "Water") {
    GameObject* o = eng.createObject("Drop");
    o->tag = group;
    o->setLocalPosition({at.x, at.y, 0.8f});
    o->addComponent<Liquid>();
    return o;
  }
  LiquidSurface* surface(const char* group = "Water") {
    GameObject* o = eng.findPath(std::string("Liquids/") + group + "Surface");
    return o ? o->getComponent<LiquidSurface>() : nullptr;
  }
  int particlesOf(const std::string& pooled) {
    GameObject* o = eng.findPath("EffectsPool/" + pooled);
    int n = 0;
    if (o)
      for (auto* pe : o->getComponents<ParticleEmitter>()) n += int(pe->particles().size());
    return n;
  }
};

// The triangles a painter hands over, in pixels of a 540-wide shot.
struct Capture final : PaintTarget {
  Affine m{120, 0, 0, -120, 270, 480};
  std::vector<Vec2> pts;
  std::vector<Color> cols;
  std::vector<int> idx;
  const Affine& toPixel() const override { return m; }
  void triangles(const std::vector<Vec2>& p, const std::vector<Color>& c, const std::vector<int>& i) override {
    int base = int(pts.size());
    pts.insert(pts.end(), p.begin(), p.end());
    cols.insert(cols.end(), c.begin(), c.end());
    for (int k : i) idx.push_back(base + k);
  }
  void fill(const std::vector<Vec2>&, Color) override {}
  void stroke(const std::vector<Vec2>&, Color, bool, float) override {}
  void setAdditive(bool) override {}

  // Pieces of the body: triangles joined through shared corners, counting
  // only what is drawn solid (the soft outer fringe joins nothing).
  int pieces() const {
    std::vector<int> up(pts.size());
    std::iota(up.begin(), up.end(), 0);
    std::function<int(int)> root = [&](int a) { return up[a] == a ? a : up[a] = root(up[a]); };
    std::set<int> used;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      int a = idx[t], b = idx[t + 1], c = idx[t + 2];
      if (cols[a].a < 0.5f || cols[b].a < 0.5f || cols[c].a < 0.5f) continue;
      up[root(a)] = root(b);
      up[root(b)] = root(c);
      used.insert(a);
    }
    std::set<int> roots;
    for (int a : used) roots.insert(root(a));
    return int(roots.size());
  }
  float width() const {
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i)
      if (cols[i].a >= 0.5f) {
        lo = std::min(lo, pts[i].x);
        hi = std::max(hi, pts[i].x);
      }
    return hi - lo;
  }
};

Capture paintOf(LiquidSurface* s) {
  Capture c;
  if (s) s->paint(c);
  return c;
}

TEST_F(World, DropsThatTouchShareOneBodyAndDropsApartStayBeads) {
  // Touching (0.16 apart, two radii of the collider) and well apart.
  drop({-1, 0});
  drop({-1 + 0.16f, 0});
  drop({1, 0});
  frames(2);
  ASSERT_NE(surface(), nullptr);
  EXPECT_EQ(surface()->drops(), 3u);
  Capture c = paintOf(surface());
  EXPECT_EQ(c.pieces(), 2) << "the touching pair is one body, the lone drop another";
  EXPECT_NE(eng.findPath("Liquids/WaterSurface"), nullptr) << "one surface for the group";
}

TEST_F(World, ALoneDropIsDrawnAtItsRadius) {
  drop({0, 0});
  frames(2);
  Capture c = paintOf(surface());
  EXPECT_EQ(c.pieces(), 1);
  // Its style's radius, 0.1 units: 24 pixels across at 120 pixels a unit.
  EXPECT_NEAR(c.width(), 24, 3);
}

TEST_F(World, APileTremblingAtRestIsDrawnStillAndAMoveIsFollowed) {
  std::vector<GameObject*> pile;
  for (int i = 0; i < 6; ++i) pile.push_back(drop({0.15f * float(i), 0}));
  frames(2);
  std::vector<Vec2> before = paintOf(surface()).pts;
  // The thousandths of a unit a pile of balls shivers by under physics (a
  // resting pile moves its drops about 0.0003 units a frame).
  for (int f = 0; f < 30; ++f) {
    for (size_t i = 0; i < pile.size(); ++i) {
      float wobble = 0.45f * LiquidSurface::kStill * std::sin(float(f * 7 + int(i) * 3));
      pile[i]->setLocalPosition({0.15f * float(i) + wobble, wobble, 0.8f});
    }
    frames(1);
    EXPECT_EQ(paintOf(surface()).pts, before) << "frame " << f;
  }
  pile[0]->setLocalPosition({-0.3f, 0.2f, 0.8f});
  frames(1);
  EXPECT_NE(paintOf(surface()).pts, before) << "a real move is drawn";
}

TEST_F(World, ADropThatFallsFreelyAndStopsSplashesAndASettlingPileDoesNot) {
  GameObject* faller = drop({0, 2});
  faller->getComponent<Liquid>()->splash.name = "Splash";
  GameObject* settler = drop({2, 2});
  frames(2);
  // The settler sinks a little and stops; the faller drops for a third of
  // a second at speed, then lands.
  for (int f = 0; f < 20; ++f) {
    faller->translateLocal({0, -4.f / 60});
    settler->translateLocal({0, f < 3 ? -1.5f / 60 : 0.f});
    frames(1);
  }
  EXPECT_EQ(particlesOf("Splash"), 0) << "nothing has landed yet";
  frames(1);
  EXPECT_GT(particlesOf("Splash"), 0) << "the faller's landing";
  EXPECT_EQ(eng.findPath("EffectsPool")->childCount(), 1u);
}

TEST_F(World, ABlastFollowsABombTheGameDestroysAndNothingElse) {
  auto bomb = [&](const char* name) {
    GameObject* o = eng.createObject(name);
    o->setLocalPosition({1, 2, 1.5f});
    o->addComponent<SpawnOnDestroy>()->prefab.name = "Blast";
    return o;
  };
  auto blasts = [&] {
    int n = 0;
    for (auto& r : eng.roots()) n += r->name == "Blast";
    return n;
  };
  GameObject* gone = bomb("GoesOff");
  GameObject* stripped = bomb("Stripped");
  bomb("SweptAway");
  frames(1);
  eng.destroy(gone);
  eng.removeComponent(stripped->getComponent<SpawnOnDestroy>());
  frames(1);
  ASSERT_EQ(blasts(), 1);
  GameObject* blast = nullptr;
  for (auto& r : eng.roots())
    if (r->name == "Blast") blast = r.get();
  EXPECT_NEAR(blast->position().x, 1, 1e-5);
  EXPECT_NEAR(blast->position().y, 2, 1e-5);
  EXPECT_NEAR(blast->position().z, 5, 1e-5) << "effects draw in front of the scene";
  // A blast shakes the view.
  frames(2);
  Vec2 off = ScreenShake::offset();
  EXPECT_GT(std::hypot(off.x, off.y), 0);
  frames(40);
  EXPECT_EQ(ScreenShake::offset(), (Vec2{0, 0})) << "the shake has faded out";
  // The bomb left in place goes with its scene, quietly.
  eng.pack = "heroes";
  eng.loadSceneNow(1);
  EXPECT_EQ(blasts(), 0);
}

TEST_F(World, PooledBurstsShareOneObjectPerKind) {
  for (int i = 0; i < 40; ++i) FxPool::burst("Steam", {0.1f * float(i), 0}, 2, 101);
  FxPool::burst("Splash", {0, 0}, 3);
  GameObject* pool = eng.findPath("EffectsPool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->childCount(), 2u);
  EXPECT_EQ(particlesOf("Steam"), 80);
  EXPECT_NEAR(eng.findPath("EffectsPool/Steam")->position().z, 101, 1e-5);
  frames(120);
  EXPECT_EQ(particlesOf("Steam"), 0) << "puffs thin out and are gone";
}

TEST_F(World, AShakeMovesTheWorldAndLeavesTheHudStill) {
  GameObject* thing = eng.createObject("Thing");
  auto* sr = thing->addComponent<SpriteRenderer>();
  sr->sprite.name = "Coin";
  sr->size = {1, 1};
  GameObject* canvas = eng.createObject("HUD");
  canvas->addComponent<Canvas>();
  GameObject* label = eng.createObject("Label", canvas);
  label->addComponent<UIRect>()->size = {300, 100};
  label->addComponent<Text>()->text = "Level 1";
  frames(1);
  auto where = [&](const std::string& path) {
    for (const DrawnBox& b : measureFrame(540, 960))
      if (b.path == path) return Vec2{b.x, b.y};
    return Vec2{-1, -1};
  };
  Vec2 thingAt = where("Thing"), labelAt = where("HUD/Label");
  GameObject* fx = eng.createObject("Kick");
  fx->addComponent<CameraShake>()->amplitude = 0.1f;
  frames(3);
  EXPECT_NE(where("Thing"), thingAt);
  EXPECT_EQ(where("HUD/Label"), labelAt);
  // A weaker kick while it shakes keeps the shake as it is.
  Vec2 strong = ScreenShake::offset();
  ScreenShake::kick(0.01f, 5, fx->life());
  EXPECT_EQ(ScreenShake::offset(), strong);
  // The shake ends with the effect that kicked it.
  eng.destroy(fx);
  frames(1);
  EXPECT_EQ(ScreenShake::offset(), (Vec2{0, 0}));
}

// Through real plays: what the effects make never shows in the trace.
TEST(EffectsInPlay, LeaveNoTraceOfTheirOwn) {
  for (int level : {2, 3, 4}) {
    Traced r = traced(pf::test::level("heroes", level, 5, {{"PinParent1", 0.5}}), builtInContent());
    ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
    for (const std::string& own : {"Liquids", "EffectsPool", "Blast", "WeightImpact", "Steam", "Splash"})
      EXPECT_EQ(r.text.find("\"" + own), std::string::npos) << own << " in the trace of level " << level;
  }
}

}  // namespace
