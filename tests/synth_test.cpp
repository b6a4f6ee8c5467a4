// The synthesizer, the game's clip recipes, the mixer backend and the
// controller rumble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include "engine/Content.h"
#include "engine/MixerAudio.h"
#include "engine/RumbleHaptics.h"
#include "engine/Synth.h"
#include "engine/Trace.h"

namespace pf {
namespace {

using nlohmann::json;

// Loaded on first use and shared by the tests. The object is deliberately not deleted, so
// references into it stay valid until the process ends, whatever the order of static destruction.
const Content& gameContent() {
  static Content* c = [] {
    auto* c = new Content;
    c->useDirectory(PINFOLD_SOURCE_DIR "/content");
    c->load();
    return c;
  }();
  return *c;
}

// The largest magnitude, from either side of zero; an empty clip gives 0.
double peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

// The range is half open and `to` is cut to the clip's end, so the default covers everything from
// `from` on. An empty range gives 0 instead of dividing by zero.
double rmsOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Uses the synthesizer's own conversion, so the windows in these tests meet its sample positions:
// at(0.25) is 11025 at 44100 samples a second.
std::size_t at(double seconds) { return Synth::sampleCount(seconds); }

// The strongest period between 1/1000 s and 1/100 s of a stretch of sound,
// as a frequency: good enough to tell a lamb from a sheep.
double pitchOf(const std::vector<float>& s, std::size_t from, std::size_t n) {
  // Autocorrelation: the stretch is multiplied with itself shifted by `lag`, and the sum is
  // largest where the shift matches a period. At 44100 samples a second the lags run from 44 to
  // 441. The caller must leave kRate / 100 samples after from + n, because s[i + lag] is not
  // bounds-checked.
  int best = 0;
  double bestScore = -1;
  for (int lag = Synth::kRate / 1000; lag <= Synth::kRate / 100; ++lag) {
    double c = 0;
    for (std::size_t i = from; i < from + n; ++i) c += double(s[i]) * s[i + lag];
    // The strict comparison keeps the shorter of two equally good lags, and so the higher
    // frequency.
    if (c > bestScore) bestScore = c, best = lag;
  }
  // A lag of 100 samples at 44100 gives 441 Hz.
  return double(Synth::kRate) / best;
}

// Zero counts as positive, so silence has no crossings. A steady sine has two per period.
std::size_t zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  std::size_t n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// --- the game's clips -------------------------------------------------------------

const std::vector<std::string> kGameClips{
    "Button", "LevelClear", "LoseLevel", "Positive", "CoinCollect", "Pullpin", "Dog", "DogDeth",
    "FoxDeth", "Fox", "Grass", "LavaMix", "Bubble", "BubbleLava", "Exp", "LionAtteck",
    "LionDath", "WoodGround", "StoneHit", "Snake", "Monster", "Scrop", "Man", "MetalHit",
    "ConnectionError", "Sheep1", "Sheep2", "Sheep3", "Sheep4", "Lamb1", "Lamb2", "Lamb3",
    "HomeMusic"};

TEST(Clips, EveryClipTheGamePlaysHasARecipe) {
  // EXPECT rather than ASSERT, so one run names every missing recipe.
  for (const std::string& name : kGameClips)
    EXPECT_NE(gameContent().resource("clip", name), nullptr) << name;
}

TEST(Clips, EveryRecipeRendersToItsLengthWithoutClipping) {
  auto names = gameContent().resourceNames("clip");
  ASSERT_FALSE(names.empty());
  std::set<std::size_t> fingerprints;
  // Goes through what the content holds, not through kGameClips, so a recipe added there is
  // checked without a change here.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const json& recipe = *gameContent().resource("clip", name);
    std::vector<float> s;
    ASSERT_NO_THROW(s = Synth::render(recipe));
    double length = recipe["length"].get<double>();
    EXPECT_EQ(s.size(), std::size_t(std::llround(length * 44100)));
    if (name == "HomeMusic") {
      EXPECT_GE(length, 8.0);
      EXPECT_LE(length, 20.0);
    } else {
      EXPECT_GE(length, 0.1);
      EXPECT_LE(length, 2.0);
    }
    // Has to be checked on its own: std::max(p, NaN) keeps p, so peakOf would pass over a NaN.
    for (float x : s) ASSERT_TRUE(std::isfinite(x));
    EXPECT_LE(peakOf(s), Synth::kMaxPeak + 1e-6);
    EXPECT_GE(peakOf(s), 0.3);
    // A single click could meet the peak check; the mean level asks for a sound with some body.
    EXPECT_GT(rmsOf(s), 0.01);
    // Two clips that render the same would be one sound under two names.
    std::size_t h = std::hash<std::string>{}(
        std::string(reinterpret_cast<const char*>(s.data()), std::min<std::size_t>(s.size(), 4096) * sizeof(float)));
    // insert reports false for a hash seen before. The hash covers at most 4096 samples, about 93
    // ms, so clips have to differ within that opening.
    EXPECT_TRUE(fingerprints.insert(h).second);
  }
}

TEST(Clips, LambsBleatHigherThanSheep) {
  auto pitch = [](const char* name) {
    auto s = Synth::render(*gameContent().resource("clip", name));
    // Skips the first 0.1 s and measures the next 0.1 s. With the longest lag of 0.01 s on top, a
    // clip tested here needs at least 0.21 s.
    return pitchOf(s, at(0.1), at(0.1));
  };
  // The extremes start beyond any pitch pitchOf can return, so the first clip measured replaces
  // them.
  double highestSheep = 0, lowestLamb = 1e9;
  for (const char* n : {"Sheep1", "Sheep2", "Sheep3", "Sheep4"}) highestSheep = std::max(highestSheep, pitch(n));
  for (const char* n : {"Lamb1", "Lamb2", "Lamb3"}) lowestLamb = std::min(lowestLamb, pitch(n));
  EXPECT_GT(highestSheep, 200);
  EXPECT_LT(highestSheep, 420);
  // The lowest lamb is held against the highest sheep, so each lamb clears each sheep: with a
  // sheep at 400 Hz, no lamb may be at 520 Hz or below.
  EXPECT_GT(lowestLamb, highestSheep * 1.3);
}

TEST(Clips, HomeMusicLoopsWithoutASeam) {
  const json& recipe = *gameContent().resource("clip", "HomeMusic");
  EXPECT_TRUE(recipe.value("loop", false));
  auto s = Synth::render(recipe);
  float biggestStep = 0;
  // The clip's own largest step between neighbouring samples is the yardstick: a jump at the turn
  // that is no bigger doesn't stand out as a click.
  for (std::size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep);
  // Something sounds in the first and the last half second: no gap at the turn.
  EXPECT_GT(rmsOf(s, 0, at(0.5)), 0.01);
  EXPECT_GT(rmsOf(s, s.size() - at(0.5)), 0.01);
}

// --- the synthesizer --------------------------------------------------------------

TEST(Synth, RecipesRenderTheSameEveryTime) {
  json noisy = json::parse(R"({"length": 0.3, "seed": 4, "layers": [
      {"wave": "noise", "freq": 300, "repeat": {"count": 5, "every": 0.05, "jitter": 0.03, "spread": 5}},
      {"wave": "noise", "filters": [{"type": "bandpass", "freq": [[0, 500], [0.3, 4000]], "q": 3}]}]})");
  // The noise and the random part of the repeats must come from the recipe's seed alone. State
  // carried over from one render to the next would break the equality below.
  auto a = Synth::render(noisy);
  EXPECT_EQ(a, Synth::render(noisy));
  // The same recipe with just its seed changed has to sound different, or the seed would have no
  // effect.
  noisy["seed"] = 5;
  EXPECT_NE(a, Synth::render(noisy));
  for (const char* name : {"Bubble", "Exp", "HomeMusic"}) {
    const json& r = *gameContent().resource("clip", name);
    EXPECT_EQ(Synth::render(r), Synth::render(r)) << name;
  }
}

