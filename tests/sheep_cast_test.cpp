// The sheep family's cast as its levels use it: every clip of the clip
// vocabulary on its character under its exact name and on its track, loops
// that close, prefabs carrying what the levels look up (tag, box collider,
// idle clip, the two death marks), characters big enough to read on a phone,
// and the rig loader's check of the tracks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "CastChecks.h"
#include "app/Gallery.h"
#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

using namespace pf;

namespace {

struct ClipRow {
  const char* character;  // the prefab's object name
  const char* clip;
  std::vector<int> tracks;
  bool loop;  // as its track plays it
};

// The clip vocabulary: what the sheep levels and their colliders play, on
// which track, and whether that track loops it.
const ClipRow kVocabulary[] = {
    {"Player", "1-idle sheep", {0}, true},
    {"Player", "2-thinking sheep", {1}, true},
    {"Player", "3-angry sheep", {2}, true},
    {"Player", "4-running sheep", {3}, true},
    {"Player", "5-jumping sheep", {4}, true},
    {"Player", "11-die", {10}, false},
    {"SmallSheep", "1-idle", {0}, true},
    {"SmallSheep", "2-running", {1}, true},
    {"SmallSheep", "3-jumping happy", {2}, true},
    {"SmallSheep", "4-die", {3}, false},
    {"Fox", "FOX DIE", {1, 5}, false},
    {"Fox", "angry Walk", {4}, true},
    {"Fox", "attack", {5}, false},
    {"Fox", "ideal", {6}, true},
    {"Lion", "Walk", {2}, true},
    {"Lion", "attack", {3}, false},
    {"Lion", "die", {4}, false},
    {"Lion", "ideal", {5}, true},
    {"Dog", "Attack", {0}, false},
    {"Dog", "Die", {1}, false},
    {"Dog", "hungry", {4}, true},
    {"Dog", "run", {4, 6}, true},
    {"Dog", "ideal", {5}, true},
    {"SnowMan", "Angry Walk", {2}, true},
    {"SnowMan", "Attack", {3}, false},
    {"SnowMan", "die", {4}, false},
    {"SnowMan", "ideal", {5}, true},
    {"Snake", "FIGHT", {0}, false},
    {"Snake", "idle", {2}, true},
    {"Snake", "running", {3}, true},
    {"Plant", "ideal", {0}, true},
    {"Plant", "shoot", {1}, false},
    {"Scrop", "Die", {0}, false},
    {"Scrop", "Idle", {1}, true},
    {"Scrop", "attack", {3}, false},
    {"Tiger", "Ideal", {1}, true},
    {"Tiger", "attack", {3}, false},
    // No level plays the chicken or the bullet by name; they have clips of
    // their own.
    {"Chiken", "idle", {0}, true},
    {"Chiken", "flap", {1}, true},
    {"Bullet", "fly", {0}, true},
};

struct Character {
  const char* name;  // object name, tag and prefab name
  const char* idle;  // the clip it starts on
};
const Character kCast[] = {{"Player", "1-idle sheep"}, {"SmallSheep", "1-idle"}, {"Fox", "ideal"},
                           {"Lion", "ideal"},          {"Dog", "ideal"},         {"SnowMan", "ideal"},
                           {"Snake", "idle"},          {"Plant", "ideal"},       {"Scrop", "Idle"},
                           {"Tiger", "Ideal"},         {"Chiken", "idle"}};

const char* const kHeroRigs[] = {"Rumo", "Lanko", "Villan", "Dog", "Crocodile", "Snake"};

struct SheepCastTest : ::testing::Test {
  Engine eng;
  void SetUp() override {
    eng.content().useEmbedded();
    eng.content().load();
  }
  // The pack's own prefab, as a sheep scene gets it, started.
  GameObject* spawn(const std::string& name) {
    std::unique_ptr<GameObject> built = eng.content().buildPrefab("sheep", name);
    GameObject* o = built.get();
    eng.adoptRoot(std::move(built));
    eng.runCreate(o);
    eng.startPending();
    return o;
  }
};

TEST_F(SheepCastTest, EveryClipOfTheVocabularyIsOnItsCharacterUnderItsNameAndTrack) {
  std::map<std::string, std::set<std::string>> expected;
  for (const ClipRow& row : kVocabulary) {
    SCOPED_TRACE(std::string(row.character) + " \"" + row.clip + "\"");
    expected[row.character].insert(row.clip);
    ASSERT_TRUE(eng.content().hasPrefab("sheep", row.character));
    GameObject* o = spawn(row.character);
    auto* anim = o->getComponent<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    const Rig* rig = anim->rigData();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->clips.count(row.clip)) << "missing from rig " << rig->name;
    const Rig::Clip& clip = rig->clips.at(row.clip);
    EXPECT_EQ(clip.tracks, row.tracks);
    for (int t : row.tracks) EXPECT_TRUE(clip.playsOn(t));
    const Json& cj = (*rig->json)["clips"][row.clip];
    EXPECT_EQ(cj.value("loop", !row.loop), row.loop) << "the clip is drawn for the other kind of playback";

    castcheck::expectClipFits(*rig, clip, row.loop);

    // Played the way the sheep levels play clips: every track cleared, then
    // the clip on its track.
    for (int t : row.tracks) {
      anim->clearTracks();
      anim->setAnimation(t, row.clip, row.loop);
      EXPECT_EQ(anim->currentClip(t), row.clip);
      EXPECT_EQ(anim->trackLoops(t), row.loop);
    }
    eng.destroy(o);
    eng.frame(0);
  }
  // Nothing else: a clip the levels never ask for would be dead weight, and a
  // near-miss of a name (another case, a stray space) would hide a typo.
  for (auto& [character, clips] : expected) {
    GameObject* o = spawn(character);
    const Rig* rig = o->getComponent<SkeletonAnimation>()->rigData();
    for (auto& [name, c] : rig->clips) EXPECT_TRUE(clips.count(name)) << character << " has an extra clip " << name;
    eng.destroy(o);
    eng.frame(0);
  }
}

