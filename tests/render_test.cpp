// Drawing, screen fitting and tap mapping, checked on the pixels of software
// rendered frames.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

const char* kSprites = R"({ "kind": "sprites", "sprites": {
  "Red":   { "size": [100, 100], "shapes": [ {"type": "rect", "size": [100, 100], "color": "#ff0000"} ] },
  "Blue":  { "size": [100, 100], "shapes": [ {"type": "rect", "size": [100, 100], "color": "#0000ff"} ] },
  "White": { "size": [100, 100], "shapes": [ {"type": "rect", "size": [100, 100], "color": "#ffffff"} ] },
  "Grad":  { "size": [100, 100], "shapes": [ {"type": "rect", "size": [100, 100], "gradient": ["#ff0000", "#0000ff"]} ] },
  "Arrow": { "size": [100, 100], "shapes": [ {"type": "rect", "pos": [25, 0], "size": [50, 20], "color": "#ffffff"} ] },
  "K_rect":      { "size": [200, 200], "shapes": [ {"type": "rect", "size": [160, 160], "color": "#00ff00"} ] },
  "K_roundrect": { "size": [200, 200], "shapes": [ {"type": "roundrect", "size": [160, 160], "radius": 60, "color": "#00ff00"} ] },
  "K_circle":    { "size": [200, 200], "shapes": [ {"type": "circle", "radius": 80, "color": "#00ff00"} ] },
  "K_ellipse":   { "size": [200, 200], "shapes": [ {"type": "ellipse", "size": [160, 60], "color": "#00ff00"} ] },
  "K_poly":      { "size": [200, 200], "shapes": [ {"type": "poly", "points": [-80, -80, 80, -80, 80, 80, 0, 0, -80, 80], "color": "#00ff00"} ] },
  "K_line":      { "size": [200, 200], "shapes": [ {"type": "line", "points": [-80, 0, 80, 0], "width": 20, "color": "#00ff00"} ] },
  "K_ring":      { "size": [200, 200], "shapes": [ {"type": "ring", "radius": 70, "width": 20, "color": "#00ff00"} ] },
  "K_outlined":  { "size": [200, 200], "shapes": [ {"type": "circle", "radius": 80, "color": "#000000", "outline": "#00ff00", "width": 12} ] },
  "Glass": { "size": [100, 100], "shapes": [
    {"type": "roundrect", "size": [90, 60], "radius": 20, "gradient": ["#ffffff80", "#40c0ff40"], "outline": "#ffffff", "width": 4},
    {"type": "circle", "pos": [20, 10], "radius": 18, "color": "#ff800090"},
    {"type": "poly", "points": [-40, -30, 0, 30, 40, -30, 0, -10], "color": "#20208060"} ] },
  "Wedges": { "size": [100, 100], "shapes": [
    {"type": "poly", "points": [0, 0, 49.7, -5.2, 49.7, 5.2], "color": "#ff0000"},
    {"type": "poly", "points": [0, 0, -35, 36, -28, 41], "color": "#ff0000"},
    {"type": "circle", "pos": [-20, -25], "radius": 22, "color": "#ff0000"} ] }
} })";

// A figure whose arm (green) points to +x from a sand-coloured body.
const char* kRig = R"({ "kind": "rig", "name": "Man",
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "pos": [0, 0.5]},
             {"name": "arm", "parent": "body", "pos": [0.3, 0.2]} ],
  "slots": [ {"bone": "body", "shapes": [ {"type": "rect", "size": [0.6, 1.0], "color": "#e0c080"} ]},
             {"bone": "arm", "shapes": [ {"type": "rect", "pos": [0.4, 0], "size": [0.8, 0.2], "color": "#00ff00"} ]} ],
  "skins": { "black": {"tint": "#262019"} },
  "clips": { "Raise": { "duration": 1.0, "bones": { "arm": { "rot": [[0, 0], [1, 90]] } } } } })";

struct Px {
  int r, g, b;
};

Px pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};  // RGBA32 is R, G, B, A in memory
}