TEST(Synth, LayersSoundOnlyFromTheirStartThroughTheirRelease) {
  auto s = Synth::render(json::parse(R"({"length": 1.0, "layers": [
      {"wave": "sine", "freq": 440, "start": 0.25, "dur": 0.2, "env": {"attack": 0.01, "release": 0.1}}]})"));
  ASSERT_EQ(s.size(), at(1.0));
  // Exactly zero, not merely quiet: before its start a layer adds nothing to the mix.
  EXPECT_EQ(rmsOf(s, 0, at(0.25)), 0.0);
  // The window begins after the 0.01 s attack and ends with the held part at 0.45 s.
  EXPECT_GT(rmsOf(s, at(0.27), at(0.45)), 0.3);
  EXPECT_GT(rmsOf(s, at(0.46), at(0.53)), 0.05);   // the release
  EXPECT_EQ(rmsOf(s, at(0.551), s.size()), 0.0);  // 0.25 + 0.2 + 0.1
  // The recipe names no peak, so this is the default level that a render is scaled to.
  EXPECT_NEAR(peakOf(s), 0.9, 1e-6);
  // 440 Hz: 880 zero crossings a second.
  EXPECT_NEAR(double(zeroCrossings(s, at(0.27), at(0.45))), 880 * 0.18, 3);
}