TEST_F(SheepCastTest, PrefabsCarryTagBoxColliderIdleClipAndTwoHiddenDeathMarks) {
  for (const Character& c : kCast) {
    SCOPED_TRACE(c.name);
    GameObject* o = spawn(c.name);
    EXPECT_EQ(o->name, c.name);
    EXPECT_EQ(o->tag, c.name);
    EXPECT_NE(o->getComponent<RigidBody2D>(), nullptr);
    // The levels pin characters down by removing their box collider.
    EXPECT_NE(o->getComponent<BoxCollider2D>(), nullptr);
    auto* anim = o->getComponent<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentClip(0), c.idle);
    EXPECT_TRUE(anim->trackLoops(0));

    // The plant keeps its bullet as its first child until it spits it; the
    // two marks follow it there, and come first everywhere else.
    size_t first = 0;
    if (std::string(c.name) == "Plant") {
      ASSERT_GE(o->childCount(), 1u);
      GameObject* bullet = o->child(0);
      EXPECT_EQ(bullet->name, "Bullet");
      EXPECT_FALSE(bullet->activeSelf());
      first = 1;
    }
    ASSERT_EQ(o->childCount(), first + 2);
    for (size_t i = first; i < first + 2; ++i) {
      GameObject* mark = o->child(i);
      EXPECT_FALSE(mark->activeSelf()) << mark->name;
      auto* ma = mark->getComponent<SkeletonAnimation>();
      ASSERT_NE(ma, nullptr) << mark->name;
      ASSERT_NE(ma->rigData(), nullptr) << mark->name;
      EXPECT_TRUE(ma->rigData()->clips.count(ma->animationName)) << mark->name;
      EXPECT_GT(mark->localPosition().z, 0) << mark->name << " is drawn over its character";
    }
    EXPECT_EQ(o->child(first)->name, "HitBurst");
    EXPECT_EQ(o->child(first + 1)->name, "Soul");
    // Switched on, each mark shows: the burst pops over the character, the
    // soul rises above where it started.
    for (size_t i = first; i < first + 2; ++i) {
      GameObject* mark = o->child(i);
      mark->setActive(true);
      eng.frame(1.0);
      auto b = app::drawnBounds(*mark);
      ASSERT_TRUE(b.has_value()) << mark->name;
      EXPECT_GT(b->width(), 0.2f) << mark->name;
      mark->setActive(false);
    }
    eng.destroy(o);
    eng.frame(0);
  }
  GameObject* bullet = spawn("Bullet");
  EXPECT_EQ(bullet->name, "Bullet");
  auto* body = bullet->getComponent<RigidBody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), BodyType::Kinematic) << "the level moves the bullet; gravity must not";
  EXPECT_NE(bullet->getComponent<CircleCollider2D>(), nullptr);
}

