/*
 * Checks parsed JSON for the resource kinds and for a scene's own fields, and throws ContentError
 * at the first value that does not fit. checkContentFile picks the checker for the kind; that one
 * walks down the document and hands each part to smaller checkers, ending in those for single
 * numbers, texts, pairs and colours. An At travels down beside the value and grows with it, so
 * that a failure can name the file and the exact place. The checkers return nothing: coming back
 * at all means the value passed.
 */
#include "engine/ContentSchema.h"

#include <cmath>
#include <set>

#include "engine/ContentLimits.h"
#include "engine/Escape.h"
#include "engine/Synth.h"

namespace pf {

namespace {

// Where in a file a value sits, for the message: "rig Dog: clips.Walk.bones.head.rot[2]".
struct At {
  // A reference, not a copy: an At derived from another refers to the same path string, which must
  // outlive them both. The path parameter of checkContentFile does so for the length of the check.
  const std::string& file;
  std::string place;

  // Returns a new At and leaves this one as it was, so one parent serves all its children. An
  // empty place gets no leading dot: the top gives "slots", an index then "slots[2]", a further
  // key "slots[2].bone".
  At operator/(const std::string& key) const { return {file, place.empty() ? key : place + "." + key}; }
  At operator[](std::size_t i) const { return {file, place + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void fail(const std::string& msg) const {
    throw ContentError(oneLine(file + (place.empty() ? "" : ": " + place) + ": " + msg));
  }
};

// The type is tested before get<double>, which would otherwise throw the library's own error
// without file or place. clip and rig read the same value again afterwards and rely on this check
// having run first.
void number(const Json& j, const At& at) {
  if (!j.is_number()) at.fail("expected a number");
  double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > limits::kNumber) at.fail("expected a number from -1000000 to 1000000");
}

void text(const Json& j, const At& at) {
  if (!j.is_string()) at.fail("expected a text");
}

void object(const Json& j, const At& at) {
  if (!j.is_object()) at.fail("expected an object");
}

void array(const Json& j, const At& at) {
  if (!j.is_array()) at.fail("expected a list");
}

void pair(const Json& j, const At& at) {
  if (!j.is_array() || j.size() != 2) at.fail("expected [x, y]");
  number(j[0], at[0]);
  number(j[1], at[1]);
}

void pairOrNumber(const Json& j, const At& at) {
  if (j.is_number()) number(j, at);
  else pair(j, at);
}

void colour(const Json& j, const At& at) {
  if (j.is_string()) return;  // an unreadable hex text draws in the default colour
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) at.fail("expected a colour \"#rrggbb[aa]\" or [r, g, b(, a)]");
  for (std::size_t i = 0; i < j.size(); ++i) number(j[i], at[i]);
}

void numbers(const Json& j, const At& at) {
  array(j, at);
  for (std::size_t i = 0; i < j.size(); ++i) number(j[i], at[i]);
}

// No key is required, and a key that has no branch below passes unchecked, so a new shape property
// needs its own branch here to be covered.
void shape(const Json& s, const At& at) {
  object(s, at);
  for (auto& [k, v] : s.items()) {
    At here = at / k;
    if (k == "type") text(v, here);
    else if (k == "pos" || k == "size") pairOrNumber(v, here);
    else if (k == "radius" || k == "rot" || k == "width") number(v, here);
    else if (k == "points") numbers(v, here);
    else if (k == "color" || k == "outline") colour(v, here);
    else if (k == "gradient") {
      if (!v.is_array() || v.size() != 2) here.fail("expected two colours");
      colour(v[0], here[0]);
      colour(v[1], here[1]);
    }
  }
}

void shapes(const Json& j, const At& at) {
  array(j, at);
  for (std::size_t i = 0; i < j.size(); ++i) shape(j[i], at[i]);
}

void sprite(const Json& s, const At& at) {
  object(s, at);
  if (s.contains("size")) pair(s["size"], at / "size");
  if (s.contains("shapes")) shapes(s["shapes"], at / "shapes");
}

void clip(const std::string& name, const Json& c, const At& at) {
  if (std::string why = clipNameProblem(name); !why.empty()) at.fail(why);
  object(c, at);
  // Headless runs never synthesize, but they time every sound by its length.
  if (!c.contains("length")) at.fail("missing \"length\" (seconds)");
  number(c["length"], at / "length");
  double len = c["length"].get<double>();
  // The number check above leaves only the length's own range to test. The upper bound is
  // included: 0 fails, while Synth::kMaxLength itself passes.
  if (!(len > 0) || len > Synth::kMaxLength) (at / "length").fail("must be above 0 and at most 60 seconds");
  // The noise seed becomes a whole number when the clip is rendered.
  if (c.contains("seed")) number(c["seed"], at / "seed");
}

void curve(const Json& j, const At& at) {
  array(j, at);
  for (std::size_t i = 0; i < j.size(); ++i) {
    // A key needs at least its time: [] and a bare 0.5 fail, [0.5, 10] passes. How many values
    // follow is left open, because rot, pos and scale share this checker.
    if (!j[i].is_array() || j[i].empty()) at[i].fail("expected a key [seconds, value...]");
    numbers(j[i], at[i]);
  }
}

void rig(const Json& r, const At& at) {
  // Names of the bones already walked. The set fills in list order, so if "head" is listed before
  // "body", a head whose parent is "body" is refused.
  std::set<std::string> bones;
  if (r.contains("bones")) {
    const Json& list = r["bones"];
    array(list, at / "bones");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& b = list[i];
      At here = (at / "bones")[i];
      object(b, here);
      std::string name;
      if (b.contains("name")) {
        text(b["name"], here / "name");
        name = b["name"].get<std::string>();
      }
      if (b.contains("parent")) {
        text(b["parent"], here / "parent");
        std::string p = b["parent"].get<std::string>();
        // A bone hangs from one listed before it; anything else would be
        // drawn at the rig's root without a word.
        if (!p.empty() && !bones.count(p)) (here / "parent").fail("no bone " + inQuotes(p) + " before this one");
      }
      if (b.contains("pos")) pair(b["pos"], here / "pos");
      if (b.contains("scale")) pair(b["scale"], here / "scale");
      if (b.contains("rot")) number(b["rot"], here / "rot");
      // Added after the parent check, so a bone does not count as its own parent. A nameless bone
      // adds the empty string, which has no effect because an empty parent is not looked up.
      bones.insert(name);
    }
  }
  if (r.contains("clips")) {
    const Json& clips = r["clips"];
    object(clips, at / "clips");
    for (auto& [cn, c] : clips.items()) {
      At here = at / "clips" / cn;
      object(c, here);
      if (c.contains("duration")) {
        number(c["duration"], here / "duration");
        if (!(c["duration"].get<double>() > 0)) (here / "duration").fail("must be above 0 seconds");
      }
      if (c.contains("loop") && !c["loop"].is_boolean()) (here / "loop").fail("expected true or false");
      if (c.contains("bones")) {
        object(c["bones"], here / "bones");
        for (auto& [bn, b] : c["bones"].items()) {
          At bat = here / "bones" / bn;
          object(b, bat);
          for (const char* k : {"rot", "pos", "scale"})
            if (b.contains(k)) curve(b[k], bat / k);
        }
      }
    }
  }
  if (r.contains("slots")) {
    const Json& slots = r["slots"];
    array(slots, at / "slots");
    for (std::size_t i = 0; i < slots.size(); ++i) {
      At here = (at / "slots")[i];
      object(slots[i], here);
      if (slots[i].contains("bone")) text(slots[i]["bone"], here / "bone");
      if (slots[i].contains("shapes")) shapes(slots[i]["shapes"], here / "shapes");
    }
  }
  if (r.contains("skins")) {
    object(r["skins"], at / "skins");
    for (auto& [sn, s] : r["skins"].items()) {
      object(s, at / "skins" / sn);
      if (s.contains("tint")) colour(s["tint"], at / "skins" / sn / "tint");
    }
  }
}

void scene(const Json& j, const At& at) {
  if (j.contains("name")) text(j["name"], at / "name");
  if (j.contains("gravity")) pair(j["gravity"], at / "gravity");
  if (j.contains("background")) colour(j["background"], at / "background");
}

}  // namespace