// The three hits start at 0, 0.15 and 0.3 s. The repeat's gain applies again at each one, which
// makes their levels 1, 0.5 and 0.25.
TEST(Synth, RepeatsAndPeakSettings) {
  auto s = Synth::render(json::parse(R"({"length": 0.5, "peak": 0.5, "layers": [
      {"wave": "square", "freq": 200, "dur": 0.05, "env": {"attack": 0.001, "release": 0.001},
       "repeat": {"count": 3, "every": 0.15, "gain": 0.5}}]})"));
  EXPECT_NEAR(peakOf(s), 0.5, 1e-6);
  // Each window starts 5 ms into its hit and ends 5 ms before the 50 ms are over, which keeps
  // attack and release out of the levels.
  double first = rmsOf(s, at(0.005), at(0.045)), second = rmsOf(s, at(0.155), at(0.195)),
         third = rmsOf(s, at(0.305), at(0.345));
  EXPECT_NEAR(second / first, 0.5, 0.02);
  EXPECT_NEAR(third / first, 0.25, 0.02);
  EXPECT_EQ(rmsOf(s, at(0.06), at(0.15)), 0.0);
  // The last hit ends at 0.3 + 0.05 + 0.001 = 0.351 s.
  EXPECT_EQ(rmsOf(s, at(0.36), s.size()), 0.0);
  // The ceiling itself is a valid peak.
  auto loud = Synth::render(json::parse(R"({"length": 0.2, "peak": 0.9, "layers": [{"wave": "saw", "freq": 100}]})"));
  EXPECT_NEAR(peakOf(loud), 0.9, 1e-6);
  // Exact on purpose. The float nearest to 0.9 lies just below it, while the next float up would
  // already be over the ceiling.
  EXPECT_LE(peakOf(loud), 0.9);
}

// What a filter leaves of a tone, against an unfiltered reference tone later
// in the same clip (normalisation scales both alike).
double filterGain(double hz, const char* filters) {
  // The tone under test runs to 0.35 s and the 50 Hz reference starts at 0.4 s, so the two don't
  // overlap.
  json r = {{"length", 0.5},
            {"layers", json::array({{{"wave", "sine"}, {"freq", hz}, {"dur", 0.35}},
                                    {{"wave", "sine"}, {"freq", 50.0}, {"start", 0.4}}})}};
  // Added to the first layer alone, which leaves the reference as it is.
  r["layers"][0]["filters"] = json::parse(filters);
  auto s = Synth::render(r);
  // Starting at 0.1 s gives the filter time to settle. The reference window of 0.08 s holds four
  // whole 50 Hz periods, so its level doesn't depend on the phase. A result of 1 means that the
  // filter left the tone's strength alone.
  return rmsOf(s, at(0.1), at(0.35)) / rmsOf(s, at(0.41), at(0.49));
}

TEST(Synth, FiltersShapeTheSpectrum) {
  struct Case {
    const char* filters;
    double passed, stopped, minRatio;
  };
  // Each row gives a tone to let through, a tone to hold back and the least ratio between them:
  // the 400 Hz low-pass must leave 200 Hz more than 8 times as strong as 5000 Hz. The last row
  // sweeps its centre down to 800 Hz by 0.05 s. That is before filterGain starts to measure, so it
  // has to do as well as the fixed 800 Hz filter.
  const Case cases[] = {
      {R"([{"type": "lowpass", "cutoff": 400}])", 200, 5000, 8},
      {R"([{"type": "highpass", "cutoff": 3000}])", 5000, 200, 5},
      {R"([{"type": "bandpass", "freq": 800, "q": 6}])", 800, 5000, 10},
      {R"([{"type": "bandpass", "freq": 5000, "q": 6}])", 5000, 800, 10},
      {R"([{"type": "bandpass", "freq": [[0, 5000], [0.05, 800]], "q": 6}])", 800, 5000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filters);
    EXPECT_GT(filterGain(c.passed, c.filters) / filterGain(c.stopped, c.filters), c.minRatio);
  }
  // A band-pass keeps its centre at full strength, whatever its q.
  EXPECT_NEAR(filterGain(800, R"([{"type": "bandpass", "freq": 800, "q": 12}])"), 1.0, 0.05);
}

// A note name starts a note, "-" holds it for one more step, "." rests and "x" is a hit without a
// pitch. The "|" takes no step, so A5 falls on step 4, at 1.0 s. The clip is ten steps long and
// the tone's pattern eight, which makes it start over inside the clip.
TEST(Synth, MusicPlacesNotesOnTheirSteps) {
  // 120 beats a minute, two steps a beat: a step is 0.25 s.
  auto s = Synth::render(json::parse(R"({"length": 2.5, "music": {"bpm": 120, "steps": 2,
      "instruments": {"tone": [{"wave": "sine", "env": {"attack": 0.002, "release": 0.002}}],
                      "tick": [{"wave": "noise", "env": [[0, 1], [0.01, 0]]}]},
      "tracks": [{"instrument": "tone", "notes": "A4 - . . | A5 . . ."},
                 {"instrument": "tick", "notes": ". . . x", "amp": 0.5}]}})"));
  ASSERT_EQ(s.size(), at(2.5));
  // A4 held two steps, A5 for one on step 4; the tick on every fourth step.
  EXPECT_NEAR(double(zeroCrossings(s, at(0.01), at(0.49))), 880 * 0.48, 4);
  // Windows of silence begin 10 ms after a sound's last step ends, well past the 2 ms release.
  EXPECT_LT(rmsOf(s, at(0.51), at(0.74)), 1e-4);
  // The tick's envelope falls from 1 to 0 in 10 ms, so this window is the whole tick.
  EXPECT_GT(rmsOf(s, at(0.75), at(0.76)), 0.01);
  EXPECT_LT(rmsOf(s, at(0.77), at(0.99)), 1e-4);
  EXPECT_NEAR(double(zeroCrossings(s, at(1.01), at(1.24))), 1760 * 0.23, 4);
  EXPECT_LT(rmsOf(s, at(1.26), at(1.74)), 1e-4);
  EXPECT_GT(rmsOf(s, at(1.75), at(1.76)), 0.01);
  // Each track's pattern starts over when it runs out: the tone's after 2 s.
  EXPECT_NEAR(double(zeroCrossings(s, at(2.01), at(2.49))), 880 * 0.48, 4);
}