// A phone view is 5.6 units wide: a character must stand about a unit tall
// and take at least a seventh of the width, facing +x, feet on the bottom of
// its collider.
TEST_F(SheepCastTest, CharactersStandAboutAUnitTallFacingRightOnTheirColliders) {
  for (const Character& c : kCast) {
    SCOPED_TRACE(c.name);
    GameObject* o = spawn(c.name);
    eng.frame(0);
    auto* anim = o->getComponent<SkeletonAnimation>();
    auto b = app::drawnBounds(*o);
    ASSERT_TRUE(b.has_value());
    EXPECT_GE(b->width(), 0.8f);
    EXPECT_GE(b->height(), 0.75f);
    EXPECT_LE(b->height(), 1.3f);
    auto* box = o->getComponent<BoxCollider2D>();
    float bottom = o->position().y + box->offset.y - box->size.y / 2;
    EXPECT_NEAR(b->y0, bottom, 0.04f) << "the feet stand on the collider's bottom";
    // The collider covers the body: most of the drawing's width, all of its height.
    EXPECT_GE(box->size.x, 0.45f * b->width());
    EXPECT_LE(box->size.x, b->width());
    EXPECT_LE(box->size.y, b->height() + 0.02f);
    // Facing +x: the eyes are ahead of the collider's centre.
    const Rig* rig = anim->rigData();
    int eyes = rig->boneIndex("eyes");
    ASSERT_GE(eyes, 0);
    EXPECT_GT(anim->pose()[size_t(eyes)].tx, o->position().x + box->offset.x);
    eng.destroy(o);
    eng.frame(0);
  }
}

TEST_F(SheepCastTest, TheHeroCastStillPlaysEverythingOnTrackZero) {
  for (const char* name : kHeroRigs) {
    const Rig* rig = Rig::get(name);
    ASSERT_NE(rig, nullptr) << name;
    for (auto& [clip, c] : rig->clips) EXPECT_EQ(c.tracks, std::vector<int>{0}) << name << " " << clip;
  }
}

TEST(RigTracks, TheLoaderReadsAClipsTracksAndRefusesBadOnes) {
  struct Case {
    const char* track;  // the JSON of the clip's "track", or "" for none
    std::vector<int> tracks;
    const char* error;  // a part of the message, or "" when the rig is sound
  } cases[] = {
      {"", {0}, ""},
      {"0", {0}, ""},
      {"10", {10}, ""},
      {"[6, 4]", {4, 6}, ""},
      {"11", {}, "from 0 to 10, not 11"},
      {"-1", {}, "from 0 to 10, not -1"},
      {"2.5", {}, "not 2.5"},
      {"\"3\"", {}, "not \"3\""},
      {"true", {}, "not true"},
      {"[]", {}, "empty"},
      {"[4, 4]", {}, "names 4 twice"},
      {"[4, 12]", {}, "not 12"},
  };
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("pf_rigtracks_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    fs::remove_all(dir);
    fs::create_directories(dir / "common" / "rigs");
    std::string clip = std::string("{\"duration\": 1") + (*c.track ? std::string(", \"track\": ") + c.track : "") + "}";
    std::ofstream(dir / "common" / "rigs" / "probe.json")
        << "{\"kind\": \"rig\", \"name\": \"Probe\", \"bones\": [{\"name\": \"root\"}], \"slots\": [], "
           "\"clips\": {\"Wave hello\": " + clip + "}}";
    Content content;
    ASSERT_TRUE(content.useDirectory(dir.string()));
    std::string error;
    try {
      content.load();
    } catch (const ContentError& e) {
      error = e.what();
    }
    if (!*c.error) {
      EXPECT_EQ(error, "");
      Engine eng;
      eng.content().useDirectory(dir.string());
      eng.content().load();
      const Rig* rig = Rig::get("Probe");
      ASSERT_NE(rig, nullptr);
      EXPECT_EQ(rig->clips.at("Wave hello").tracks, c.tracks);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_NE(error.find("common/rigs/probe.json"), std::string::npos) << error;
      EXPECT_NE(error.find("\"Wave hello\""), std::string::npos) << error;
    }
  }
  fs::remove_all(dir);
}