bool isRed(Px p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool isGreen(Px p) { return p.g > 200 && p.r < 60 && p.b < 60; }
bool isBlue(Px p) { return p.b > 200 && p.r < 60 && p.g < 60; }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pf_render_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "common");
    std::ofstream(dir_ / "common" / "sprites.json") << kSprites;
    std::ofstream(dir_ / "common" / "man.json") << kRig;
    Rig::clearCache();
    engine_ = std::make_unique<Engine>();
    ASSERT_TRUE(engine_->content().useDirectory(dir_.string()));
    engine_->content().load();
  }
  void TearDown() override {
    engine_.reset();
    Rig::clearCache();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  GameObject* sprite(const char* name, const char* spriteName, Vec3 pos, Vec2 size = {1, 1}) {
    GameObject* o = engine_->createObject(name);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite.name = spriteName;
    sr->size = size;
    o->setLocalPosition(pos);
    return o;
  }
  GameObject* canvas(const char* name, int sortOrder = 0) {
    GameObject* o = engine_->createObject(name);
    o->addComponent<Canvas>()->sortOrder = sortOrder;
    return o;
  }
  GameObject* image(GameObject* parent, const char* name, Vec2 pos, Vec2 size, Color color, const char* spriteName = "") {
    GameObject* o = engine_->createObject(name, parent);
    o->addComponent<UIRect>()->size = size;
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->sprite.name = spriteName;
    o->setLocalPosition({pos.x, pos.y, 0});
    return o;
  }
  GameObject* man(const char* name, Vec3 pos) {
    GameObject* o = engine_->createObject(name);
    auto* a = o->addComponent<SkeletonAnimation>();
    a->rig.name = "Man";
    o->setLocalPosition(pos);
    return o;
  }

  // A frame at the default shot size; the world origin is pixel (270, 480)
  // and one world unit is 96 pixels.
  struct Frame {
    SDL_Surface* s = nullptr;
    ~Frame() { if (s) SDL_FreeSurface(s); }
    Px at(int x, int y) const { return pixel(s, x, y); }
  };
  std::unique_ptr<Frame> shoot(int w = 540, int h = 960, bool debug = false) {
    auto f = std::make_unique<Frame>();
    std::string err;
    f->s = renderToSurface(w, h, &err, debug);
    EXPECT_NE(f->s, nullptr) << err;
    return f;
  }

  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

// --- the fitted screen -------------------------------------------------------------

TEST(ScreenFitTest, LetterboxesAnyAreaAndMapsBothWays) {
  struct Case {
    int w, h;
    float scale, left, top;
  } cases[] = {
      {540, 960, 0.5f, 0, 0},      // the phone's own shape
      {1080, 960, 0.5f, 270, 0},   // wide: bars left and right
      {540, 1200, 0.5f, 0, 120},   // tall: bars above and below
      {1000, 1000, 1000.f / 1920, (1000 - 1080 * 1000.f / 1920) / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ScreenFit f(c.w, c.h);
    EXPECT_FLOAT_EQ(f.scale, c.scale);
    EXPECT_NEAR(f.left, c.left, 1e-3);
    EXPECT_NEAR(f.top, c.top, 1e-3);
    Vec2 centre = f.canvasToPixel({0, 0});
    EXPECT_NEAR(centre.x, c.w / 2.f, 1e-3);
    EXPECT_NEAR(centre.y, c.h / 2.f, 1e-3);
    // The camera's top right corner is the canvas's top right corner.
    Vec2 corner = f.worldToPixel({5.625f / 2, 5});
    EXPECT_NEAR(corner.x, c.left + 1080 * c.scale, 1e-2);
    EXPECT_NEAR(corner.y, c.top, 1e-2);
    Vec2 p{c.left + 37.5f, c.top + 101.25f};
    Vec2 back = f.canvasToPixel(f.pixelToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    Vec2 w = f.pixelToWorld(f.worldToPixel({1.25f, -3.5f}));
    EXPECT_NEAR(w.x, 1.25f, 1e-4);
    EXPECT_NEAR(w.y, -3.5f, 1e-4);
    EXPECT_TRUE(f.onScreen(centre));
    EXPECT_FALSE(f.onScreen({c.left - 1, centre.y}));
    EXPECT_FALSE(f.onScreen({centre.x, c.top - 1}));
    EXPECT_TRUE(f.onScreen({c.left + 1, c.top + 1}));
    EXPECT_FALSE(f.onScreen({c.left + 1080 * c.scale + 1, centre.y}));
  }
  // Canvas y runs up, pixel y down.
  ScreenFit f(540, 960);
  EXPECT_LT(f.canvasToPixel({0, 800}).y, f.canvasToPixel({0, -800}).y);
}

// --- world drawing -----------------------------------------------------------------

TEST_F(RenderTest, WorldSpriteAtOriginColoursTheScreenCentre) {
  sprite("Box", "Red", {0, 0, 0});
  auto f = shoot();
  EXPECT_TRUE(isRed(f->at(270, 480)));
  EXPECT_TRUE(isRed(f->at(270 + 40, 480 - 40)));  // one unit is 96 pixels: the box spans 48 each way
  EXPECT_FALSE(isRed(f->at(270 + 60, 480)));
  EXPECT_FALSE(isRed(f->at(270, 480 + 60)));
}

TEST_F(RenderTest, WorldPlacementSizeTintAndFlip) {
  // Placed at world (2, 3): pixel (270 + 192, 480 - 288).
  sprite("Far", "Blue", {2, 3, 0}, {0.5f, 0.5f});
  // A white sprite tinted red draws red.
  GameObject* tinted = sprite("Tinted", "White", {-2, -3, 0});
  tinted->getComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
  // The arrow's bar lies on its +x side; flipped it lies on -x.
  sprite("Arrow", "Arrow", {0, 2, 0}, {2, 2});
  GameObject* flipped = sprite("Flipped", "Arrow", {0, -2, 0}, {2, 2});
  flipped->getComponent<SpriteRenderer>()->flipX = true;
  auto f = shoot();
  EXPECT_TRUE(isBlue(f->at(462, 192)));
  EXPECT_FALSE(isBlue(f->at(462 + 30, 192)));  // 0.5 units wide: 24 pixels each way
  EXPECT_TRUE(isRed(f->at(270 - 192, 480 + 288)));
  int arrowY = 480 - 192, flippedY = 480 + 192;
  EXPECT_GT(f->at(270 + 50, arrowY).g, 200);
  EXPECT_LT(f->at(270 - 50, arrowY).g, 100);
  EXPECT_LT(f->at(270 + 50, flippedY).g, 100);
  EXPECT_GT(f->at(270 - 50, flippedY).g, 200);
}

TEST_F(RenderTest, HigherZDrawsInFrontAndTiesKeepHierarchyOrder) {
  // The first object has the higher z, so it covers the one made after it.
  sprite("Front", "Blue", {0, 0, 1});
  sprite("Back", "Red", {0, 0, 0});
  // Equal z: the later object in the hierarchy is drawn later, in front.
  GameObject* parent = sprite("Parent", "Red", {0, 3, 5});
  GameObject* child = engine_->createObject("Child", parent);
  auto* sr = child->addComponent<SpriteRenderer>();
  sr->sprite.name = "Blue";
  sr->size = {1, 1};
  auto f = shoot();
  EXPECT_TRUE(isBlue(f->at(270, 480)));
  EXPECT_TRUE(isBlue(f->at(270, 480 - 288)));
}

TEST_F(RenderTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
  GameObject* parent = engine_->createObject("Hidden");
  GameObject* inner = sprite("Inner", "Red", {0, 0, 0});
  inner->setParent(parent);
  parent->setActive(false);
  GameObject* off = sprite("Off", "Red", {0, 3, 0});
  off->getComponent<SpriteRenderer>()->enabled = false;
  auto f = shoot();
  EXPECT_FALSE(isRed(f->at(270, 480)));
  EXPECT_FALSE(isRed(f->at(270, 480 - 288)));
}

TEST_F(RenderTest, EveryShapeKindFillsWhereItShould) {
  // Each sprite is drawn 2 x 2 units (200 sprite units = 192 pixels) at the
  // origin; offsets below are in sprite units, one of them 0.96 pixels.
  struct Probe {
    float x, y;
    bool green;
  };
  struct Case {
    const char* sprite;
    std::vector<Probe> probes;
  } cases[] = {
      {"K_rect", {{0, 0, true}, {75, 75, true}, {90, 0, false}}},
      {"K_roundrect", {{0, 0, true}, {75, 0, true}, {74, 74, false}}},  // the corner is cut off
      {"K_circle", {{0, 0, true}, {0, 75, true}, {60, 60, false}}},
      {"K_ellipse", {{0, 0, true}, {75, 0, true}, {0, 40, false}}},
      {"K_poly", {{0, -40, true}, {-70, 60, true}, {0, 40, false}}},  // concave: the notch stays empty
      {"K_line", {{0, 0, true}, {70, 5, true}, {0, 20, false}}},
      {"K_ring", {{70, 0, true}, {0, -70, true}, {0, 0, false}}},
      {"K_outlined", {{80, 0, true}, {0, 80, true}, {0, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    GameObject* o = sprite("Shape", c.sprite, {0, 0, 0}, {2, 2});
    auto f = shoot();
    for (const Probe& p : c.probes) {
      int x = int(std::lround(270 + p.x * 0.96f)), y = int(std::lround(480 - p.y * 0.96f));
      Px px = f->at(x, y);
      EXPECT_EQ(isGreen(px), p.green) << "at (" << p.x << ", " << p.y << "): " << px.r << "," << px.g << "," << px.b;
    }
    engine_->destroy(o);
    engine_->frame(1 / 60.0);
  }
}

TEST_F(RenderTest, EdgesAreSoftened) {
  sprite("Circle", "K_circle", {0, 0, 0}, {2, 2});
  auto f = shoot();
  // Rows through the circle's right edge: the colour steps from green to the
  // background through an in-between pixel, not at once.
  int rows = 0, softRows = 0;
  for (int dy = -40; dy <= 40; dy += 4) {
    ++rows;
    bool soft = false;
    for (int x = 270 + 50; x < 270 + 90; ++x) {
      int g = f->at(x, 480 + dy).g;
      if (g > 45 && g < 245) soft = true;
    }
    softRows += soft;
  }
  EXPECT_GE(softRows, rows * 3 / 4);
}

TEST_F(RenderTest, VerticalGradientRunsFromTopToBottom) {
  sprite("Grad", "Grad", {0, 0, 0}, {4, 4});
  auto f = shoot();
  Px top = f->at(270, 480 - 180), mid = f->at(270, 480), bottom = f->at(270, 480 + 180);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 60);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 60);
  EXPECT_NEAR(mid.r, 128, 20);
  EXPECT_NEAR(mid.b, 128, 20);
}

// --- pictures of shapes ---------------------------------------------------------------
//
// A sprite drawn the same way twice is copied from a picture of it the
// second time. Two renderers draw the same frames, one with pictures and
// one filling every shape anew; their frames must agree.

struct TwoRenderers {
  SDL_Surface* surface[2] = {};
  SDL_Renderer* sdl[2] = {};
  std::unique_ptr<Renderer> r[2];
  // The first fills every shape anew; the second copies pictures, packed
  // into one shared sheet or each in a texture of its own. With
  // `bothPictures` the first copies pictures too, never packed.
  TwoRenderers(int w, int h, bool packed = false, bool bothPictures = false) {
    for (int i = 0; i < 2; ++i) {
      surface[i] = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      sdl[i] = SDL_CreateSoftwareRenderer(surface[i]);
      r[i] = std::make_unique<Renderer>(sdl[i]);
      r[i]->cachePictures = i == 1 || bothPictures;
      r[i]->packSmallPictures = i == 1 && packed;
    }
  }
  ~TwoRenderers() {
    for (int i = 0; i < 2; ++i) {
      r[i].reset();
      SDL_DestroyRenderer(sdl[i]);
      SDL_FreeSurface(surface[i]);
    }
  }
  void draw() {
    for (int i = 0; i < 2; ++i) {
      r[i]->draw();
      SDL_RenderFlush(sdl[i]);
    }
  }
  // Pixels whose channels differ by more than `tolerance` between the two.
  int differing(int tolerance) const {
    int n = 0;
    for (int y = 0; y < surface[0]->h; ++y)
      for (int x = 0; x < surface[0]->w; ++x) {
        Px a = pixel(surface[0], x, y), b = pixel(surface[1], x, y);
        if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance) ++n;
      }
    return n;
  }
};

TEST_F(RenderTest, PicturesLookLikeTheShapesTheyStandFor) {
  // Translucent gradients, outlines and overlaps over a busy ground, so a
  // picture whose colours kept their coverage twice would show dark rims.
  // Every place is on the pixel grid (a world unit is 96 pixels), so a copy
  // lands where the shapes would.
  sprite("Ground", "Grad", {0, 0, 0}, {6, 10});
  struct Case {
    const char* name;
    Vec3 pos;
    Vec2 size;
    float rot;
    Color tint;
  };
  const Case cases[] = {
      {"Plain", {-1.5f, 2.5f, 1}, {1.5f, 1.5f}, 0, {}},
      {"Turned", {1.25f, 2.5f, 1}, {1.4f, 1.4f}, 33, {}},
      {"Tinted", {-1.5f, 0, 1}, {1.2f, 1.2f}, 0, {1, 0.5f, 0.2f, 1}},
      {"Squashed", {1.25f, 0, 1}, {2.2f, 0.8f}, -12, {}},
      {"Again", {-1.5f, -2.5f, 1}, {1.5f, 1.5f}, 0, {}},  // the first one's picture, elsewhere
  };
  for (const Case& c : cases) {
    GameObject* o = sprite(c.name, "Glass", c.pos, c.size);
    o->setLocalRotation(c.rot);
    o->getComponent<SpriteRenderer>()->color = c.tint;
  }
  GameObject* fading = sprite("Fading", "K_circle", {1.25f, -2.5f, 1}, {1, 1});
  TwoRenderers two(540, 960);
  auto same = [&](const char* when) {
    // Sizes are rounded for pictures by at most a seventh of a pixel at a
    // sprite's edge, which soft edges and rounded corners show; colours left
    // multiplied by their coverage would show all over the glass.
    EXPECT_LT(two.differing(24), 1000) << when;
    EXPECT_LT(two.differing(8), 2000) << when;
  };
  for (int frame = 0; frame < 3; ++frame) {
    two.draw();
    same(("frame " + std::to_string(frame)).c_str());
  }
  // A picture serves its sprite wherever it moves and however it fades.
  GameObject* plain = engine_->find("Plain");
  for (int frame = 0; frame < 3; ++frame) {
    plain->setLocalPosition(plain->localPosition() + Vec3{0.375f, -0.25f, 0});
    fading->getComponent<SpriteRenderer>()->color.a = 1 - 0.3f * float(frame);
    two.draw();
    same(("moved " + std::to_string(frame)).c_str());
  }
}

TEST_F(RenderTest, TurningSpritesAndSwingingLimbsFollowTheirShapes) {
  GameObject* sails = sprite("Sails", "Glass", {0, 1, 1}, {1.2f, 1.2f});
  GameObject* m = man("Man", {0, -2, 2});
  m->getComponent<SkeletonAnimation>()->animationName = "Raise";
  engine_->startPending();
  TwoRenderers two(540, 960);
  for (int frame = 0; frame < 30; ++frame) {
    sails->setLocalRotation(float(frame) * 3.3f);
    engine_->frame(1 / 60.0);
    two.draw();
    // Turned copies are resampled and land within half a pixel, so their
    // edges differ a little; a copy turned the wrong way or about the
    // wrong point differs all over.
    EXPECT_LT(two.differing(40), 1800) << "frame " << frame;
    EXPECT_LT(two.differing(120), 800) << "frame " << frame;
  }
}

TEST_F(RenderTest, PackedPicturesLookLikePicturesOfTheirOwn) {
  // Small sprites in every way a picture is copied (plain, turned, shrunk,
  // tinted, fading), beside shapes filled directly that must stay above or
  // below them as the scene orders them.
  sprite("Ground", "Grad", {0, 0, 0}, {6, 10});
  GameObject* turning = sprite("Turning", "Glass", {-1.5f, 2.5f, 1}, {1.1f, 1.1f});
  GameObject* tinted = sprite("Tinted", "Glass", {1.25f, 2.5f, 1}, {1.2f, 1.2f});
  tinted->getComponent<SpriteRenderer>()->color = {1, 0.5f, 0.2f, 1};
  GameObject* fading = sprite("Fading", "K_circle", {-1.5f, 0, 1}, {1, 1});
  sprite("Over", "Red", {-1.5f, 0.3f, 2}, {0.6f, 0.6f});
  sprite("Under", "Red", {1.25f, 0, 0.5f}, {0.8f, 0.8f});
  sprite("Above", "Glass", {1.25f, 0.2f, 1}, {1, 1});
  GameObject* growing = sprite("Growing", "K_circle", {0, -2.5f, 1}, {0.8f, 0.8f});
  TwoRenderers two(540, 960, /*packed=*/true);
  for (int frame = 0; frame < 12; ++frame) {
    turning->setLocalRotation(float(frame) * 7.5f);
    fading->getComponent<SpriteRenderer>()->color.a = 1 - 0.07f * float(frame);
    growing->setLocalScale({1 + 0.025f * float(frame), 1 + 0.025f * float(frame)});
    two.draw();
    // As close to the shapes as copies of pictures of their own come (the
    // turned one is resampled); a copy misplaced, turned the wrong way,
    // sampled from the wrong cell or drawn out of order differs over
    // whole sprites.
    EXPECT_LT(two.differing(40), 1800) << "frame " << frame;
    EXPECT_LT(two.differing(120), 800) << "frame " << frame;
  }
}

TEST_F(RenderTest, PackedPicturesSurviveTheirSheetFillingUp) {
  // More small sprites than a small sheet holds, each a size of its own, in
  // kinds that alternate: the sheet is wiped and filled again in the middle
  // of every frame. A copy sampled from a cell that was filled again shows
  // another sprite where this one should be.
  const char* kinds[] = {"K_circle", "Red"};
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.push_back("Dot" + std::to_string(i));
  std::vector<Vec2> centres;
  for (int i = 0; i < 30; ++i) {
    float size = 0.45f + 0.02f * float(i);
    Vec2 at{-2.25f + 1.125f * float(i % 5), -4.3f + 1.6f * float(i / 5)};
    sprite(names[size_t(i)].c_str(), kinds[(i + i / 5) % 2], {at.x, at.y, 1}, {size, size});
    centres.push_back(at);
  }
  TwoRenderers two(540, 960, /*packed=*/true);
  two.r[1]->packedSheetSize = 256;
  for (int frame = 0; frame < 5; ++frame) {
    two.draw();
    for (size_t i = 0; i < centres.size(); ++i) {
      int x = 270 + int(std::lround(centres[i].x * 96)), y = 480 - int(std::lround(centres[i].y * 96));
      for (auto [dx, dy] : {std::pair{0, 0}, {-12, 0}, {12, 0}, {0, -12}, {0, 12}}) {
        Px a = pixel(two.surface[0], x + dx, y + dy), b = pixel(two.surface[1], x + dx, y + dy);
        EXPECT_TRUE(std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40)
            << names[i] << " in frame " << frame;
      }
    }
    EXPECT_LT(two.differing(120), 1500) << "frame " << frame;
  }
}

TEST_F(RenderTest, LongSliversAreCutWithoutSeams) {
  // Long thin wedges and a wide circle are cut into pieces for the software
  // renderer; no gap may open between the pieces, so inside the shapes
  // every pixel stays the shapes' own red, never the black behind them.
  sprite("Wedges", "Wedges", {0, 0, 0}, {5.4f, 5.4f});
  auto f = shoot();
  // One world unit is 96 pixels; the sprite's 100 units span 5.4 world units.
  const float k = 96 * 5.4f / 100;
  auto inside = [&](float sx, float sy) { return f->at(270 + int(std::lround(sx * k)), 480 - int(std::lround(sy * k))); };
  int seen = 0;
  // Two pixels inside the soft edges.
  for (float x = 10; x <= 46; x += 0.5f)
    for (float y = -(5.2f * x / 49.7f - 2 / k); y <= 5.2f * x / 49.7f - 2 / k; y += 0.25f) {
      EXPECT_TRUE(isRed(inside(x, y))) << "wedge at " << x << ", " << y;
      ++seen;
    }
  for (float a = 0; a < 6.283f; a += 0.05f)
    for (float r = 0; r < 19; r += 1.5f) {
      EXPECT_TRUE(isRed(inside(-20 + r * std::cos(a), -25 + r * std::sin(a)))) << "circle at " << a << ", " << r;
      ++seen;
    }
  EXPECT_GT(seen, 1000);
}

// --- the UI ------------------------------------------------------------------------

TEST_F(RenderTest, UiImageAtTheTopDrawsOverTheWorld) {
  // A world sprite under the same spot loses to the canvas.
  sprite("Under", "Red", {0, 800.f / 192, 100}, {2, 2});
  GameObject* ui = canvas("Canvas");
  image(ui, "Banner", {0, 800}, {1080, 200}, {0, 1, 0, 1});
  auto f = shoot();
  // Canvas y 800 is pixel y 80; the banner spans y 30 to 130.
  EXPECT_TRUE(isGreen(f->at(270, 80)));
  EXPECT_TRUE(isGreen(f->at(10, 40)));
  EXPECT_FALSE(isGreen(f->at(270, 140)));
  EXPECT_FALSE(isGreen(f->at(270, 480)));
}

TEST_F(RenderTest, CanvasesStackBySortOrderAndChildrenOverParents) {
  GameObject* top = canvas("Top", 5);
  image(top, "Blue", {0, 0}, {200, 200}, {0, 0, 1, 1});
  GameObject* below = canvas("Below", 1);
  image(below, "Red", {0, 0}, {400, 400}, {1, 0, 0, 1});
  // A child draws after (over) its parent.
  GameObject* panel = image(below, "Panel", {0, 600}, {400, 200}, {1, 0, 0, 1});
  image(panel, "Inner", {0, 0}, {100, 100}, {0, 1, 0, 1});
  auto f = shoot();
  EXPECT_TRUE(isBlue(f->at(270, 480)));
  EXPECT_TRUE(isRed(f->at(270 + 75, 480)));
  EXPECT_TRUE(isGreen(f->at(270, 180)));
  EXPECT_TRUE(isRed(f->at(270 + 75, 180)));
}

TEST_F(RenderTest, ImageSpriteFillsItsRectAndTakesItsTint) {
  GameObject* ui = canvas("Canvas");
  // The arrow sprite's bar runs from its centre to its right edge.
  image(ui, "Arrow", {0, 0}, {400, 400}, {0, 1, 0, 1}, "Arrow");
  auto f = shoot();
  EXPECT_TRUE(isGreen(f->at(270 + 90, 480)));   // 400 canvas units = 200 px; bar from +0 to +100 px
  EXPECT_FALSE(isGreen(f->at(270 - 50, 480)));
  EXPECT_FALSE(isGreen(f->at(270 + 50, 480 - 30)));  // 20% tall: 20 px in all
}

TEST_F(RenderTest, TextIsDrawnInItsColourWithItsAlignment) {
  GameObject* ui = canvas("Canvas");
  struct Case {
    const char* align;
    float y;
  } cases[] = {{"left", 600}, {"center", 0}, {"right", -600}};
  for (const Case& c : cases) {
    GameObject* o = engine_->createObject(std::string("Text_") + c.align, ui);
    o->addComponent<UIRect>()->size = {1000, 120};
    auto* t = o->addComponent<Text>();
    t->text = "Coins 340";
    t->fontSize = 80;
    t->color = {1, 1, 0, 1};
    t->align = c.align;
    o->setLocalPosition({0, c.y, 0});
  }
  auto f = shoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    int rowTop = int(480 - (c.y + 60) / 2), rowBottom = int(480 - (c.y - 60) / 2);
    int minX = 540, maxX = -1, lit = 0;
    for (int y = rowTop; y < rowBottom; ++y)
      for (int x = 0; x < 540; ++x) {
        Px p = f->at(x, y);
        if (p.r > 180 && p.g > 180 && p.b < 90) {
          ++lit;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
      }
    ASSERT_GT(lit, 200) << "no yellow text in its row";
    // The rect spans pixels 20 to 520.
    if (std::string(c.align) == "left") {
      EXPECT_LT(minX, 40);
      EXPECT_LT(maxX, 300);
    } else if (std::string(c.align) == "right") {
      EXPECT_GT(maxX, 500);
      EXPECT_GT(minX, 240);
    } else {
      EXPECT_NEAR((minX + maxX) / 2.0, 270, 8);
    }
  }
  // Nothing yellow between the rows.
  for (int x = 0; x < 540; ++x) {
    Px p = f->at(x, 480 - 150);
    EXPECT_FALSE(p.r > 180 && p.g > 180 && p.b < 90) << x;
  }
}

// --- rigs ----------------------------------------------------------------------------

TEST_F(RenderTest, RigDrawsThroughItsBonesAndTheBlackSkinDarkensIt) {
  man("Plain", {-1.5f, 0, 0});
  GameObject* burnt = man("Burnt", {1.5f, 0, 0});
  burnt->getComponent<SkeletonAnimation>()->skin = "black";
  GameObject* mirrored = man("Mirrored", {0, -3, 0});
  mirrored->getComponent<SkeletonAnimation>()->flipX = true;
  engine_->startPending();
  auto f = shoot();
  // The body's centre is 0.5 above the figure's origin: 48 px.
  Px plain = f->at(270 - 144, 480 - 48), dark = f->at(270 + 144, 480 - 48);
  EXPECT_NEAR(plain.r, 0xe0, 3);
  EXPECT_NEAR(plain.g, 0xc0, 3);
  EXPECT_NEAR(plain.b, 0x80, 3);
  // #262019 times the body colour.
  EXPECT_NEAR(dark.r, 0x26 * 0xe0 / 255, 3);
  EXPECT_NEAR(dark.g, 0x20 * 0xc0 / 255, 3);
  EXPECT_NEAR(dark.b, 0x19 * 0x80 / 255, 3);
  // The arm, 0.7 above the origin, reaches 0.3 to 1.1 units to the side.
  int armY = 480 - 67;
  EXPECT_TRUE(isGreen(f->at(270 - 144 + 67, armY)));
  EXPECT_TRUE(isGreen(f->at(270 - 67, armY + 288)));
  EXPECT_FALSE(isGreen(f->at(270 + 67, armY + 288)));
}

TEST_F(RenderTest, RigPoseFollowsItsClip) {
  GameObject* o = man("Man", {0, 0, 0});
  auto* a = o->getComponent<SkeletonAnimation>();
  engine_->startPending();
  a->setAnimation(0, "Raise", false);
  for (int i = 0; i < 60; ++i) engine_->frame(1 / 60.0);  // the arm turns 90 degrees up
  auto f = shoot();
  EXPECT_FALSE(isGreen(f->at(270 + 67, 480 - 67)));
  EXPECT_TRUE(isGreen(f->at(270 + 29, 480 - 67 - 40)));
}

// --- particles -----------------------------------------------------------------------

TEST_F(RenderTest, ParticleEmitterBurstsEmitsAndExpires) {
  GameObject* o = engine_->createObject("Fx");
  auto* pe = o->addComponent<ParticleEmitter>();
  pe->emitting = false;
  pe->burst = 20;
  pe->rate = 30;
  pe->lifetime = 0.5f;
  pe->duration = 1;
  engine_->startPending();
  EXPECT_TRUE(pe->particles().empty());
  pe->play();
  EXPECT_EQ(pe->particles().size(), 20u);
  pe->simulate(0.25f);  // the burst lives on; 7 or 8 more
  EXPECT_NEAR(double(pe->particles().size()), 27.5, 1);
  pe->simulate(0.3f);  // the burst has expired
  EXPECT_NEAR(double(pe->particles().size()), 15, 1);
  pe->simulate(0.5f);  // emission ends at one second
  EXPECT_FALSE(pe->isPlaying());
  pe->simulate(0.6f);
  EXPECT_TRUE(pe->particles().empty());
  EXPECT_FALSE(pe->alive());
  pe->maxParticles = 5;
  pe->play();
  EXPECT_EQ(pe->particles().size(), 5u);
  // One that was not playing from the start stays quiet when shown again.
  o->setActive(false);
  EXPECT_TRUE(pe->particles().empty());
  o->setActive(true);
  EXPECT_TRUE(pe->particles().empty());

  // One that plays from the start: hiding clears it, showing it again
  // plays it from its burst.
  GameObject* g = engine_->createObject("Glow");
  auto* glow = g->addComponent<ParticleEmitter>();
  glow->burst = 3;
  glow->rate = 0;
  engine_->startPending();
  EXPECT_EQ(glow->particles().size(), 3u);
  glow->simulate(0.5f);
  g->setActive(false);
  EXPECT_TRUE(glow->particles().empty());
  g->setActive(true);
  EXPECT_EQ(glow->particles().size(), 3u);
}

TEST_F(RenderTest, ParticlesNeverDrawFromTheGamesRandomStream) {
  Random::seed(42);
  uint64_t expected = Random::next();
  Random::seed(42);
  GameObject* o = engine_->createObject("Fx");
  auto* pe = o->addComponent<ParticleEmitter>();
  pe->burst = 50;
  pe->speedMin = 0;
  pe->speedMax = 3;
  pe->lifetimeJitter = 0.5f;
  pe->spinMax = 90;
  engine_->startPending();
  for (int i = 0; i < 30; ++i) engine_->frame(1 / 60.0);
  EXPECT_FALSE(pe->particles().empty());
  EXPECT_EQ(Random::next(), expected);
}

TEST_F(RenderTest, ParticlesAreDrawnInTheirColour) {
  GameObject* o = engine_->createObject("Fx");
  auto* pe = o->addComponent<ParticleEmitter>();
  pe->emitting = false;
  pe->burst = 10;
  pe->rate = 0;
  pe->speedMin = pe->speedMax = 0;
  pe->startSize = pe->endSize = 1;
  pe->startColor = pe->endColor = {1, 0, 0, 1};
  pe->shape = "square";
  o->setLocalPosition({1, 1, 0});
  engine_->startPending();
  pe->play();
  auto f = shoot();
  EXPECT_TRUE(isRed(f->at(270 + 96, 480 - 96)));
  EXPECT_FALSE(isRed(f->at(270, 480)));
}

// --- taps ------------------------------------------------------------------------------

struct TapCounter : Component {
  int taps = 0;
  bool onTap() override {
    ++taps;
    return true;
  }
};

TEST_F(RenderTest, TapsReachButtonsFirstThenColliders) {
  GameObject* box = sprite("Box", "Red", {1, 1, 0});
  box->addComponent<BoxCollider2D>();
  auto* boxTaps = box->addComponent<TapCounter>();
  GameObject* ui = canvas("Canvas");
  // A button lies over the box's lower left quarter, a blocking panel over its upper right.
  GameObject* button = image(ui, "Button", {192 - 96, 192 - 96}, {96, 96}, {0, 0, 1, 1});
  button->addComponent<Button>();
  auto* buttonTaps = button->addComponent<TapCounter>();
  GameObject* panel = image(ui, "Panel", {192 + 96, 192 + 96}, {96, 96}, {0, 0, 0, 0.5f});
  panel->getComponent<Image>()->blocksTaps = true;

  ScreenFit fit(1080, 960);  // wide: bars of 270 pixels left and right
  auto pixelOf = [&](Vec2 world) { return fit.worldToPixel(world); };
  EXPECT_EQ(hitTestPixel(fit, pixelOf({1, 1})), box);
  EXPECT_EQ(hitTestPixel(fit, pixelOf({0.5f, 0.5f})), button);
  EXPECT_EQ(hitTestPixel(fit, pixelOf({1.5f, 1.5f})), nullptr);  // the panel swallows it
  EXPECT_EQ(hitTestPixel(fit, pixelOf({-1, -1})), nullptr);
  EXPECT_EQ(hitTestPixel(fit, {100, pixelOf({1, 1}).y}), nullptr);  // on a bar
  EXPECT_EQ(hitTestCanvas({192, 192}), box);

  // Through a renderer, the tap is delivered in the next frame's input phase.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(sdl, nullptr);
  {
    Renderer r(sdl);
    engine_->startPending();
    r.tap(pixelOf({1, 1}));
    r.tap(pixelOf({0.5f, 0.5f}));
    r.tap(pixelOf({1.5f, 1.5f}));
    EXPECT_EQ(boxTaps->taps, 0);
    engine_->frame(1 / 60.0);
    EXPECT_EQ(boxTaps->taps, 1);
    EXPECT_EQ(buttonTaps->taps, 1);
    EXPECT_EQ(EventSystem::selected(), button);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, TheScenesCameraCentresTheViewAndWhatTapsReach) {
  // Three units right of the origin the box would be off the screen, were
  // the view not centred on the camera.
  GameObject* box = sprite("Box", "Red", {3, 1, 0});
  box->addComponent<BoxCollider2D>();
  GameObject* eye = engine_->createObject("Main Camera");
  eye->addComponent<Camera>();
  eye->setLocalPosition({3, 1, -10});
  auto f = shoot();
  EXPECT_TRUE(isRed(f->at(270, 480)));
  EXPECT_FALSE(isRed(f->at(270 + 60, 480)));
  EXPECT_EQ(hitTestCanvas({0, 0}), box);
  EXPECT_EQ(hitTestCanvas({192, 0}), nullptr);
  // A switched-off camera leaves the view on the origin.
  eye->setActive(false);
  auto g = shoot();
  EXPECT_FALSE(isRed(g->at(270, 480)));
  EXPECT_EQ(hitTestCanvas({3 * 192, 192}), box);
}

// --- shots and the overlay ----------------------------------------------------------

TEST_F(RenderTest, ShotIsAPngOfTheFrame) {
  sprite("Box", "Red", {0, 0, 0});
  fs::path png = dir_ / "shot.png";
  std::string err;
  ASSERT_TRUE(renderToPng(png.string(), 270, 480, &err)) << err;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  const unsigned char* centre = data + (240 * 270 + 135) * 4;
  EXPECT_TRUE(isRed({centre[0], centre[1], centre[2]}));
  EXPECT_EQ(centre[3], 255);
  stbi_image_free(data);

  EXPECT_FALSE(renderToPng((dir_ / "no" / "such" / "dir.png").string(), 270, 480, &err));
  EXPECT_NE(err.find("cannot write"), std::string::npos);
  EXPECT_FALSE(renderToPng(png.string(), 0, 480, &err));
}

TEST_F(RenderTest, BarsStayClearOfTheScene) {
  sprite("Wide", "Red", {0, 0, 0}, {20, 1});  // far wider than the camera
  auto f = shoot(1080, 960);
  EXPECT_TRUE(isRed(f->at(540, 480)));
  EXPECT_TRUE(isRed(f->at(280, 480)));
  Px bar = f->at(100, 480);
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);
}

TEST_F(RenderTest, ColliderOverlayOnlyWhenAsked) {
  GameObject* o = engine_->createObject("Ground");
  o->addComponent<BoxCollider2D>()->size = {2, 1};
  auto plain = shoot();
  auto debug = shoot(540, 960, true);
  // The box's right edge is 1 unit right of the origin, about pixel x 366,
  // and its top edge half a unit up, about pixel y 432.
  auto greenish = [](Px p) { return p.g > 150 && p.g > p.r + 60; };
  auto lineNear = [&](const Frame& f, int x0, int y0, bool vertical) {
    for (int d = -3; d <= 3; ++d)
      if (greenish(f.at(vertical ? x0 + d : x0, vertical ? y0 : y0 + d))) return true;
    return false;
  };
  EXPECT_FALSE(lineNear(*plain, 366, 480, true));
  EXPECT_TRUE(lineNear(*debug, 366, 480, true));
  EXPECT_TRUE(lineNear(*debug, 300, 432, false));
  EXPECT_FALSE(greenish(debug->at(270, 480)));
}

}  // namespace