// The layer rings until 0.8 + 0.1 + 0.3 = 1.2 s, which is 0.2 s longer than the clip.
TEST(Synth, LoopingRecipesWrapTheirTailToTheStart) {
  json r = json::parse(R"({"length": 1.0, "layers": [
      {"wave": "sine", "freq": 300, "start": 0.8, "dur": 0.1, "env": {"attack": 0.01, "release": 0.3}}]})");
  // Without "loop" the excess is cut off and the start stays silent.
  EXPECT_EQ(rmsOf(Synth::render(r), 0, at(0.15)), 0.0);
  r["loop"] = true;
  auto s = Synth::render(r);
  // Wrapping adds the tail onto the existing start; it must not lengthen the clip.
  EXPECT_EQ(s.size(), at(1.0));
  EXPECT_GT(rmsOf(s, 0, at(0.15)), 0.01);
  // The wrapped tail ends at 0.2 s and the layer starts at 0.8 s, with silence between them.
  EXPECT_EQ(rmsOf(s, at(0.21), at(0.8)), 0.0);
}

TEST(Synth, BadRecipesSayWhatIsWrong) {
  struct Case {
    const char* recipe;
    const char* message;
  };
  // The messages are fragments of the expected text. Where they hold a path such as layers[0],
  // they check that the author of a recipe is pointed to the faulty place. The lengths -1 and 500
  // share one message, since one check covers both ends of the range.
  const Case cases[] = {
      {R"({"layers": [{"wave": "sine", "freq": 440}]})", "missing \"length\""},
      {R"({"length": "long", "layers": [{"wave": "sine", "freq": 440}]})", "length: expected a number"},
      {R"({"length": -1, "layers": [{"wave": "sine", "freq": 440}]})", "length: must be above 0"},
      {R"({"length": 500, "layers": [{"wave": "sine", "freq": 440}]})", "length: must be above 0"},
      {R"({"length": 0.5, "layers": [{"wave": "sinus", "freq": 440}]})", "unknown oscillator \"sinus\""},
      {R"({"length": 0.5, "layers": [{"freq": 440}]})", "layers[0]: needs a \"wave\""},
      {R"({"length": 0.5, "layers": [{"wave": "sine"}]})", "a sine needs a \"freq\""},
      {R"({"length": 0.5, "layers": [{"wave": "sine", "frq": 440}]})", "layers[0]: unknown field \"frq\""},
      {R"({"length": 0.5, "lenght": 1, "layers": []})", "unknown field \"lenght\""},
      {R"({"length": 0.5})", "needs \"layers\" or \"music\""},
      {R"({"length": 0.5, "layers": [{"wave": "sine", "freq": [[0.2, 440], [0.1, 220]]}]})", "must not go backwards"},
      {R"({"length": 0.5, "layers": [{"wave": "sine", "freq": -5}]})", "layers[0].freq"},
      {R"({"length": 0.5, "peak": 1.2, "layers": [{"wave": "sine", "freq": 440}]})", "peak: must be from"},
      {R"({"length": 0.5, "layers": [{"wave": "noise", "filters": [{"type": "notch", "cutoff": 5}]}]})",
       "unknown filter \"notch\""},
      {R"({"length": 0.5, "layers": [{"wave": "noise", "filters": [{"type": "bandpass", "q": 2}]}]})",
       "a bandpass needs a \"freq\""},
      {R"({"length": 0.5, "layers": [{"wave": "sine", "freq": 440, "amp": 0}]})", "renders to silence"},
      {R"({"length": 1, "music": {"bpm": 120, "instruments": {"a": [{"wave": "sine"}]},
          "tracks": [{"instrument": "b", "notes": "C4"}]}})", "no instrument \"b\""},
      {R"({"length": 1, "music": {"bpm": 120, "instruments": {"a": [{"wave": "sine"}]},
          "tracks": [{"instrument": "a", "notes": "C4 H4"}]}})", "\"H4\" is not a note"},
      {R"({"length": 1, "music": {"bpm": 120, "instruments": {"a": [{"wave": "sine"}]},
          "tracks": [{"instrument": "a", "notes": ". - C4"}]}})", "holds no note"},
      {R"({"length": 1, "music": {"bpm": 120, "instruments": {"a": [{"wave": "sine"}]},
          "tracks": [{"instrument": "a", "notes": "x"}]}})", "an \"x\" hit needs a \"freq\""},
      {R"({"length": 1, "music": {"instruments": {}, "tracks": []}})", "music: needs a \"bpm\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    json r = json::parse(c.recipe);
    try {
      Synth::render(r);
      // Reached when the bad recipe raised nothing. An exception of another type isn't caught here
      // and fails the test by itself.
      ADD_FAILURE() << "rendered";
    } catch (const SynthError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Synth, WavImageHoldsTheSamples) {
  std::vector<float> s{0.f, 0.5f, -0.5f, 0.9f, -1.5f};
  auto w = Synth::toWav(s);
  // A 44-byte header and two bytes a sample: 54 bytes for these five.
  ASSERT_EQ(w.size(), 44u + 2 * s.size());
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
  // Puts the value together byte by byte, lowest first as WAV stores it, so the check doesn't
  // depend on the byte order of the host.
  auto u32 = [&](std::size_t o) { return uint32_t(w[o]) | uint32_t(w[o + 1]) << 8 | uint32_t(w[o + 2]) << 16 | uint32_t(w[o + 3]) << 24; };
  // Offset 24 holds the sample rate and offset 40 the size of the sample data in bytes.
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(40), 2 * s.size());
  auto pcm = Synth::toPcm16(s);
  // 0.5 * 32767 = 16383.5, rounded to 16384.
  EXPECT_EQ(pcm[1], 16384);
  EXPECT_EQ(pcm[4], -32767);  // clamped, never wrapped
  // Sample 3 lies at bytes 50 and 51, low byte first.
  EXPECT_EQ(int16_t(w[44 + 2 * 3] | w[45 + 2 * 3] << 8), pcm[3]);
}

