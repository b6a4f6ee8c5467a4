/*
 * Turns a JSON recipe into a mono clip of float samples, a piece at a time so that a caller can
 * spread the work out. The SynthJob constructor checks the top-level settings and parses the
 * layers; step() then moves through layers, music, filters, echo and finish, which all work on one
 * shared buffer. Voices are added into that buffer, and the finish stage folds or fades the end
 * and scales the result to the wanted peak. Music, filters and echo are read only when their stage
 * begins, so a mistake there throws from step() and not from the constructor. The job refers to
 * the caller's recipe without copying it, so the recipe must outlive the job.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

namespace pf {

namespace {

using Json = nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// Filter coefficients follow their curves at this many samples a step: far
// below hearing, and it keeps the tan() and exp() calls out of the inner loop.
constexpr int kControlStep = 8;
// How far past the end a looping clip renders before folding the overhang
// back onto its start.
constexpr double kLoopTail = 4.0;

// An empty `where` stands for the recipe as a whole, and the message then carries no prefix.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw SynthError(where.empty() ? what : where + ": " + what);
}

// Builds the path shown in errors: "layers[2]" and "env" give "layers[2].env", while a top-level
// key stands alone.
std::string join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Refuses misspelled fields, which would otherwise be silently replaced by their defaults. It also
// proves that `j` is an object, which the field lookups after it rely on.
void checkKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) fail(where, "unknown field \"" + k + "\"");
  }
}

// Only a missing field gets the default; one that is present but null or a string is an error.
double number(const Json& j, const char* key, double def, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) fail(join(where, key), "expected a number");
  double v = it->get<double>();
  if (!std::isfinite(v)) fail(join(where, key), "expected a finite number");
  return v;
}

// Both bounds are allowed values. The default passes through the same test, so it has to lie
// within them too.
double numberIn(const Json& j, const char* key, double def, double lo, double hi, const std::string& where) {
  double v = number(j, key, def, where);
  if (v < lo || v > hi) {
    std::ostringstream s;
    s << "must be from " << lo << " to " << hi << ", not " << v;
    fail(join(where, key), s.str());
  }
  return v;
}

// A value over time: a constant, or points [[t, v], ...] joined linearly
// (levels) or exponentially (frequencies, which the ear hears in ratios).
struct Curve {
  // Holds at least one point once parseCurve has filled it, in order of time; a default-made Curve
  // is empty and must not be read.
  std::vector<std::pair<double, double>> pts;
  bool expo = false;

  double first() const { return pts.front().second; }
  double lastTime() const { return pts.back().first; }
};

Curve parseCurve(const Json& v, bool expo, double lo, const std::string& where) {
  Curve c;
  c.expo = expo;
  if (v.is_number()) {
    double x = v.get<double>();
    // Written as !(x >= lo) so that a NaN fails as well.
    if (!(x >= lo) || !std::isfinite(x)) fail(where, "must be at least " + std::to_string(lo));
    c.pts.push_back({0.0, x});
    return c;
  }
  if (!v.is_array() || v.empty()) fail(where, "expected a number or a list of [seconds, value] points");
  // Lower than any real time, so a negative first point gets past the order check and is reported
  // by the "start at 0" check instead.
  double prevT = -1e300;
  for (const Json& p : v) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      fail(where, "each point is [seconds, value]");
    double t = p[0].get<double>(), x = p[1].get<double>();
    if (!std::isfinite(t) || !std::isfinite(x)) fail(where, "points must be finite");
    // Equal times are allowed and make a jump: [[0, 440], [0.1, 440], [0.1, 880]] switches to 880
    // at 0.1 s.
    if (t < prevT) fail(where, "point times must not go backwards");
    if (t < 0) fail(where, "point times start at 0");
    if (!(x >= lo)) fail(where, "values must be at least " + std::to_string(lo));
    c.pts.push_back({t, x});
    prevT = t;
  }
  return c;
}

// Reads a curve at increasing times without searching from the start.
class CurveReader {
 public:
  // Keeps a reference, so the curve must outlive its reader.
  explicit CurveReader(const Curve& c) : c_(c) {}
  // Times must not decrease from call to call, because seg_ only moves forward. Before the first
  // point and after the last, the nearest point's value holds.
  double at(double t) {
    const auto& p = c_.pts;
    if (p.size() == 1 || t <= p.front().first) return p.front().second;
    if (t >= p.back().first) return p.back().second;
    while (seg_ + 1 < p.size() && p[seg_ + 1].first <= t) ++seg_;
    const auto& a = p[seg_];
    const auto& b = p[seg_ + 1];
    double span = b.first - a.first;
    double u = span > 0 ? (t - a.first) / span : 1.0;
    // From 100 to 400, halfway gives 100 * 4^0.5 = 200, where a straight line would give 250. A
    // ratio needs both ends above zero; otherwise the line below is used.
    if (c_.expo && a.second > 0 && b.second > 0) return a.second * std::pow(b.second / a.second, u);
    return a.second + (b.second - a.second) * u;
  }

 private:
  const Curve& c_;
  std::size_t seg_ = 0;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { Lowpass, Highpass, Bandpass };

// `q` matters only to a band-pass; the other two types are one-pole filters without resonance.
struct FilterDef {
  FilterType type = FilterType::Lowpass;
  Curve freq;
  double q = 1;
};

struct LayerDef {
  // The layer's path in the recipe, kept so that an error found while rendering can still name it.
  std::string where;
  Wave wave = Wave::Sine;
  bool hasFreq = false;
  Curve freq;
  double ratio = 1, duty = 0.5;
  // A `dur` of -1 means none was given, and the caller then chooses the hold. The parser accepts
  // nothing below 0, so the two cannot be confused.
  double start = 0, dur = -1, amp = 1;
  // False when "env" is a list of points; the sound then lasts until the last point, however long
  // the note is held.
  bool adsr = true;
  double attack = 0.002, decay = 0, sustain = 1, release = 0.01, shape = 1;
  Curve env;
  // Rates are in cycles a second. Vibrato depth is in semitones, tremolo depth is the share of the
  // level taken away at the deepest point.
  double vibRate = 0, vibDepth = 0, tremRate = 0, tremDepth = 0;
  std::vector<FilterDef> filters;
  // Band-passes in parallel (the resonances of a throat), summed with their gains.
  std::vector<FilterDef> formants;
  std::vector<double> formantGain;
  int count = 1;
  // pitchStep and gainStep are factors applied once more with each repeat; every and jitter are
  // seconds, spread is semitones either way.
  double every = 0, pitchStep = 1, gainStep = 1, jitter = 0, spread = 0;

  // A hit is never held shorter than its attack and decay, so "dur": 0 with
  // no sustain is a plain one-shot.
  double holdFor(double gate) const { return adsr ? std::max(gate, attack + decay) : gate; }
  // Seconds from the layer's start until it is silent, for a hold of `gate`.
  double soundLength(double gate) const { return adsr ? holdFor(gate) + release : env.lastTime(); }
};

// The order of the list is kept and matters: runFilters feeds each filter's output into the next.
std::vector<FilterDef> parseFilters(const Json& j, const std::string& where) {
  if (!j.is_array()) fail(where, "expected a list of filters");
  std::vector<FilterDef> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string w = where + "[" + std::to_string(i) + "]";
    const Json& f = j[i];
    checkKeys(f, {"type", "cutoff", "freq", "q"}, w);
    if (!f.contains("type") || !f["type"].is_string()) fail(w, "needs a \"type\": lowpass, highpass or bandpass");
    std::string type = f["type"];
    FilterDef def;
    if (type == "lowpass" || type == "highpass") {
      def.type = type == "lowpass" ? FilterType::Lowpass : FilterType::Highpass;
      if (!f.contains("cutoff")) fail(w, "a " + type + " needs a \"cutoff\"");
      if (f.contains("freq") || f.contains("q")) fail(w, "a " + type + " takes only a \"cutoff\"");
      def.freq = parseCurve(f["cutoff"], true, 1.0, join(w, "cutoff"));
    } else if (type == "bandpass") {
      def.type = FilterType::Bandpass;
      if (!f.contains("freq")) fail(w, "a bandpass needs a \"freq\"");
      if (f.contains("cutoff")) fail(w, "a bandpass takes a \"freq\" and a \"q\", not a \"cutoff\"");
      def.freq = parseCurve(f["freq"], true, 1.0, join(w, "freq"));
      def.q = numberIn(f, "q", 4, 0.1, 100, w);
    } else {
      fail(join(w, "type"), "unknown filter \"" + type + "\" (lowpass, highpass, bandpass)");
    }
    out.push_back(std::move(def));
  }
  return out;
}

// `inInstrument` decides who supplies the pitch. An instrument layer may leave out "freq" and
// follow the note, while a pitched layer outside music has no note to follow and must bring its
// own.
LayerDef parseLayer(const Json& j, const std::string& where, bool inInstrument) {
  checkKeys(j,
            {"wave", "freq", "ratio", "duty", "start", "dur", "amp", "env", "vibrato", "tremolo", "formants",
             "filters", "repeat"},
            where);
  LayerDef L;
  L.where = where;
  if (!j.contains("wave") || !j["wave"].is_string())
    fail(where, "needs a \"wave\": sine, square, saw, triangle or noise");
  std::string wave = j["wave"];
  static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                 {"square", Wave::Square},
                                                 {"saw", Wave::Saw},
                                                 {"triangle", Wave::Triangle},
                                                 {"noise", Wave::Noise}};
  auto w = waves.find(wave);
  if (w == waves.end()) fail(join(where, "wave"), "unknown oscillator \"" + wave + "\" (sine, square, saw, triangle, noise)");
  L.wave = w->second;
  if (j.contains("freq")) {
    L.hasFreq = true;
    L.freq = parseCurve(j["freq"], true, 0.01, join(where, "freq"));
  } else if (!inInstrument && L.wave != Wave::Noise) {
    fail(where, "a " + wave + " needs a \"freq\"");
  }
  if (j.contains("ratio") && !inInstrument) fail(join(where, "ratio"), "only instrument layers follow a note");
  // Has an effect only on layers without a "freq" of their own, as renderLayer ignores the note
  // for the others.
  L.ratio = numberIn(j, "ratio", 1, 0.001, 1000, where);
  L.duty = numberIn(j, "duty", 0.5, 0.01, 0.99, where);
  L.start = numberIn(j, "start", 0, 0, Synth::kMaxLength, where);
  // Read only when present, so that the -1 for "not given" survives.
  if (j.contains("dur")) L.dur = numberIn(j, "dur", 0, 0, Synth::kMaxLength, where);
  L.amp = numberIn(j, "amp", 1, 0, 100, where);
  if (j.contains("env")) {
    const Json& e = j["env"];
    std::string ew = join(where, "env");
    // A list is a free curve of levels, an object is attack, decay, sustain and release. A bare
    // number ends up in checkKeys and is refused as not being an object.
    if (e.is_array()) {
      L.adsr = false;
      L.env = parseCurve(e, false, 0.0, ew);
    } else {
      checkKeys(e, {"attack", "decay", "sustain", "release", "curve"}, ew);
      L.attack = numberIn(e, "attack", 0.002, 0, Synth::kMaxLength, ew);
      L.decay = numberIn(e, "decay", 0, 0, Synth::kMaxLength, ew);
      L.sustain = numberIn(e, "sustain", 1, 0, 1, ew);
      L.release = numberIn(e, "release", 0.01, 0, Synth::kMaxLength, ew);
      L.shape = numberIn(e, "curve", 1, 0.1, 10, ew);
    }
  }
  if (j.contains("vibrato")) {
    std::string vw = join(where, "vibrato");
    checkKeys(j["vibrato"], {"rate", "depth"}, vw);
    L.vibRate = numberIn(j["vibrato"], "rate", 5, 0, 1000, vw);
    L.vibDepth = numberIn(j["vibrato"], "depth", 0.3, 0, 48, vw);
  }
  if (j.contains("tremolo")) {
    std::string tw = join(where, "tremolo");
    checkKeys(j["tremolo"], {"rate", "depth"}, tw);
    L.tremRate = numberIn(j["tremolo"], "rate", 8, 0, 1000, tw);
    L.tremDepth = numberIn(j["tremolo"], "depth", 0.5, 0, 1, tw);
  }
  if (j.contains("formants")) {
    std::string fw = join(where, "formants");
    const Json& fs = j["formants"];
    if (!fs.is_array() || fs.empty()) fail(fw, "expected a list of {\"freq\", \"q\", \"amp\"}");
    for (std::size_t i = 0; i < fs.size(); ++i) {
      std::string w = fw + "[" + std::to_string(i) + "]";
      checkKeys(fs[i], {"freq", "q", "amp"}, w);
      if (!fs[i].contains("freq")) fail(w, "a formant needs a \"freq\"");
      FilterDef f;
      f.type = FilterType::Bandpass;
      f.freq = parseCurve(fs[i]["freq"], true, 1.0, join(w, "freq"));
      f.q = numberIn(fs[i], "q", 5, 0.1, 100, w);
      L.formants.push_back(std::move(f));
      // Pushed together with the filter above, since renderVoice pairs the two lists by index.
      L.formantGain.push_back(numberIn(fs[i], "amp", 1, 0, 100, w));
    }
  }
  if (j.contains("filters")) L.filters = parseFilters(j["filters"], join(where, "filters"));
  if (j.contains("repeat")) {
    std::string rw = join(where, "repeat");
    const Json& r = j["repeat"];
    checkKeys(r, {"count", "every", "pitch", "gain", "jitter", "spread"}, rw);
    // A fraction is dropped: 2.9 gives two soundings.
    L.count = int(numberIn(r, "count", 1, 1, 512, rw));
    L.every = numberIn(r, "every", 0, 0, Synth::kMaxLength, rw);
    L.pitchStep = numberIn(r, "pitch", 1, 0.01, 100, rw);
    L.gainStep = numberIn(r, "gain", 1, 0, 10, rw);
    L.jitter = numberIn(r, "jitter", 0, 0, Synth::kMaxLength, rw);
    L.spread = numberIn(r, "spread", 0, 0, 48, rw);
  }
  return L;
}

std::vector<LayerDef> parseLayers(const Json& j, const std::string& where, bool inInstrument) {
  if (!j.is_array()) fail(where, "expected a list of layers");
  std::vector<LayerDef> out;
  for (std::size_t i = 0; i < j.size(); ++i)
    out.push_back(parseLayer(j[i], where + "[" + std::to_string(i) + "]", inInstrument));
  return out;
}

// Every random number of a recipe comes from its seed, so a clip renders the
// same samples on every start-up.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  // The SplitMix64 generator: a fixed stride through the 64-bit range, then bit mixing. Any seed
  // works, zero included.
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // stays below 1.
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double signedUnit() { return unit() * 2 - 1; }
};

// Derives a separate stream for item `b` of stream `a`. Each layer, note and repeat draws from its
// own, so how many numbers one of them uses does not change how the others sound.
uint64_t mixSeed(uint64_t a, uint64_t b) {
  Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
  return r.next();
}

// Band-limits the corners of the naive square and saw, which would otherwise
// fold back as a hiss of aliases on the high notes.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// One running filter with its own memory of past samples. It refers to its FilterDef, which must
// outlive it, and update() has to run before the first process(), since the coefficients start at
// zero.
class FilterState {
 public:
  explicit FilterState(const FilterDef& s) : def_(s), freq_(s.freq) {}
  void update(double t) {
    // The upper limit keeps tan() finite: at 0.45 of the sample rate it is about 6.3, at half the
    // rate it would run off to infinity.
    double fc = std::clamp(freq_.at(t), 10.0, 0.45 * Synth::kRate);
    if (def_.type == FilterType::Bandpass) {
      // Topology-preserving state-variable filter: stable under fast sweeps.
      double g = std::tan(kPi * fc / Synth::kRate);
      double k = 1.0 / def_.q;
      a1_ = 1.0 / (1.0 + g * (g + k));
      a2_ = g * a1_;
      a3_ = g * a2_;
      k_ = k;
    } else {
      // The share of the distance to the input that a one-pole filter covers in one sample; it
      // stays between 0 and 1 at any allowed cutoff.
      a1_ = 1.0 - std::exp(-kTwoPi * fc / Synth::kRate);
    }
  }
  double process(double x) {
    switch (def_.type) {
      case FilterType::Lowpass:
        z1_ += a1_ * (x - z1_);
        return z1_;
      case FilterType::Highpass:
        z1_ += a1_ * (x - z1_);
        // What the low-pass leaves out is the high-pass.
        return x - z1_;
      case FilterType::Bandpass: {
        double v3 = x - z2_;
        double v1 = a1_ * z1_ + a2_ * v3;
        double v2 = z2_ + a2_ * z1_ + a3_ * v3;
        // z1_ and z2_ carry the filter's two integrators to the next sample. Both must be updated
        // after v1 and v2 are worked out from their old values.
        z1_ = 2 * v1 - z1_;
        z2_ = 2 * v2 - z2_;
        return k_ * v1;  // unit gain at the centre, whatever the q
      }
    }
    return x;
  }

 private:
  const FilterDef& def_;
  CurveReader freq_;
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double z1_ = 0, z2_ = 0;
};

// Runs the filters in series over `n` samples from `from`. Their curves count time from that first
// sample: the start of the voice for a layer's filters, the start of the clip for the recipe's
// own. The update at i = 0 sets the coefficients before any sample goes through.
void runFilters(std::vector<FilterState>& fs, std::vector<float>& buf, std::size_t from, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    double x = buf[from + i];
    if (i % kControlStep == 0)
      for (auto& f : fs) f.update(double(i) / Synth::kRate);
    for (auto& f : fs) x = f.process(x);
    buf[from + i] = float(x);
  }
}

// x^shape for x in [0, 1]; the common shapes skip pow(), which would
// otherwise be most of the work of a long piece of music.
double shaped(double x, double shape) {
  if (shape == 1) return x;
  if (shape == 2) return x * x;
  if (shape == 3) return x * x * x;
  return x <= 0 ? 0.0 : std::pow(x, shape);
}

// The level at `t` seconds for a note let go at `gate`: a straight rise, a shaped fall to the
// sustain level, then a shaped release. With sustain 0.5 and shape 2, halfway through the decay
// gives 0.5 + 0.5 * 0.25 = 0.625.
double adsrLevel(const LayerDef& L, double t, double gate) {
  auto held = [&](double u) {
    // With an attack of 0 this test fails at once, so the division by zero is not reached; the
    // decay below works the same way.
    if (u < L.attack) return u / L.attack;
    u -= L.attack;
    if (u < L.decay) return L.sustain + (1 - L.sustain) * shaped(1 - u / L.decay, L.shape);
    return L.sustain;
  };
  if (t < gate) return held(t);
  if (L.release <= 0) return 0.0;
  double u = (t - gate) / L.release;
  if (u >= 1) return 0.0;
  // The release starts from the level reached at the gate, so there is no jump where the note is
  // let go.
  return held(gate) * shaped(1 - u, L.shape);
}

// One sounding of a layer into `out`, starting at `t0` seconds.
void renderVoice(const LayerDef& L, std::vector<float>& out, double t0, double gate, double freqMul, double amp,
                 uint64_t seed) {
  const double rate = Synth::kRate;
  // The longer hold must be used for both the length and adsrLevel, or the release would begin
  // before the decay is over.
  gate = L.holdFor(gate);
  long long n0 = std::llround(t0 * rate);
  // A voice starting past the end, or one with no volume, can be skipped without changing the
  // others, as each has its own seed.
  if (n0 >= (long long)out.size() || amp == 0) return;
  std::size_t len = std::size_t(std::ceil(L.soundLength(gate) * rate));
  // A sound running past the buffer is cut there; for a looping clip the buffer includes the tail.
  len = std::min<std::size_t>(len, out.size() - std::size_t(n0));
  if (len == 0) return;

  // The oscillator is written into a scratch buffer so the filters can run
  // over it in one pass.
  std::vector<float> buf(len);
  // Either curve may be empty: `freq` is read only with hasFreq, `env` only without adsr.
  CurveReader freq(L.freq);
  CurveReader env(L.env);
  Rng rng(seed);
  double phase = 0;
  // Drawn for all waves, needed or not. The draws are part of the random sequence, so moving or
  // dropping them changes how plain noise renders.
  double noiseA = rng.signedUnit(), noiseB = rng.signedUnit();
  for (std::size_t i = 0; i < len; ++i) {
    double t = double(i) / rate;
    double f = (L.hasFreq ? freq.at(t) : 1.0) * freqMul;
    // Twelve semitones double the frequency; a depth of 0.3 sways it by about 1.7 percent either
    // way.
    if (L.vibDepth > 0) f *= std::exp2(L.vibDepth / 12.0 * std::sin(kTwoPi * L.vibRate * t));
    // No wave goes faster than half a cycle per sample, the highest pitch the sample rate can
    // carry.
    double dt = std::min(f / rate, 0.5);
    double x = 0;
    switch (L.wave) {
      case Wave::Sine: x = std::sin(kTwoPi * phase); break;
      case Wave::Square:
        x = phase < L.duty ? 1.0 : -1.0;
        x += polyBlep(phase, dt);
        // The drop comes at phase = duty, so the phase is shifted to put it at 0: with duty 0.25,
        // phase 0.25 becomes 0. It is subtracted because this edge goes down.
        x -= polyBlep(std::fmod(phase + 1 - L.duty, 1.0), dt);
        break;
      case Wave::Saw: x = 2 * phase - 1 - polyBlep(phase, dt); break;
      // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jumps, so it goes without
      // polyBlep.
      case Wave::Triangle: x = 1 - 4 * std::fabs(phase - 0.5); break;
      case Wave::Noise:
        if (!L.hasFreq) {
          x = rng.signedUnit();
        } else {
          // Values at `freq` a second, joined by straight lines: a rumble
          // when slow, a hiss when fast.
          x = noiseA + (noiseB - noiseA) * phase;
        }
        break;
    }
    phase += dt;
    if (phase >= 1) {
      phase -= std::floor(phase);
      if (L.wave == Wave::Noise) {
        // The old end value becomes the new start, which keeps the line unbroken from one random
        // value to the next.
        noiseA = noiseB;
        noiseB = rng.signedUnit();
      }
    }
    double level = L.adsr ? adsrLevel(L, t, gate) : env.at(t);
    // The factor swings between 1 and 1 - depth, so tremolo only lowers the level; a depth of 1
    // dips to silence.
    if (L.tremDepth > 0) level *= 1 - L.tremDepth * 0.5 * (1 + std::sin(kTwoPi * L.tremRate * t));
    buf[i] = float(x * level);
  }
  if (!L.formants.empty()) {
    std::vector<FilterState> fs;
    fs.reserve(L.formants.size());
    for (auto& f : L.formants) fs.emplace_back(f);
    for (std::size_t i = 0; i < len; ++i) {
      if (i % kControlStep == 0)
        for (auto& f : fs) f.update(double(i) / rate);
      double x = buf[i], sum = 0;
      // Each formant hears the same input, unlike the filters below, which work in a chain on this
      // sum.
      for (std::size_t k = 0; k < fs.size(); ++k) sum += L.formantGain[k] * fs[k].process(x);
      buf[i] = float(sum);
    }
  }
  if (!L.filters.empty()) {
    std::vector<FilterState> fs;
    fs.reserve(L.filters.size());
    for (auto& f : L.filters) fs.emplace_back(f);
    runFilters(fs, buf, 0, len);
  }
  float a = float(amp * L.amp);
  float* dst = out.data() + n0;
  // Adds to what is there, since all voices share the buffer.
  for (std::size_t i = 0; i < len; ++i) dst[i] += a * buf[i];
}

// Every sounding of a layer, with its repeats; `noteHz` is 0 outside music.
void renderLayer(const LayerDef& L, std::vector<float>& out, double t0, double gate, double noteHz, double amp,
                 uint64_t seed) {
  double freqMul = 1.0;
  // A layer with its own "freq" keeps it whatever note is played, as a drum would.
  if (noteHz > 0 && !L.hasFreq) freqMul = noteHz * L.ratio;
  if (noteHz <= 0 && !L.hasFreq && L.wave != Wave::Noise)
    fail(L.where, "an \"x\" hit needs a \"freq\" on every pitched layer");
  Rng rng(seed);
  for (int k = 0; k < L.count; ++k) {
    // Jitter only delays: a repeat comes up to that many seconds late, never early.
    double delay = L.start + k * L.every + (L.jitter > 0 ? L.jitter * rng.unit() : 0.0);
    // A pitch step of 0.5 gives factors 1, 0.5, 0.25 and so on; a spread of 12 shifts each repeat
    // by up to an octave up or down.
    double pitch = std::pow(L.pitchStep, k) * (L.spread > 0 ? std::exp2(L.spread * rng.signedUnit() / 12.0) : 1.0);
    renderVoice(L, out, t0 + delay, gate, freqMul * pitch, amp * std::pow(L.gainStep, k), mixSeed(seed, k + 1));
  }
}

// Octaves begin at C, so A4 is 12 * 5 + 9 = 69, which is 440 Hz. Flats and sharps may cross an
// octave: Cb4 comes to 59, the same key as B3.
double noteFrequency(const std::string& tok, const std::string& where) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::size_t i = 0;
  char letter = tok[i++];
  if (letter < 'A' || letter > 'G') fail(where, "\"" + tok + "\" is not a note (like C4, F#3, Bb2)");
  int semi = semis[letter - 'A'];
  if (i < tok.size() && tok[i] == '#') semi++, i++;
  else if (i < tok.size() && tok[i] == 'b') semi--, i++;
  if (i >= tok.size()) fail(where, "\"" + tok + "\" needs an octave (like C4)");
  int octave = 0;
  for (; i < tok.size(); ++i) {
    if (tok[i] < '0' || tok[i] > '9') fail(where, "\"" + tok + "\" is not a note (like C4, F#3, Bb2)");
    octave = octave * 10 + (tok[i] - '0');
  }
  if (octave > 9) fail(where, "\"" + tok + "\" is out of range");
  int midi = 12 * (octave + 1) + semi;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

// The music of a recipe, rendered one step of a track's pattern at a time,
// in the order the tracks are listed: each track is read just before it
// plays, so a broken one is found after the ones before it played.
class MusicRenderer {
 public:
  // Checks the tempo and parses all instruments at once; of the tracks it only checks that there
  // is a list.
  MusicRenderer(const Json& m, double length, uint64_t seed) : m_(m), length_(length), seed_(seed) {
    checkKeys(m, {"bpm", "steps", "instruments", "tracks"}, where_);
    if (!m.contains("bpm")) fail(where_, "needs a \"bpm\"");
    double bpm = numberIn(m, "bpm", 120, 20, 400, where_);
    double steps = numberIn(m, "steps", 4, 1, 16, where_);
    // Seconds per step, with "steps" counted per beat: 120 bpm and 4 steps give 60 / 120 / 4 =
    // 0.125.
    stepDur_ = 60.0 / bpm / steps;
    if (!m.contains("instruments") || !m["instruments"].is_object()) fail(where_, "needs an \"instruments\" object");
    for (auto& [name, layers] : m["instruments"].items())
      instruments_[name] = parseLayers(layers, where_ + ".instruments." + name, true);
    if (!m.contains("tracks") || !m["tracks"].is_array()) fail(where_, "needs a \"tracks\" list");
  }

  // Renders the next note (or chord, or hit) of a track into `out`; false
  // once every track is done.
  bool next(std::vector<float>& out) {
    const Json& tracks = m_["tracks"];
    // A loop, not a single test, because a track of rests alone has no events and is passed over
    // here. At the start events_ is empty and reps_ is 0, so the first call falls through to
    // ++track_, which wraps from the largest value to 0.
    while (event_ >= events_.size()) {
      event_ = 0;
      if (++rep_ < reps_) continue;
      if (++track_ >= tracks.size()) return false;
      readTrack(tracks[track_]);
    }
    renderEvent(out, event_++);
    return true;
  }

 private:
  struct Event {
    // Both counted in steps: where the note begins in the pattern and how many steps it lasts.
    int step, hold;
    std::vector<double> hz;  // empty: an "x" hit
  };
  const Json& m_;
  // The clip's length without the loop tail. Notes must begin before it but may ring on into the
  // tail.
  const double length_;
  const uint64_t seed_;
  const std::string where_ = "music";
  double stepDur_ = 0;
  std::map<std::string, std::vector<LayerDef>> instruments_;
  // Rendered notes by layer, frequency and hold, stored at full volume so that tracks of different
  // loudness can share them. The key is the layer's address, so instruments_ must not change after
  // the constructor.
  std::map<std::tuple<const LayerDef*, double, double>, std::vector<float>> noteCache_;
  // The track being played.
  std::size_t track_ = std::size_t(-1);
  const std::vector<LayerDef>* layers_ = nullptr;
  std::vector<Event> events_;
  double amp_ = 1, patternDur_ = 0;
  int rep_ = 0, reps_ = 0;
  std::size_t event_ = 0;

  // Replaces the current track's events and settings, and resets the counters that next() walks
  // through.
  void readTrack(const Json& tr) {
    std::string tw = where_ + ".tracks[" + std::to_string(track_) + "]";
    checkKeys(tr, {"instrument", "notes", "amp", "transpose"}, tw);
    if (!tr.contains("instrument") || !tr["instrument"].is_string()) fail(tw, "needs an \"instrument\"");
    std::string iname = tr["instrument"];
    auto inst = instruments_.find(iname);
    if (inst == instruments_.end()) fail(join(tw, "instrument"), "no instrument \"" + iname + "\"");
    if (!tr.contains("notes") || !tr["notes"].is_string()) fail(tw, "needs \"notes\"");
    amp_ = numberIn(tr, "amp", 1, 0, 10, tw);
    double transpose = std::exp2(numberIn(tr, "transpose", 0, -48, 48, tw) / 12.0);
    layers_ = &inst->second;
    events_.clear();
    std::istringstream in(tr["notes"].get<std::string>());
    std::string tok;
    int step = 0;
    std::string nw = join(tw, "notes");
    while (in >> tok) {
      // Bar lines are for the reader's eye and take up no step.
      if (tok == "|") continue;
      if (tok == "-") {
        // The hold must follow its note directly. In "C4 - . -" the first "-" extends C4 to two
        // steps; the second stands at step 3 while C4 ended at 2, so it is refused.
        if (events_.empty() || events_.back().step + events_.back().hold != step)
          fail(nw, "\"-\" at step " + std::to_string(step) + " holds no note");
        events_.back().hold++;
      } else if (tok != ".") {
        Event e{step, 1, {}};
        if (tok != "x") {
          std::size_t p = 0;
          // Uses <= so that a trailing plus, as in "C4+", yields an empty last part and is
          // reported.
          while (p <= tok.size()) {
            std::size_t plus = tok.find('+', p);
            std::string one = tok.substr(p, plus == std::string::npos ? std::string::npos : plus - p);
            if (one.empty()) fail(nw, "\"" + tok + "\" is not a chord (like C4+E4+G4)");
            e.hz.push_back(noteFrequency(one, nw) * transpose);
            if (plus == std::string::npos) break;
            p = plus + 1;
          }
        }
        events_.push_back(std::move(e));
      }
      ++step;
    }
    if (step == 0) fail(nw, "is empty");
    patternDur_ = step * stepDur_;
    // Rounds up so that the pattern fills the clip: 2 seconds in a 5-second clip play 3 times. The
    // small allowance stops a rounding error from adding a repeat when the pattern fits exactly.
    reps_ = int(std::ceil(length_ / patternDur_ - 1e-9));
    rep_ = 0;
    event_ = 0;
  }

  void renderEvent(std::vector<float>& out, std::size_t ei) {
    const std::size_t ti = track_;
    const int rep = rep_;
    {
      const Event& e = events_[ei];
      double t0 = rep * patternDur_ + e.step * stepDur_;
      // The last repeat may run past the end. In a looping clip these notes would land in the tail
      // and be folded over the start.
      if (t0 >= length_) return;
      double gate = e.hold * stepDur_;
      // A frequency of 0 tells renderLayer that this is an "x" hit without a note.
      std::vector<double> hz = e.hz.empty() ? std::vector<double>{0.0} : e.hz;
      for (std::size_t li = 0; li < layers_->size(); ++li) {
        const LayerDef& L = (*layers_)[li];
        for (std::size_t h = 0; h < hz.size(); ++h) {
          // Built from track, repeat, event, layer and chord note, so that each sounding gets
          // different noise. Chords of up to 16 notes keep the last number distinct between
          // layers.
          uint64_t s = mixSeed(mixSeed(mixSeed(seed_, ti + 101), (uint64_t(rep) << 20) + ei), li * 16 + h);
          // A layer's own "dur" wins over the length written in the pattern.
          double hold = L.dur >= 0 ? L.dur : gate;
          if (L.wave == Wave::Noise || L.jitter > 0 || L.spread > 0) {
            renderLayer(L, out, t0, hold, hz[h], amp_, s);
            continue;
          }
          // A tune plays the same notes again and again: a pitched note
          // without randomness sounds the same each time, so it is
          // rendered once and mixed in at every step that plays it.
          auto key = std::make_tuple(&L, hz[h], hold);
          auto found = noteCache_.find(key);
          if (found == noteCache_.end()) {
            // From the note's start to the end of its last repeat: three repeats 0.1 s apart of a
            // 0.2 s sound need 0.4 s. The extra sample below leaves room for rounding.
            double span = L.start + (L.count - 1) * L.every + L.soundLength(L.holdFor(hold));
            std::vector<float> note(std::size_t(std::ceil(span * Synth::kRate)) + 1, 0.f);
            renderLayer(L, note, 0.0, hold, hz[h], 1.0, s);
            found = noteCache_.emplace(key, std::move(note)).first;
          }
          const std::vector<float>& note = found->second;
          std::size_t n0 = std::size_t(std::llround(t0 * Synth::kRate));
          // The inner min keeps the subtraction from dropping below zero and wrapping when the
          // start rounds past the end of the buffer.
          std::size_t n = std::min(note.size(), out.size() - std::min(out.size(), n0));
          float a = float(amp_);
          for (std::size_t i = 0; i < n; ++i) out[n0 + i] += a * note[i];
        }
      }
    }
  }
};

// A feedback delay over the whole buffer. With feedback and mix both 0.3, the echoes of a sound
// come back at 0.3, 0.09, 0.027 and so on. Those past the end of the buffer are lost, but in a
// looping clip the tail catches them first.
void applyEcho(const Json& e, std::vector<float>& buf) {
  const std::string where = "echo";
  checkKeys(e, {"delay", "feedback", "mix"}, where);
  double delay = numberIn(e, "delay", 0.15, 0.001, 5, where);
  double feedback = numberIn(e, "feedback", 0.3, 0, 0.95, where);
  double mix = numberIn(e, "mix", 0.3, 0, 1, where);
  std::size_t d = std::max<std::size_t>(1, std::size_t(std::llround(delay * Synth::kRate)));
  std::vector<float> line(buf.size(), 0.f);  // what the delay line holds at each sample
  for (std::size_t i = 0; i < buf.size(); ++i) {
    float back = i >= d ? line[i - d] : 0.f;
    // Must come before the next line, which changes buf[i]: the delay line stores the dry sound
    // plus its own feedback, not the mixed output.
    line[i] = buf[i] + float(feedback) * back;
    buf[i] += float(mix) * back;
  }
}

}  // namespace

std::size_t Synth::sampleCount(double seconds) { return std::size_t(std::llround(seconds * kRate)); }

struct SynthJob::State {
  enum class Stage { Layers, Music, Filters, Echo, Finish, Done };
  // A reference to the caller's object, read again at the music, filter and echo stages.
  const Json& recipe;
  double length = 0, peak = 0;
  uint64_t seed = 1;
  bool loop = false;
  // Samples in the finished clip; `buf` is longer than this while a looping clip is being made.
  std::size_t n = 0;
  std::vector<float> buf;
  std::vector<LayerDef> layers;
  std::size_t nextLayer = 0;
  std::unique_ptr<MusicRenderer> music;
  Stage stage = Stage::Layers;

  explicit State(const Json& r) : recipe(r) {}

  // Goes to the stage after `from` and past those the recipe does not use. The tests stand in
  // stage order so that one call can skip several: with only layers and an echo, it goes from
  // Layers straight to Echo.
  void advance(Stage from) {
    stage = Stage(int(from) + 1);
    if (stage == Stage::Music && !recipe.contains("music")) stage = Stage::Filters;
    if (stage == Stage::Filters && !recipe.contains("filters")) stage = Stage::Echo;
    if (stage == Stage::Echo && !recipe.contains("echo")) stage = Stage::Finish;
  }

  // One piece of the work.
  void piece() {
    switch (stage) {
      case Stage::Layers:
        if (nextLayer < layers.size()) {
          const LayerDef& L = layers[nextLayer];
          // Without a "dur" the layer is held so that its release ends with the clip: length 2,
          // start 0.5 and release 0.1 give a hold of 1.4 s.
          double gate = L.dur >= 0 ? L.dur : std::max(0.0, length - L.start - (L.adsr ? L.release : 0.0));
          // The time passed is 0 because renderLayer adds the layer's own start.
          renderLayer(L, buf, 0.0, gate, 0.0, 1.0, mixSeed(seed, nextLayer + 1));
          ++nextLayer;
        }
        if (nextLayer >= layers.size()) advance(Stage::Layers);
        break;
      case Stage::Music:
        if (!music) music = std::make_unique<MusicRenderer>(recipe["music"], length, seed);
        if (!music->next(buf)) {
          // Frees the note cache before the later stages.
          music.reset();
          advance(Stage::Music);
        }
        break;
      case Stage::Filters: {
        // Must stay alive as long as `fs`, whose filters refer to it.
        auto defs = parseFilters(recipe["filters"], "filters");
        std::vector<FilterState> fs;
        fs.reserve(defs.size());
        for (auto& f : defs) fs.emplace_back(f);
        runFilters(fs, buf, 0, buf.size());
        advance(Stage::Filters);
        break;
      }
      case Stage::Echo:
        applyEcho(recipe["echo"], buf);
        advance(Stage::Echo);
        break;
      case Stage::Finish: {
        if (loop) {
          // What rings on past the end is added to the beginning, so the sound carries across the
          // seam. The tail is no longer than the clip, so each sample is folded once.
          for (std::size_t i = n; i < buf.size(); ++i) buf[(i - n) % n] += buf[i];
        } else {
          // A sound cut off by the clip's end would click: fade the last 5 ms.
          std::size_t fade = std::min(n, Synth::sampleCount(0.005));
          // Counts back from the end: the last sample is multiplied by 0, earlier ones by steadily
          // more.
          for (std::size_t i = 0; i < fade; ++i) buf[n - 1 - i] *= float(i) / float(fade);
        }
        buf.resize(n);
        float top = 0;
        for (float x : buf) top = std::max(top, std::fabs(x));
        // Without this test, the division below would blow a nearly silent clip up to full volume
        // or divide by zero.
        if (!(top > 1e-6f) || !std::isfinite(top)) fail("", "renders to silence");
        // The loudest sample ends up at `peak`, so the amplitudes in a recipe only set the balance
        // between its parts.
        float scale = float(peak) / top;
        for (float& x : buf) x *= scale;
        stage = Stage::Done;
        break;
      }
      case Stage::Done:
        break;
    }
  }
};

SynthJob::SynthJob(const Json& recipe) : s_(std::make_unique<State>(recipe)) {
  checkKeys(recipe, {"length", "peak", "seed", "loop", "layers", "music", "filters", "echo"}, "");
  if (!recipe.contains("length")) fail("", "missing \"length\" (seconds)");
  if (!recipe["length"].is_number()) fail("length", "expected a number of seconds");
  double length = recipe["length"].get<double>();
  // The negated test catches a NaN too.
  if (!(length > 0) || length > Synth::kMaxLength)
    fail("length", "must be above 0 and at most " + std::to_string(int(Synth::kMaxLength)) + " seconds");
  s_->length = length;
  s_->peak = numberIn(recipe, "peak", Synth::kMaxPeak, 0.01, Synth::kMaxPeak, "");
  // Goes through int64_t because turning a negative double straight into an unsigned type is
  // undefined. A fraction is dropped.
  s_->seed = uint64_t(int64_t(number(recipe, "seed", 1, "")));
  if (recipe.contains("loop")) {
    if (!recipe["loop"].is_boolean()) fail("loop", "expected true or false");
    s_->loop = recipe["loop"].get<bool>();
  }
  if (!recipe.contains("layers") && !recipe.contains("music")) fail("", "needs \"layers\" or \"music\"");
  s_->n = Synth::sampleCount(length);
  if (s_->n == 0) fail("length", "is shorter than one sample");
  // No longer than the clip itself: a 1-second loop gets a tail of 1 second, a 10-second loop one
  // of 4.
  std::size_t tail = s_->loop ? std::min(s_->n, Synth::sampleCount(kLoopTail)) : 0;
  s_->buf.assign(s_->n + tail, 0.f);
  if (recipe.contains("layers")) s_->layers = parseLayers(recipe["layers"], "layers", false);
  if (s_->layers.empty()) s_->advance(State::Stage::Layers);
}

SynthJob::~SynthJob() = default;
SynthJob::SynthJob(SynthJob&&) noexcept = default;
SynthJob& SynthJob::operator=(SynthJob&&) noexcept = default;

// Does at least one piece even when the deadline has passed, so repeated calls make progress. The
// clock is read only between pieces, so a long layer or filter pass can overrun. Mistakes in a
// recipe found along the way are thrown from here.
bool SynthJob::step(std::chrono::steady_clock::time_point deadline) {
  do {
    s_->piece();
  } while (s_->stage != State::Stage::Done && std::chrono::steady_clock::now() < deadline);
  return s_->stage == State::Stage::Done;
}

bool SynthJob::done() const { return s_->stage == State::Stage::Done; }

// Call it once, after done(): earlier the buffer is unfinished and unscaled, and afterwards it is
// empty.
std::vector<float> SynthJob::take() { return std::move(s_->buf); }

std::vector<float> Synth::render(const Json& recipe) {
  SynthJob job(recipe);
  while (!job.step(std::chrono::steady_clock::time_point::max())) {
  }
  return job.take();
}

// Out-of-range samples are clamped. The scale is the same both ways, so 1 gives 32767, -1 gives
// -32767, and -32768 does not occur.
std::vector<int16_t> Synth::toPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
  return out;
}

// Writes a 44-byte header and then the samples, byte by byte with the lowest first, as WAV
// requires on any machine.
std::vector<uint8_t> Synth::toWav(const std::vector<float>& samples) {
  std::vector<int16_t> pcm = toPcm16(samples);
  uint32_t dataBytes = uint32_t(pcm.size() * 2);
  std::vector<uint8_t> w;
  w.reserve(44 + dataBytes);
  auto text = [&](const char* s) {
    // Takes exactly four characters, hence the space in "fmt ".
    for (int i = 0; i < 4; ++i) w.push_back(uint8_t(s[i]));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back(uint8_t(v));
    w.push_back(uint8_t(v >> 8));
  };
  text("RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  // The size of the format block, which is the six fields that follow.
  u32(16);
  u16(1);  // integer PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, at two bytes a sample; the next field is the bytes per sample frame.
  u32(kRate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (int16_t s : pcm) u16(uint16_t(s));
  return w;
}

}  // namespace pf