// The empty name needs its own test first, as find_first_not_of finds nothing in it either and
// would give the message about dots. "..." is refused, but dots among other characters, as in
// "a..b", pass.
std::string clipNameProblem(const std::string& name) {
  if (name.empty()) return "a clip needs a name";
  if (name.find_first_not_of('.') == std::string::npos) return "a clip cannot be named only with dots";
  // Read as unsigned, so that bytes of UTF-8 letters (0x80 and up) are not negative and do not
  // count as control characters below 0x20.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "a clip name cannot hold a path separator";
    if (c < 0x20 || c == 0x7f) return "a clip name cannot hold control characters";
  }
  return "";
}

// A kind not named here passes unchecked. For "sprites" and "clips" the key of that name must
// already be present, since indexing a const Json does not create it.
void checkContentFile(const std::string& path, const std::string& kind, const Json& j) {
  At top{path, ""};
  if (kind == "sprites") {
    for (auto& [n, s] : j["sprites"].items()) sprite(s, top / "sprites" / n);
  } else if (kind == "clips") {
    for (auto& [n, c] : j["clips"].items()) clip(n, c, top / "clips" / n);
  } else if (kind == "rig") {
    rig(j, top);
  } else if (kind == "scene") {
    scene(j, top);
  }
}

}  // namespace pf