// --- the mixer backend ------------------------------------------------------------

class MixerTest : public ::testing::Test {
 protected:
  // SDL's dummy driver takes sound without a device. The variable has to be set before a mixer
  // opens, and the last argument overwrites an earlier value, including the unusable driver that
  // one test below sets.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerTest, SynthesizesEveryClipAndPlaysVoicesOnTheirOwnChannels) {
  MixerAudio audio(gameContent());
  ASSERT_TRUE(audio.ready());
  // Clips are made after the constructor returns, so asking for them before this call could find
  // some unfinished.
  audio.finishSynthesis();
  EXPECT_EQ(audio.clipCount(), gameContent().resourceNames("clip").size());
  for (const std::string& name : kGameClips) EXPECT_TRUE(audio.hasClip(name)) << name;

  // Played as a loop, so no voice can run out by itself while the checks below look at it.
  audio.play(1, "HomeMusic", 0.5f, true);
  EXPECT_TRUE(audio.isPlaying(1));
  // A new play on a voice replaces its sound on the same channel.
  int channels = audio.channelCount();
  audio.play(1, "HomeMusic", 1.f, true);
  EXPECT_TRUE(audio.isPlaying(1));
  // Many overlapping sources get channels as they need them.
  for (int v = 2; v <= 40; ++v) audio.play(v, "HomeMusic", 0.3f, true);
  EXPECT_GE(audio.channelCount(), 40);
  EXPECT_GT(audio.channelCount(), channels);
  for (int v = 1; v <= 40; ++v) EXPECT_TRUE(audio.isPlaying(v)) << v;
  // Stopping a voice must leave its neighbour alone.
  audio.stop(7);
  EXPECT_FALSE(audio.isPlaying(7));
  EXPECT_TRUE(audio.isPlaying(8));
  // A clip the content lacks plays nothing and silences the voice.
  audio.play(8, "NoSuchClip", 1.f, false);
  EXPECT_FALSE(audio.isPlaying(8));
  // Changing the volume must not stop or restart what plays.
  audio.setVolume(9, 0.2f);
  EXPECT_TRUE(audio.isPlaying(9));
}

TEST_F(MixerTest, APauseHoldsEveryVoiceAndASoundStartedMeanwhileStillPlays) {
  MixerAudio audio(gameContent());
  ASSERT_TRUE(audio.ready());
  audio.finishSynthesis();
  audio.play(1, "HomeMusic", 0.5f, true);
  audio.play(2, "HomeMusic", 1.f, true);
  // Holds the voices sounding at this moment. Voice 3, started afterwards, is not among them, and
  // voice 2 leaves them when it gets a new sound.
  audio.pauseAll(true);
  EXPECT_TRUE(audio.isHeld(1));
  EXPECT_TRUE(audio.isHeld(2));
  EXPECT_TRUE(audio.isPlaying(1)) << "held, not stopped: it goes on where it was";
  // A button of the pause panel is heard at once.
  audio.play(3, "Button", 1.f, false);
  EXPECT_FALSE(audio.isHeld(3));
  audio.play(2, "Button", 1.f, false);
  EXPECT_FALSE(audio.isHeld(2)) << "a new sound on a held voice replaces it";
  audio.pauseAll(false);
  EXPECT_FALSE(audio.isHeld(1));
  EXPECT_TRUE(audio.isPlaying(1));
}