using castcheck::runPinfold;

TEST(RigTracks, ABadTrackInAContentFolderIsOneLineAndStatusTwo) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("pf_badtrack_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "common" / "rigs");
  std::ofstream(dir / "common" / "rigs" / "probe.json")
      << R"({"kind": "rig", "name": "Probe", "bones": [], "clips": {"run": {"track": 12}}})";
  int rc = -1;
  std::string out = runPinfold("gallery --pack sheep --content \"" + dir.string() + "\" --out \"" +
                                   (dir / "sheet.png").string() + "\"",
                               rc);
  EXPECT_EQ(rc, 2) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find("probe.json"), std::string::npos) << out;
  EXPECT_NE(out.find("\"run\""), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "sheet.png"));
  fs::remove_all(dir);
}

// The sheep sheet: each character in each clip and with each death mark, in
// cells that do not overlap, each figure inside its own cell.
TEST(SheepGallery, EveryCharacterInEveryClipAndMarkInCellsOfItsOwn) {
  Engine eng;
  eng.content().useEmbedded();
  eng.content().load();
  std::string error;
  std::vector<app::SheetCell> cells = app::buildSheepSheet(eng, error);
  ASSERT_FALSE(cells.empty()) << error;
  std::set<std::pair<std::string, std::string>> shown, marked;
  for (const app::SheetCell& c : cells) {
    if (c.mark.empty()) shown.insert({c.character, c.clip});
    else marked.insert({c.character, c.mark});
  }
  for (const ClipRow& row : kVocabulary) EXPECT_TRUE(shown.count({row.character, row.clip})) << row.clip;
  for (const Character& c : kCast)
    for (const char* mark : {"HitBurst", "Soul"}) EXPECT_TRUE(marked.count({c.name, mark})) << c.name << mark;
  castcheck::expectCellsApart(cells);
}

TEST(SheepGallery, TheBinaryDrawsTheSheetAndRefusesAnUnknownPack) {
  std::string out = ::testing::TempDir() + "pf_sheep_gallery_" + std::to_string(::getpid()) + ".png";
  std::remove(out.c_str());
  int rc = -1;
  std::string text = runPinfold("gallery --pack sheep --width 270 --height 480 --out \"" + out + "\"", rc);
  EXPECT_EQ(rc, 0) << text;
  EXPECT_EQ(text, "");
  EXPECT_EQ(castcheck::pngSize(out), std::make_pair(270, 480));
  std::remove(out.c_str());

  text = runPinfold("gallery --pack goats --out \"" + out + "\"", rc);
  EXPECT_EQ(rc, 2);
  EXPECT_NE(text.find("goats"), std::string::npos) << text;
  text = runPinfold("gallery --strips NoSuchRig --out \"" + out + "\"", rc);
  EXPECT_EQ(rc, 2);
  EXPECT_NE(text.find("NoSuchRig"), std::string::npos) << text;
}

}  // namespace
