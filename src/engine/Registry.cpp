/*
 * Makes components by type name and turns JSON content into typed field values. Each codec checks
 * the JSON value first and reports a mismatch through LoadContext::fail, which throws with the
 * file, object path and field in the message. Object references are the exception to immediate
 * loading: their codec only queues a fixup, and the path is looked up when that fixup runs. Number
 * lists, vectors and colour arrays share the same range check as single numbers.
 */
#include "engine/Registry.h"

#include <cmath>
#include <limits>

#include "engine/ContentLimits.h"
#include "engine/Escape.h"

namespace pf {

Registry& Registry::get() {
  // Built on the first call, so static initialisers that run earlier than others can already use
  // it.
  static Registry r;
  return r;
}

const ComponentType* Registry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> Registry::make(const std::string& name) const {
  auto* t = find(name);
  if (!t) return nullptr;
  auto c = t->make();
  // The component carries the name it was made under, since the factory itself is not given it.
  c->typeName_ = name;
  return c;
}

// Null means that no limits are recorded for the type.
const std::vector<ComponentLimit>* Registry::limitsOf(const std::string& type) const {
  auto it = limits_.find(type);
  return it == limits_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::limitedTypes() const {
  std::vector<std::string> out;
  for (auto& [name, list] : limits_) out.push_back(name);
  return out;
}

// Searches depth first, parents before children and roots in order, so the first match in that
// order wins. An inactive object hides its whole subtree, even when a child inside it has the tag.
GameObject* SceneCheck::findWithTag(const std::string& tag) const {
  std::function<GameObject*(GameObject*)> dfs = [&](GameObject* o) -> GameObject* {
    if (!o->activeSelf()) return nullptr;
    if (o->tag == tag) return o;
    for (size_t i = 0; i < o->childCount(); ++i)
      if (GameObject* f = dfs(o->child(i))) return f;
    return nullptr;
  };
  for (auto& r : roots)
    if (GameObject* f = dfs(r.get())) return f;
  return nullptr;
}

// Does not return, so callers can go on as if their check had passed. Empty parts are left out:
// without an object path the text is "file: field: message".
void LoadContext::fail(const std::string& field, const std::string& msg) const {
  std::string where = file;
  if (!objectPath.empty()) where += ": " + objectPath;
  if (!field.empty()) where += ": " + field;
  throw ContentError(oneLine(where + ": " + msg));
}

namespace {
// What was found, for a message: a value of a megabyte is shown by its start.
std::string shown(const Json& j) {
  // The replace handler matters here: by default dump throws on invalid UTF-8, and that would hide
  // the error being reported.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // 77 bytes and three dots make 80.
  if (s.size() > 80) s = s.substr(0, 77) + "...";
  return s;
}
}  // namespace

void expectType(const Json& j, bool ok, const char* what, LoadContext& ctx, const std::string& f) {
  if (!ok) ctx.fail(f, std::string("expected ") + what + ", found " + shown(j));
}

float contentNumber(const Json& j, LoadContext& c, const std::string& f) {
  expectType(j, j.is_number(), "a number", c, f);
  double v = j.get<double>();
  // Checked as a double, before narrowing to float, so the limit is applied to the value as it was
  // parsed.
  if (!std::isfinite(v) || std::fabs(v) > limits::kNumber)
    c.fail(f, "expected a number from -1000000 to 1000000, found " + shown(j));
  return float(v);
}

void FieldCodec<int>::set(int& v, const Json& j, LoadContext& c, const std::string& f) {
  // A number written as 3.0 is parsed as floating point and is refused here.
  expectType(j, j.is_number_integer(), "a whole number", c, f);
  // Unsigned and 64-bit values past an int would wrap into another number.
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                     : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                           j.get<int64_t>() <= std::numeric_limits<int>::max();
  // 4294967297 is refused, where a plain cast to int would give 1.
  if (!fits) c.fail(f, "expected a whole number that fits 32 bits, found " + shown(j));
  v = int(j.get<int64_t>());
}

static float numAt(const Json& j, size_t i, LoadContext& c, const std::string& f) {
  // The message shows the whole list rather than the one bad element.
  if (!j[i].is_number()) c.fail(f, "expected numbers, found " + shown(j));
  return contentNumber(j[i], c, f);
}

void FieldCodec<Vec2>::set(Vec2& v, const Json& j, LoadContext& c, const std::string& f) {
  expectType(j, j.is_array() && j.size() == 2, "[x, y]", c, f);
  v = {numAt(j, 0, c, f), numAt(j, 1, c, f)};
}

void FieldCodec<Vec3>::set(Vec3& v, const Json& j, LoadContext& c, const std::string& f) {
  expectType(j, j.is_array() && (j.size() == 2 || j.size() == 3), "[x, y] or [x, y, z]", c, f);
  // With two numbers z becomes 0; it does not keep the value the field had before.
  v = {numAt(j, 0, c, f), numAt(j, 1, c, f), j.size() == 3 ? numAt(j, 2, c, f) : 0.f};
}

static int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

void FieldCodec<Color>::set(Color& v, const Json& j, LoadContext& c, const std::string& f) {
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float comp[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each i is the offset of a pair of digits after the '#', and i / 2 its component. "#ff8000"
      // gives 255, 128 and 0, so about 1, 0.5 and 0, and alpha stays at its initial 1.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else comp[i / 2] = float(hi * 16 + lo) / 255.f;
      }
      // A bad digit or a wrong length falls through to the shared failure at the end, leaving v
      // untouched.
      if (ok) {
        v = {comp[0], comp[1], comp[2], comp[3]};
        return;
      }
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    v = {numAt(j, 0, c, f), numAt(j, 1, c, f), numAt(j, 2, c, f), j.size() == 4 ? numAt(j, 3, c, f) : 1.f};
    return;
  }
  c.fail(f, "expected a colour \"#rrggbb[aa]\" or [r, g, b(, a)], found " + shown(j));
}

void FieldCodec<ObjRef>::set(ObjRef& v, const Json& j, LoadContext& c, const std::string& f) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  expectType(j, j.is_string(), "an object path", c, f);
  std::string path = j.get<std::string>();
  GameObject* root = c.instanceRoot;
  std::string file = c.file, objPath = c.objectPath;
  ObjRef* target = &v;
  auto resolve = c.resolve;
  // The fixup holds copies of the path, root and error details, because the context may describe
  // another object by the time it runs. The target is a plain pointer, so the field must stay at
  // the same address until then.
  c.fixups.push_back([target, path, root, file, objPath, f, resolve] {
    GameObject* o = resolve(path, root);
    if (!o) {
      // Rebuilds just enough context for the error to name the object that holds the reference,
      // not the one being loaded last.
      LoadContext where{file, objPath};
      where.fail(f, "no object at \"" + path + "\"");
    }
    *target = ObjRef(o);
  });
}

