// Sound effects and haptics as a player meets them: through the trace of
// real runs, and the WAV files a person can listen to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "TraceHelpers.h"
#include "engine/Engine.h"
#include "game/feedback/Feedback.h"

using namespace pf;
using namespace pf::test;
namespace fs = std::filesystem;

namespace {

// A null event gives -1, so an event absent from the trace fails the comparison with its expected
// time instead of crashing the test.
double t(const json* e) { return e ? (*e)["t"].get<double>() : -1; }

// Plays the named SoundManager methods, all in the frame the level starts.
struct SoundProbe : Component {
  // Filled from the scene's "calls" list through describe(). A name given twice is played twice.
  std::vector<std::string> calls;
  void onStart() override {
    // Lets the scene name a method by a string. at() throws std::out_of_range for a name that
    // isn't in this table, so a new method has to be entered here before a fixture can call it.
    static const std::map<std::string, void (SoundManager::*)()> kMethods = {
        {"OnPullpin", &SoundManager::OnPullpin},   {"OnBubble", &SoundManager::OnBubble},
        {"OnGrass", &SoundManager::OnGrass},       {"PlayMixSheepClip", &SoundManager::PlayMixSheepClip},
        {"OnLionAtteck", &SoundManager::OnLionAtteck}, {"PlaySmallSheepClip", &SoundManager::PlaySmallSheepClip},
        {"OnLavaMix", &SoundManager::OnLavaMix},   {"OnCoinCollect", &SoundManager::OnCoinCollect}};
    for (auto& c : calls) sound(kMethods.at(c));
  }
  static void describe(Describe<SoundProbe>& d) { d.field("calls", &SoundProbe::calls); }
};
PF_COMPONENT(SoundProbe);

// A copy of the content whose level 1 plays `calls` at its start, with the
// sound manager's fields overridden by `sm`.
std::string fixture(const std::string& tag, const json& calls, const json& sm = json::object()) {
  // The tag keeps fixtures of one process apart, the process id keeps test processes running side
  // by side apart. A directory left under the same name has to go first, because a copy without an
  // overwrite option fails on files that exist.
  fs::path dir = fs::temp_directory_path() / ("pinfold-sound-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  // The type is set after the overrides are copied, so `sm` can't replace it. A null in `sm` stays
  // in the scene as an explicit null.
  json smc = sm;
  smc["type"] = "SoundManager";
  json scene = {{"kind", "scene"},
                {"index", 1},
                {"name", "Sounds"},
                {"objects",
                 {{{"prefab", "LevelFrame"}, {"override", {{"SoundManager", {{"components", {smc}}}}}}},
                  {{"name", "Probe"}, {"components", {{{"type", "SoundProbe"}, {"calls", calls}}}}}}}};
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the scene
  // is on disk before the caller gets the path.
  std::ofstream(dir / "heroes/scenes/level01.json") << scene.dump(1);
  // The caller owns the directory and has to remove it after the run.
  return dir.string();
}

TEST(Sound, LevelOneSoundsAndHapticsInOrderAtTheirTimes) {
  Traced r = traced(level("heroes", 1, 6, {{"PinParent1", 0.5}}));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  std::vector<std::string> order;
  for (auto& e : r.events) {
    if (e["ev"] == "sound") order.push_back(e["method"].get<std::string>() + "@" + std::to_string(e["volume"].get<double>()));
    if (e["ev"] == "haptic") order.push_back("haptic:" + e["kind"].get<std::string>());
  }
  std::vector<std::string> want{"OnPullpin@1.000000", "haptic:soft", "OnPositive@1.000000", "haptic:soft",
                                "onLevelClear@1.000000", "haptic:success"};
  EXPECT_EQ(order, want);
  EXPECT_DOUBLE_EQ(t(r.first("sound", {{"method", "OnPullpin"}})), 0.5);
  EXPECT_NEAR(t(r.first("sound", {{"method", "onLevelClear"}})) - t(r.first("sound", {{"method", "OnPositive"}})), 0.3,
              1e-9);
}

// One case: the preferences stored before the run, then whether sounds and haptics are expected in
// its trace.
struct Switches {
  std::vector<std::pair<std::string, std::string>> prefs;
  bool sounds, haptics;
  std::set<std::string> written;  // first-run keys this run stores
};

class SoundSwitches : public ::testing::TestWithParam<Switches> {};

TEST_P(SoundSwitches, OnlyExactlyOneIsOn) {
  auto opt = level("heroes", 1, 2, {{"PinParent1", 0.5}});
  opt.prefs = GetParam().prefs;
  Traced r = traced(opt);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_EQ(r.count("sound") > 0, GetParam().sounds);
  EXPECT_EQ(r.count("haptic") > 0, GetParam().haptics);
  std::set<std::string> written;
  // Other preferences a run stores are ignored. A key is checked against the set before it goes
  // in, because the set alone would hide a second write.
  for (auto& e : r.all("pref")) {
    std::string k = e["key"];
    if (k == "Sound" || k == "Music" || k == "Haptic" || k == "ads") {
      EXPECT_FALSE(written.count(k)) << k << " written twice";
      written.insert(k);
    }
  }
  EXPECT_EQ(written, GetParam().written);
}

// With nothing stored, the run writes all four keys and both outputs are on. With "ads" stored
// nothing is written, and the switches count as they stand: "0" is off, and so is "2", which shows
// that the test is for 1 and not for non-zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSwitches,
    ::testing::Values(Switches{{}, true, true, {"ads", "Sound", "Music", "Haptic"}},
                      Switches{{{"ads", "x"}, {"Sound", "0"}, {"Music", "1"}, {"Haptic", "1"}}, false, true, {}},
                      Switches{{{"ads", "x"}, {"Sound", "2"}, {"Music", "1"}, {"Haptic", "2"}}, false, false, {}},
                      // Before the first run's marker, a switch at 0 becomes 1.
                      Switches{{{"Sound", "0"}, {"Haptic", "0"}}, true, true, {"ads", "Sound", "Music", "Haptic"}}));

TEST(Sound, ASecondSoundInTheSameFrameGetsATemporarySourceForItsLength) {
  auto opt = level("heroes", 1, 2);
  opt.contentDir = fixture("two", {"OnPullpin", "OnBubble", "OnLionAtteck"});
  Traced r = traced(opt);
  // Removed before the first assertion, since a failing ASSERT returns at once and would leave the
  // copy behind.
  fs::remove_all(opt.contentDir);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  auto sounds = r.all("sound");
  ASSERT_EQ(sounds.size(), 3u);
  // The first call of the frame takes the manager's own source; the two after it find that taken.
  EXPECT_EQ(sounds[0]["source"], "main");
  EXPECT_EQ(sounds[1]["source"], "temp");
  EXPECT_EQ(sounds[2]["source"], "temp");
  // The comparison is exact: a float 0.3 widened to double is about 0.30000001 and would fail
  // here.
  EXPECT_EQ(sounds[1]["volume"], 0.3);
  EXPECT_EQ(sounds[2]["volume"], 0.4);
  // Each temporary source goes when its own clip has played.
  auto destroys = r.all("destroy");
  int temps = 0;
  for (auto& d : destroys)
    if (d["object"].get<std::string>().find("TempAudio") != std::string::npos) ++temps;
  EXPECT_EQ(temps, 2);
  const json* firstGone = r.first("destroy", {{"object", "LevelFrame/SoundManager/TempAudio"}});
  ASSERT_TRUE(firstGone);
  EXPECT_GT(t(firstGone), t(&sounds[1]));
}

// Many drops hissing away on stone in one frame are one hiss, louder for
// each; coins, which are no pile of particles, keep a clink each.
TEST(Sound, SoundsParticlesSetOffTogetherJoinOneVoice) {
  auto opt = level("heroes", 1, 2);
  opt.contentDir = fixture("burst", {"OnLavaMix", "OnLavaMix", "OnLavaMix", "OnLavaMix", "OnCoinCollect",
                                     "OnCoinCollect", "OnCoinCollect"});
  Traced r = traced(opt);
  fs::remove_all(opt.contentDir);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  std::vector<json> hiss, clink;
  // Whatever isn't OnLavaMix counts as a clink, which holds because the fixture calls just these
  // two methods.
  for (auto& e : r.all("sound")) (e["method"] == "OnLavaMix" ? hiss : clink).push_back(e);
  ASSERT_EQ(hiss.size(), 4u) << "every call is in the trace";
  EXPECT_EQ(hiss[0]["source"], "main") << "the first contact keeps its own sound";
  for (size_t i = 1; i < hiss.size(); ++i) {
    EXPECT_EQ(hiss[i]["source"], "burst");
    // The burst number counts the first contact as 1, so the second, third and fourth calls carry
    // 2, 3 and 4.
    EXPECT_EQ(hiss[i]["burst"], int(i) + 1);
    EXPECT_EQ(hiss[i]["volume"], 0.5);
  }
  ASSERT_EQ(clink.size(), 3u);
  // Even the first clink gets a temporary source, as the first hiss already holds the main one in
  // this frame.
  for (auto& e : clink) EXPECT_EQ(e["source"], "temp");
  int temps = 0;
  for (auto& d : r.all("destroy"))
    if (d["object"].get<std::string>().find("TempAudio") != std::string::npos) ++temps;
  EXPECT_EQ(temps, 3) << "only the clinks needed sources of their own";
}

// A pour onto stone: dozens of hisses within a second sound as a few
// voices at most, each starting a burst that the next drops join.
TEST(Sound, APourOntoStoneHissesInAFewVoices) {
  auto opt = level("heroes", 4, 6);
  opt.taps = {{"PinParent1", 0.5}};
  Traced r = traced(opt);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  std::vector<double> voices;
  // A voice that has just started stands at 1, so the first drop to join it must carry 2. The
  // events voice, burst, burst, voice, burst therefore need the numbers 2, 3 and, after the reset,
  // 2 again.
  int calls = 0, lastBurst = 1;
  for (auto& e : r.all("sound")) {
    if (e["method"] != "OnLavaMix") continue;
    ++calls;
    if (e["source"] == "burst") {
      // Each drop joins the newest voice, which counts it in.
      EXPECT_EQ(e["burst"].get<int>(), lastBurst + 1) << "at " << e["t"] << " s";
      lastBurst = e["burst"];
      continue;
    }
    voices.push_back(e["t"]);
    lastBurst = 1;
  }
  // Without enough hisses the checks below would pass while proving little, so a changed level
  // fails here first.
  ASSERT_GE(calls, 10) << "the level no longer pours onto stone";
  ASSERT_GE(voices.size(), 1u);
  const double hiss = 1.3;  // the clip's length
  for (size_t i = 0; i < voices.size(); ++i) {
    // The number of voices sounding can rise only when one starts, so checking at the starts is
    // enough. With starts at 1.0, 1.5 and 2.4 s, the first has ended at 2.3 s, and two sound at
    // 2.4 s.
    int sounding = 0;
    for (double v : voices) sounding += v <= voices[i] && voices[i] < v + hiss;
    EXPECT_LE(sounding, SoundManager::kBurstVoices) << "at " << voices[i] << " s";
  }
  // Integer division: 10 calls allow at most 2 voices.
  EXPECT_LT(int(voices.size()), calls / 3);
}

TEST(Sound, MissingClipsAndEmptyListsLogTheMethodAndPlayNothing) {
  auto opt = level("heroes", 1, 1);
  // The first two methods are left without a clip in two ways, a null field and an empty list. The
  // third keeps its clips and comes last, so it also shows that the failures before it don't stop
  // later sounds.
  opt.contentDir = fixture("missing", {"OnGrass", "PlayMixSheepClip", "PlaySmallSheepClip"},
                           {{"Grass", nullptr}, {"MixSheepClips", json::array()}});
  Traced r = traced(opt);
  fs::remove_all(opt.contentDir);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_TRUE(r.first("log", {{"level", "error"}, {"text", "SoundManager.OnGrass: no clip to play"}}));
  EXPECT_TRUE(r.first("log", {{"level", "error"}, {"text", "SoundManager.PlayMixSheepClip: the clip list is empty"}}));
  ASSERT_EQ(r.count("sound"), 1);  // only the lamb, from its list
  EXPECT_EQ(r.all("sound")[0]["method"], "PlaySmallSheepClip");
  EXPECT_EQ(r.all("sound")[0]["volume"], 0.5);
}

// The 16-bit samples of a WAV file's data chunk.
std::vector<int16_t> wavSamples(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<int16_t> out;
  // Starts past the 12 bytes of "RIFF", file size and "WAVE". Each chunk then has a four-byte id
  // and a four-byte size before its contents. The bound keeps that header inside the file, and a
  // file without a data chunk gives an empty result.
  for (size_t i = 12; i + 8 <= bytes.size();) {
    uint32_t size;
    std::memcpy(&size, &bytes[i + 4], 4);
    if (std::memcmp(&bytes[i], "data", 4) == 0) {
      out.resize(size / 2);
      std::memcpy(out.data(), &bytes[i + 8], out.size() * 2);
      break;
    }
    // A 16-byte format chunk takes i from 12 to 36, where the next chunk's id stands.
    i += 8 + size;
  }
  return out;
}

TEST(Sound, EveryClipIsWrittenAsAnAudibleDistinctUnclippedWav) {
  fs::path dir = fs::temp_directory_path() / ("pinfold-wavs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Runs the built program itself, so the command line and the file writing are tested along with
  // the synthesis.
  std::string cmd = std::string(PINFOLD_BIN) + " sounds --out " + dir.string() + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::set<std::vector<int16_t>> distinct;
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    ++files;
    auto s = wavSamples(e.path());
    ASSERT_FALSE(s.empty()) << e.path();
    int peak = 0;
    // Widened to int, a sample of -32768 has the magnitude 32768 and fails the clipping check
    // below.
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // About 9 % of full scale, which is 32767.
    EXPECT_GT(peak, 3000) << e.path() << " is nearly silent";
    EXPECT_LT(peak, 32767) << e.path() << " clips";
    distinct.insert(s);
    if (e.path().stem() == "HomeMusic") {
      // The loop's seam: the last sample runs on into the first.
      EXPECT_LT(std::abs(int(s.back()) - int(s.front())), 1200) << "a click at the music's seam";
    }
  }
  // This equals the length of kGameClips in the synthesizer's tests; a clip added to the content
  // changes both.
  EXPECT_EQ(files, 33);
  // The set compares whole sample vectors, so two files with the same sound leave it smaller than
  // the file count.
  EXPECT_EQ(int(distinct.size()), files) << "two clips sound the same";
  fs::remove_all(dir);
}

}  // namespace
