// The player's notice that progress cannot be kept: shown once per notice,
// over whatever screen is up, for a few seconds, and carried across scenes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "game/flow/SaveNotice.h"

using namespace pf;

TEST(SaveNotice, ShowsEachNoticeOnceForAFewSecondsAcrossScenes) {
  app::RunOptions opt;
  opt.pack = "heroes";
  opt.level = 0;
  app::Session s;
  std::string err;
  ASSERT_TRUE(s.boot(opt, nullptr, err)) << err;
  Engine& e = s.engine();
  SaveNotice* n = SaveNotice::install(e);
  s.frame();
  EXPECT_FALSE(n->showing());  // nothing to say yet

  e.prefs().setPlayerNotice("Progress cannot be saved on this device");
  s.frame();
  ASSERT_TRUE(n->showing());
  GameObject* text = e.findPath("SaveNotice/Toast/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<Text>()->text, "Progress cannot be saved on this device");
  if (const char* dir = std::getenv("PINFOLD_LOOK_DIR")) renderToPng(std::string(dir) + "/save-notice.png", 540, 960);

  // It survives the move to a level and goes after its time.
  e.loadScene(1);
  int frames = int(SaveNotice::kShowSeconds * 60) - 10;
  for (int i = 0; i < frames; ++i) s.frame();
  EXPECT_EQ(e.sceneIndex(), 1);
  EXPECT_TRUE(n->showing());
  for (int i = 0; i < 20; ++i) s.frame();
  EXPECT_FALSE(n->showing());
  // The same notice is not shown again; a new one is.
  for (int i = 0; i < 60; ++i) s.frame();
  EXPECT_FALSE(n->showing());
  e.prefs().setPlayerNotice("Saved progress was damaged; starting afresh");
  s.frame();
  EXPECT_TRUE(n->showing());
}