void FieldCodec<std::vector<ObjRef>>::set(std::vector<ObjRef>& v, const Json& j, LoadContext& c,
                                          const std::string& f) {
  expectType(j, j.is_array(), "a list of object paths", c, f);
  // Sized in full before any element is set: each queued fixup keeps the address of its element,
  // and growing the vector later would move them.
  v.assign(j.size(), ObjRef());
  for (size_t i = 0; i < j.size(); ++i) FieldCodec<ObjRef>::set(v[i], j[i], c, f + "[" + std::to_string(i) + "]");
}

void FieldCodec<std::vector<float>>::set(std::vector<float>& v, const Json& j, LoadContext& c,
                                         const std::string& f) {
  expectType(j, j.is_array(), "a list of numbers", c, f);
  v.clear();
  for (size_t i = 0; i < j.size(); ++i) v.push_back(numAt(j, i, c, f));
}

void FieldCodec<std::vector<std::string>>::set(std::vector<std::string>& v, const Json& j, LoadContext& c,
                                               const std::string& f) {
  expectType(j, j.is_array(), "a list of texts", c, f);
  v.clear();
  for (auto& e : j) {
    expectType(e, e.is_string(), "a list of texts", c, f);
    v.push_back(e.get<std::string>());
  }
}

void setResourceName(std::string& v, const char* kind, const Json& j, LoadContext& c, const std::string& f) {
  // Null clears the name without asking whether the resource exists.
  if (j.is_null()) {
    v.clear();
    return;
  }
  expectType(j, j.is_string(), "a resource name", c, f);
  std::string n = j.get<std::string>();
  // The existence check is optional: when the context has no resourceExists function, any string
  // is accepted.
  if (c.resourceExists && !c.resourceExists(kind, n)) c.fail(f, std::string("unknown ") + kind + " \"" + n + "\"");
  v = n;
}

void FieldCodec<std::vector<ClipName>>::set(std::vector<ClipName>& v, const Json& j, LoadContext& c,
                                            const std::string& f) {
  expectType(j, j.is_array(), "a list of clip names", c, f);
  v.assign(j.size(), ClipName{});
  // A null entry keeps its place in the list as an empty name, so the later clips keep their
  // indexes.
  for (size_t i = 0; i < j.size(); ++i) setResourceName(v[i].name, "clip", j[i], c, f);
}

}  // namespace pf