TEST_F(MixerTest, VolumesMapOntoTheMixerScale) {
  EXPECT_EQ(MixerAudio::mixerVolume(0.f), 0);
  EXPECT_EQ(MixerAudio::mixerVolume(1.f), 128);
  EXPECT_EQ(MixerAudio::mixerVolume(0.5f), 64);
  // 0.3 * 128 = 38.4, a whole step of 38. Values outside 0 to 1 are clamped to the ends of the
  // scale, as the next two lines check.
  EXPECT_EQ(MixerAudio::mixerVolume(0.3f), 38);
  EXPECT_EQ(MixerAudio::mixerVolume(2.f), 128);
  EXPECT_EQ(MixerAudio::mixerVolume(-1.f), 0);
}

TEST_F(MixerTest, ABadRecipeIsLoggedAndTheOthersStillLoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pinfold_synth_" + std::to_string(::getpid()));
  fs::create_directories(dir / "common");
  std::ofstream(dir / "common" / "clips.json") << R"({"kind": "clips", "clips": {
      "Good": {"length": 0.2, "layers": [{"wave": "sine", "freq": 440}]},
      "Bad": {"length": 0.2, "layers": [{"wave": "hum", "freq": 440}]}}})";
  // A Content of its own, so the bad recipe doesn't reach the one the other tests share.
  Content c;
  ASSERT_TRUE(c.useDirectory(dir.string()));
  c.load();
  // Counted after loading, so the difference below comes from the synthesis alone.
  int errors = Log::errorCount();
  {
    MixerAudio audio(c);
    ASSERT_TRUE(audio.ready());
    audio.finishSynthesis();
    EXPECT_TRUE(audio.hasClip("Good"));
    EXPECT_FALSE(audio.hasClip("Bad"));
    EXPECT_EQ(Log::errorCount(), errors + 1);
    // A clip that failed to render acts like one the content doesn't have: the voice stays silent.
    audio.play(1, "Bad", 1.f, false);
    EXPECT_FALSE(audio.isPlaying(1));
  }
  fs::remove_all(dir);
}

// The texts of the log lines in a trace that begin with `start`.
std::vector<std::string> logsStarting(const std::string& trace, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // The event type is tested first, so "text" is read from log events alone. rfind with position
    // 0 can match just at the beginning, which makes it a prefix test.
    if (j["ev"] == "log" && j["text"].get<std::string>().rfind(start, 0) == 0) out.push_back(j["text"]);
  }
  return out;
}

TEST_F(MixerTest, StartingDoesNotWaitForTheClips) {
  // A sound asked for at once waits for its clip, which is made next; a
  // loop plays once it is ready, and the wait is logged once for the clip.
  std::ostringstream trace;
  // Opened before the mixer exists, so that nothing it logs is missed.
  Trace::open(&trace);
  MixerAudio audio(gameContent());
  ASSERT_TRUE(audio.ready());
  EXPECT_FALSE(audio.hasClip("HomeMusic"));  // the longest clip is never ready this soon
  audio.play(1, "HomeMusic", 0.5f, true);
  EXPECT_FALSE(audio.isPlaying(1));
  audio.finishSynthesis();
  EXPECT_TRUE(audio.isPlaying(1));
  EXPECT_TRUE(audio.synthesisDone());
  EXPECT_GT(audio.synthesisSeconds(), 0);
  // The trace holds a pointer to the local stream and has to let go of it before the stream is
  // destroyed.
  Trace::open(nullptr);
  EXPECT_EQ(logsStarting(trace.str(), "sound \"HomeMusic\" starts").size(), 1u) << trace.str();
  // Mono 16-bit samples, as many as the clips are long, when the device is mono.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  // Clips are converted to the format of the device. The byte count can be worked out from the
  // recipes just when that format is mono at the synthesizer's own rate.
  if (freq == Synth::kRate && channels == 1) {
    std::size_t samples = 0;
    for (const std::string& name : gameContent().resourceNames("clip"))
      samples += Synth::sampleCount((*gameContent().resource("clip", name))["length"].get<double>());
    EXPECT_EQ(audio.sampleBytes(), samples * 2);
  }
}

TEST_F(MixerTest, ASoundThatWaitedForItsClipKeepsToThePause) {
  // In this mode no clip is made before an update or finishSynthesis, so both sounds are certain
  // to be still waiting when the pause comes.
  MixerAudio audio(gameContent(), MixerAudio::Synthesis::OnUpdate);
  ASSERT_TRUE(audio.ready());
  audio.play(1, "HomeMusic", 0.5f, true);  // before the pause: held with the rest
  audio.pauseAll(true);
  audio.play(2, "Button", 1.f, true);  // a pause panel's button: heard
  // The clips become ready during the pause. Each waiting sound must then follow the state from
  // when it was asked for: voice 1 starts held, voice 2 sounds.
  audio.finishSynthesis();
  EXPECT_TRUE(audio.isHeld(1));
  EXPECT_TRUE(audio.isPlaying(2));
  EXPECT_FALSE(audio.isHeld(2));
  audio.pauseAll(false);
  EXPECT_FALSE(audio.isHeld(1));
  EXPECT_TRUE(audio.isPlaying(1));
}

