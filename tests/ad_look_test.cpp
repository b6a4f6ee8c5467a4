// What shown ads look like: the banner strip at the bottom of the screen and
// the full-screen overlay over the game, on software-drawn pixels, and where
// the window finds the overlay's close button and the banner.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AdsSim.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

// Channel values from 0 to 255, widened from the surface's bytes; alpha is dropped.
struct Px {
  int r, g, b;
};

// The margins tolerate small drawing differences: the backdrop's ff0000 gives 255, 0, 0 and
// passes.
bool isRed(Px p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool isWhite(Px p) { return p.r > 220 && p.g > 220 && p.b > 220; }

class AdLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test programs running side by side out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("pf_adlook_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "common");
    std::ofstream(dir_ / "common" / "sprites.json") << R"({ "kind": "sprites", "sprites": {
      "Red": { "size": [100, 100], "shapes": [ {"type": "rect", "size": [100, 100], "color": "#ff0000"} ] } } })";
    engine_ = std::make_unique<Engine>();
    ASSERT_TRUE(engine_->content().useDirectory(dir_.string()));
    engine_->content().load();
    // The whole screen red, so anything the ads draw shows.
    GameObject* o = engine_->createObject("Backdrop");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite.name = "Red";
    sr->size = {6, 11};
    AdsConfig cfg;
    // A load started at time 0 is still pending until the clock passes 0.5, which is why the tests
    // advance to 0.6.
    cfg.latency = 0.5;
    // The simulator reads its time from t_ through this fixture, so nothing moves until a test
    // calls advance.
    auto sim = std::make_unique<AdsSim>(cfg, [this] { return t_; }, AdsSim::Viewer::Player);
    // Taken before the move, because the engine owns the simulator afterwards; sim_ is valid only
    // as long as engine_ is.
    sim_ = sim.get();
    engine_->setAds(std::move(sim));
  }
  void TearDown() override {
    // The engine, and the simulator with it, goes before the content directory it was loaded from
    // is deleted.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The argument is an absolute time, not a step: 0.6 followed by 0.7 moves the clock by 0.1 s.
  // Pumping then lets the simulator act on the new time.
  void advance(double to) {
    t_ = to;
    sim_->pump();
  }
  // Owns its surface and frees it once, so it is handed around by unique_ptr and not copied.
  struct Frame {
    SDL_Surface* s = nullptr;
    ~Frame() {
      if (s) SDL_FreeSurface(s);
    }
    Px at(int x, int y) const {
      // Rows are pitch bytes apart, which may exceed width times 4. The read assumes four bytes a
      // pixel with red first in memory, and x and y inside the surface.
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      return {p[0], p[1], p[2]};
    }
  };
  // 540 x 960: half a canvas unit a pixel.
  std::unique_ptr<Frame> shoot() {
    auto f = std::make_unique<Frame>();
    std::string err;
    f->s = renderToSurface(540, 960, &err);
    EXPECT_NE(f->s, nullptr) << err;
    return f;
  }
  // The canvas origin is the screen's centre with y pointing up, while pixels count down from the
  // top left: canvas (0, -800) becomes pixel (270, 880).
  static int px(float canvasX) { return int(270 + canvasX / 2); }
  static int py(float canvasY) { return int(480 - canvasY / 2); }

  double t_ = 0;
  AdsSim* sim_ = nullptr;
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

TEST(AdLayoutTest, BannerSizesAndWhereClicksLand) {
  EXPECT_EQ(AdLayout::bannerSize(AdSize::smartBanner()).x, 1080);
  EXPECT_EQ(AdLayout::bannerSize(AdSize::smartBanner()).y, 150) << "50 dp on a 640 dp tall phone";
  EXPECT_EQ(AdLayout::bannerSize(AdSize::banner()).x, 960);
  std::vector<BannerState> bottom{{"b", AdSize::smartBanner(), AdPosition::Bottom}};
  std::vector<BannerState> top{{"b", AdSize::banner(), AdPosition::Top}};
  struct Case {
    Vec2 at;
    const std::vector<BannerState>* banners;
    std::optional<AdPosition> hit;
  };
  // The bottom strip covers y from -960 to -810, so -900 hits and -800 misses. The 960 wide banner
  // ends at x = 480, so 500 falls beside it.
  const Case cases[] = {
      {{0, -900}, &bottom, AdPosition::Bottom}, {{530, -959}, &bottom, AdPosition::Bottom},
      {{0, -800}, &bottom, std::nullopt},       {{0, 900}, &bottom, std::nullopt},
      {{0, 900}, &top, AdPosition::Top},        {{500, 900}, &top, std::nullopt},  // beside a 960 wide one
  };
  for (const Case& c : cases) EXPECT_EQ(AdLayout::bannerAt(c.at, *c.banners), c.hit) << c.at.x << "," << c.at.y;
  EXPECT_FALSE(AdLayout::bannerAt({0, -900}, {}).has_value());
  EXPECT_TRUE(AdLayout::onCloseButton({AdLayout::kCloseX, AdLayout::kCloseY}));
  EXPECT_TRUE(AdLayout::onCloseButton({AdLayout::kCloseX + 40, AdLayout::kCloseY - 40}));
  EXPECT_FALSE(AdLayout::onCloseButton({0, 0}));
}

TEST_F(AdLookTest, ALoadedBannerIsAStripAtTheBottomAndGoesWithItsView) {
  auto banner = sim_->createBanner("unit", AdSize::smartBanner(), AdPosition::Bottom);
  banner->load(AdRequest());
  auto before = shoot();
  EXPECT_TRUE(isRed(before->at(270, 940))) << "nothing drawn before the banner has loaded";
  advance(0.6);
  auto shown = shoot();
  for (int x : {10, 270, 530}) EXPECT_FALSE(isRed(shown->at(x, 955))) << x;
  // The strip's top edge lies at pixel row 885; this samples row 890, just inside, and the next
  // check row 880, just above.
  EXPECT_FALSE(isRed(shown->at(270, py(-960 + 140))));
  EXPECT_TRUE(isRed(shown->at(270, py(-960 + 160)))) << "no taller than 150 units";
  EXPECT_TRUE(isRed(shown->at(270, 480)));
  banner->hide();
  EXPECT_TRUE(isRed(shoot()->at(270, 940)));
  // Shown again first, so that the red pixel afterwards is due to destroy and not to the earlier
  // hide.
  banner->show();
  banner->destroy();
  EXPECT_TRUE(isRed(shoot()->at(270, 940)));
}

TEST_F(AdLookTest, AShownAdCoversTheGameUntilItIsClosed) {
  std::shared_ptr<InterstitialAd> ad;
  sim_->loadInterstitial("unit", AdRequest(), [&](auto a, const AdError*) { ad = a; });
  advance(0.6);
  ASSERT_TRUE(ad);
  ad->show();
  advance(0.7);
  auto f = shoot();
  int red = 0;
  for (int y = 5; y < 960; y += 50)
    for (int x = 5; x < 540; x += 50) red += isRed(f->at(x, y));
  EXPECT_EQ(red, 0) << "the overlay covers the whole screen";
  // The close button shows its cross only once the ad may be closed.
  int cx = px(AdLayout::kCloseX), cy = py(AdLayout::kCloseY);
  // Nine pixels right and down of the centre is a point on the cross's diagonal, away from its
  // middle.
  EXPECT_FALSE(isWhite(f->at(cx + 9, cy + 9)));
  // The ad was shown at 0.6, so the first picture was taken 0.1 s in and the next one 2.4 s in.
  advance(3);
  EXPECT_TRUE(isWhite(shoot()->at(cx + 9, cy + 9)));
  EXPECT_TRUE(sim_->closeOverlay());
  EXPECT_TRUE(isRed(shoot()->at(270, 480)));
}

}  // namespace
