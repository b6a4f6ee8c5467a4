#pragma once
// The component registry: every component type that content may name, its
// fields (set from JSON when a scene is loaded) and its methods (the targets
// of button bindings, "GameManager.LevelUIRety").
//
// A component type registers itself in its .cpp:
//   void TapPin::describe(Describe<TapPin>& d) { d.field("Speed", &TapPin::Speed); }
//   PF_COMPONENT(TapPin);
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"

namespace pf {

using Json = nlohmann::json;

// A content error: names the file, the object path and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names of resources, checked against the loaded content when set.
struct SpriteName { std::string name; };
struct ClipName { std::string name; };
struct PrefabName { std::string name; };
struct RigName { std::string name; };

struct LoadContext {
  std::string file;
  std::string objectPath;
  GameObject* instanceRoot = nullptr;  // target of "./..." references
  std::vector<std::function<void()>> fixups;
  // Limits of whole components, run once the tree is built and its prefab
  // overrides are applied (a collider's size depends on its parents' scale).
  std::vector<std::function<void()>> limits;
  std::size_t* objectCount = nullptr;  // objects built so far, for the scene's limit
  std::function<GameObject*(const std::string& path, GameObject* instanceRoot)> resolve;
  std::function<bool(const char* kind, const std::string& name)> resourceExists;
  [[noreturn]] void fail(const std::string& field, const std::string& msg) const;
};

using FieldSetter = std::function<void(Component&, const Json&, LoadContext&, const std::string& field)>;
using MethodCall = std::function<void(Component&)>;
// A load-time limit on one component's own values, once its fields are set
// and its tree is built; calls where.fail(field, message) for what the game
// cannot take (a shape Box2D cannot hold, a pile past its particles).
using ComponentLimit = std::function<void(const Component&, const LoadContext& where)>;

class Content;
// A loaded scene as a component's own check sees it, once every reference
// is resolved: what its script will look up must be there.
struct SceneCheck {
  const std::vector<std::unique_ptr<GameObject>>& roots;
  const Content& content;
  // The first object active in the hierarchy carrying that tag, in the
  // order the engine's lookup walks the scene.
  GameObject* findWithTag(const std::string& tag) const;
};
using ComponentCheck = std::function<void(const Component&, const SceneCheck&, LoadContext&)>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::map<std::string, FieldSetter> fields;
  std::map<std::string, MethodCall> methods;
  ComponentCheck check;  // may be empty
};

template <class F>
struct FieldCodec;  // specialised below for every field type content may set

template <class T>
class Describe {
 public:
  explicit Describe(ComponentType& t) : t_(t) {}
  template <class F, class B>
  Describe& field(const char* name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    t_.fields[name] = [member](Component& c, const Json& j, LoadContext& ctx, const std::string& f) {
      FieldCodec<F>::set(static_cast<T&>(c).*member, j, ctx, f);
    };
    return *this;
  }
  Describe& method(const char* name, void (T::*m)()) {
    t_.methods[name] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
    return *this;
  }
  Describe& limit(void (*fn)(const T&, const LoadContext&));
  // A check of the scene the component was loaded into; it fails through
  // the context (file, object, field).
  template <class B>
  Describe& check(void (B::*m)(const SceneCheck&, LoadContext&) const) {
    static_assert(std::is_base_of_v<B, T>);
    t_.check = [m](const Component& c, const SceneCheck& s, LoadContext& ctx) { (static_cast<const T&>(c).*m)(s, ctx); };
    return *this;
  }

 private:
  ComponentType& t_;
};