TEST_F(MixerTest, WithoutThreadsEachUpdateDoesASliceAndLateOneShotsAreSkipped) {
  std::ostringstream trace;
  Trace::open(&trace);
  MixerAudio audio(gameContent(), MixerAudio::Synthesis::OnUpdate);
  ASSERT_TRUE(audio.ready());
  // One millisecond of work per update, little enough that the clips need many updates.
  audio.setSynthesisBudget(0.001);
  audio.play(1, "Button", 1.f, false);
  EXPECT_EQ(audio.clipCount(), 0u);  // nothing is made until the frames give it time
  int updates = 0;
  std::size_t last = 0;
  bool grew = false;
  // The limit ends the loop if the synthesis makes no progress; the check after it then fails
  // instead of the test hanging.
  while (!audio.synthesisDone() && updates < 10000) {
    audio.update();
    ++updates;
    // Needs a rise from a count that was already above 0, so all clips arriving in a single update
    // would not pass.
    grew = grew || (audio.clipCount() > last && last > 0);
    last = audio.clipCount();
  }
  EXPECT_TRUE(audio.synthesisDone());
  EXPECT_GT(updates, 10) << "the work is spread over the frames";
  EXPECT_TRUE(grew) << "clips come one after another";
  EXPECT_EQ(audio.clipCount(), gameContent().resourceNames("clip").size());
  // The button's one-shot came soon enough to be heard.
  EXPECT_EQ(logsStarting(trace.str(), "sound \"Button\" starts").size(), 1u) << trace.str();

  // A one-shot whose clip is ready too late is skipped, and said so once.
  MixerAudio slow(gameContent(), MixerAudio::Synthesis::OnUpdate);
  // Two voices wait for the same clip, to show that the message comes once per clip and not once
  // per voice.
  slow.play(2, "Pullpin", 1.f, false);
  slow.play(3, "Pullpin", 1.f, false);
  // Waits 0.05 s past the latest moment at which a one-shot may still start. Nothing is
  // synthesized meanwhile, because no update runs.
  std::this_thread::sleep_for(std::chrono::duration<double>(MixerAudio::kLatestStart + 0.05));
  slow.finishSynthesis();
  EXPECT_FALSE(slow.isPlaying(2));
  EXPECT_FALSE(slow.isPlaying(3));
  slow.play(2, "Pullpin", 1.f, false);  // ready now: plays at once
  EXPECT_TRUE(slow.isPlaying(2));
  Trace::open(nullptr);
  EXPECT_EQ(logsStarting(trace.str(), "sound \"Pullpin\" is skipped").size(), 1u) << trace.str();
  // The shorter prefix matches any message about this clip, so it also shows that the prompt play
  // above logged nothing.
  EXPECT_EQ(logsStarting(trace.str(), "sound \"Pullpin\"").size(), 1u) << "logged once";
}

TEST_F(MixerTest, WithoutASoundDeviceItLogsOnceAndStaysSilent) {
  // Replaces the dummy driver from SetUp, so that opening the device fails.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  int errors = Log::errorCount();
  MixerAudio audio(gameContent());
  EXPECT_FALSE(audio.ready());
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_EQ(audio.clipCount(), 0u);
  // A mixer without a device must accept every one of these calls and do nothing.
  audio.play(1, "Button", 1.f, false);
  audio.setVolume(1, 0.5f);
  EXPECT_FALSE(audio.isPlaying(1));
  audio.stop(1);
}

// --- controller rumble ------------------------------------------------------------

class FakePad : public RumbleHaptics {
 public:
  // One pulse as the pad received it, with the clock's time at that moment.
  struct Felt {
    uint64_t at;
    uint16_t low, high;
    uint32_t ms;
  };
  // Tests clear this to unplug the pad, also in the middle of a pattern.
  bool connected = true;
  // Moved by hand, so the tests need no real waiting. It starts at 1000, which the expected times
  // below are counted from.
  uint64_t clock = 1000;
  std::vector<Felt> felt;

 protected:
  uint64_t nowMs() const override { return clock; }
  bool connect() override { return connected; }
  bool rumble(uint16_t low, uint16_t high, uint32_t ms) override {
    // A pad that is gone reports failure and records nothing, so `felt` holds just the pulses that
    // were delivered.
    if (!connected) return false;
    felt.push_back({clock, low, high, ms});
    return true;
  }
};

TEST(Rumble, EachKindHasItsOwnPattern) {
  using K = HapticKind;
  auto& success = RumbleHaptics::pattern(K::Success);
  auto& failure = RumbleHaptics::pattern(K::Failure);
  auto& soft = RumbleHaptics::pattern(K::Soft);
  auto& selection = RumbleHaptics::pattern(K::Selection);
  ASSERT_EQ(success.size(), 2u);
  EXPECT_GT(success[1].atMs, success[0].atMs + success[0].ms);  // two pulses felt apart
  for (auto& p : success) {
    // 0xC000 is three quarters of the 16-bit range; the 0x4000 limit for the soft pulse is one
    // quarter.
    EXPECT_GE(p.low, 0xC000);
    EXPECT_LE(p.ms, 150u);
  }
  ASSERT_EQ(failure.size(), 1u);
  EXPECT_GE(failure[0].ms, 300u);
  EXPECT_GT(failure[0].low, failure[0].high);
  ASSERT_EQ(soft.size(), 1u);
  ASSERT_EQ(selection.size(), 1u);
  // Soft is the shorter of the two single light pulses, and Selection in turn stays weaker than a
  // Success pulse.
  EXPECT_LT(soft[0].ms, selection[0].ms);
  EXPECT_LT(std::max(soft[0].low, soft[0].high), 0x4000);
  EXPECT_LT(selection[0].ms, 100u);
  EXPECT_LT(std::max(selection[0].low, selection[0].high), success[0].low);
  std::set<std::vector<uint32_t>> distinct;
  for (K k : {K::Success, K::Failure, K::Soft, K::Selection}) {
    std::vector<uint32_t> sig;
    // Start, both strengths and length of each pulse in a row form a signature, so patterns that
    // differ in any one of them count as distinct.
    for (auto& p : RumbleHaptics::pattern(k)) sig.insert(sig.end(), {p.atMs, p.low, p.high, p.ms});
    distinct.insert(sig);
  }
  EXPECT_EQ(distinct.size(), 4u);
}

TEST(Rumble, LaterPulsesWaitForThePump) {
  FakePad pad;
  pad.request(HapticKind::Success);
  auto& pattern = RumbleHaptics::pattern(HapticKind::Success);
  // The first pulse goes out within request itself; the second is left for a later pump.
  ASSERT_EQ(pad.felt.size(), 1u);
  EXPECT_EQ(pad.felt[0].ms, pattern[0].ms);
  EXPECT_EQ(pad.pending(), 1u);
  pad.clock += pattern[1].atMs - 1;
  // One millisecond too early, so nothing may be sent. The time is passed in here, while the call
  // below leaves it out and takes it from nowMs.
  pad.pump(pad.clock);
  EXPECT_EQ(pad.felt.size(), 1u);
  pad.clock += 1;
  pad.pump();
  ASSERT_EQ(pad.felt.size(), 2u);
  EXPECT_EQ(pad.felt[1].at, 1000 + pattern[1].atMs);
  EXPECT_EQ(pad.pending(), 0u);
}

TEST(Rumble, ANewRequestReplacesTheRestOfTheOld) {
  FakePad pad;
  pad.request(HapticKind::Success);
  // Still before the second pulse of Success is due.
  pad.clock += 20;
  pad.request(HapticKind::Selection);
  EXPECT_EQ(pad.pending(), 0u);
  // Far past the time of the dropped pulse: had it stayed in the queue, this pump would send it as
  // a third.
  pad.clock += 1000;
  pad.pump();
  ASSERT_EQ(pad.felt.size(), 2u);
  EXPECT_EQ(pad.felt[1].high, RumbleHaptics::pattern(HapticKind::Selection)[0].high);
}

TEST(Rumble, NothingWithoutAController) {
  FakePad pad;
  pad.connected = false;
  for (HapticKind k : {HapticKind::Success, HapticKind::Failure, HapticKind::Soft, HapticKind::Selection}) {
    pad.request(k);
    // A request without a pad must not queue anything, or a pad plugged in later would play an old
    // pattern.
    EXPECT_EQ(pad.pending(), 0u);
  }
  EXPECT_TRUE(pad.felt.empty());
  // Pulled out halfway through a pattern: the rest is dropped.
  pad.connected = true;
  pad.request(HapticKind::Success);
  pad.connected = false;
  pad.clock += 1000;
  pad.pump();
  // The pulse sent by request before the pad was pulled out.
  EXPECT_EQ(pad.felt.size(), 1u);
  EXPECT_EQ(pad.pending(), 0u);
}

TEST(Rumble, TheRealBackendIsQuietOnAMachineWithoutControllers) {
  RumbleHaptics haptics;
  for (HapticKind k : {HapticKind::Success, HapticKind::Failure, HapticKind::Soft, HapticKind::Selection}) {
    haptics.request(k);
    haptics.pump();
    // With a pad connected, the second pulse of Success could still be waiting here, so this
    // relies on the machine having none.
    EXPECT_EQ(haptics.pending(), 0u);
  }
}

}  // namespace
}  // namespace pf