class Registry {
 public:
  static Registry& get();
  template <class T>
  static bool add(const char* name) {
    ComponentType t;
    t.name = name;
    t.make = [] { return std::unique_ptr<Component>(stampComponent(new T())); };
    Describe<T> d(t);
    if constexpr (requires { T::describe(d); }) T::describe(d);
    get().types_[name] = std::move(t);
    return true;
  }
  const ComponentType* find(const std::string& name) const;
  std::unique_ptr<Component> make(const std::string& name) const;
  // Limits by type name. They live apart from the types, so a limit can be
  // declared beside the others it belongs with (ContentChecks.cpp), in any
  // order of static initialisation. Unlike a scene check, a limit holds for
  // prefabs made while playing too.
  template <class T>
  static bool addLimit(const char* type, void (*fn)(const T&, const LoadContext&)) {
    get().limits_[type].push_back(
        [fn](const Component& c, const LoadContext& where) { fn(static_cast<const T&>(c), where); });
    return true;
  }
  const std::vector<ComponentLimit>* limitsOf(const std::string& type) const;
  // Type names that have limits, for the test that each names a real type.
  std::vector<std::string> limitedTypes() const;

 private:
  std::map<std::string, ComponentType> types_;
  std::map<std::string, std::vector<ComponentLimit>> limits_;
};

template <class T>
Describe<T>& Describe<T>::limit(void (*fn)(const T&, const LoadContext&)) {
  Registry::addLimit<T>(t_.name.c_str(), fn);
  return *this;
}

#define PF_COMPONENT(T) static const bool pf_registered_##T = ::pf::Registry::add<T>(#T)

// --- field codecs -----------------------------------------------------------

void expectType(const Json& j, bool ok, const char* what, LoadContext& ctx, const std::string& f);

template <>
struct FieldCodec<bool> {
  static void set(bool& v, const Json& j, LoadContext& c, const std::string& f) {
    expectType(j, j.is_boolean(), "a boolean", c, f);
    v = j.get<bool>();
  }
};
// A number of content: finite and within limits::kNumber, or a load error.
float contentNumber(const Json& j, LoadContext& c, const std::string& f);

template <>
struct FieldCodec<int> {
  static void set(int& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<float> {
  static void set(float& v, const Json& j, LoadContext& c, const std::string& f) { v = contentNumber(j, c, f); }
};
template <>
struct FieldCodec<std::string> {
  static void set(std::string& v, const Json& j, LoadContext& c, const std::string& f) {
    expectType(j, j.is_string(), "a text", c, f);
    v = j.get<std::string>();
  }
};
template <>
struct FieldCodec<Vec2> {
  static void set(Vec2& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<Vec3> {
  static void set(Vec3& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<Color> {
  static void set(Color& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<ObjRef> {
  static void set(ObjRef& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<std::vector<ObjRef>> {
  static void set(std::vector<ObjRef>& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<std::vector<float>> {
  static void set(std::vector<float>& v, const Json& j, LoadContext& c, const std::string& f);
};
template <>
struct FieldCodec<std::vector<std::string>> {
  static void set(std::vector<std::string>& v, const Json& j, LoadContext& c, const std::string& f);
};

void setResourceName(std::string& v, const char* kind, const Json& j, LoadContext& c, const std::string& f);

template <>
struct FieldCodec<SpriteName> {
  static void set(SpriteName& v, const Json& j, LoadContext& c, const std::string& f) {
    setResourceName(v.name, "sprite", j, c, f);
  }
};
template <>
struct FieldCodec<ClipName> {
  static void set(ClipName& v, const Json& j, LoadContext& c, const std::string& f) {
    setResourceName(v.name, "clip", j, c, f);
  }
};
template <>
struct FieldCodec<PrefabName> {
  static void set(PrefabName& v, const Json& j, LoadContext& c, const std::string& f) {
    setResourceName(v.name, "prefab", j, c, f);
  }
};
template <>
struct FieldCodec<RigName> {
  static void set(RigName& v, const Json& j, LoadContext& c, const std::string& f) {
    setResourceName(v.name, "rig", j, c, f);
  }
};
template <>
struct FieldCodec<std::vector<ClipName>> {
  static void set(std::vector<ClipName>& v, const Json& j, LoadContext& c, const std::string& f);
};

}  // namespace pf
