/*
 * Takes JSON texts from the embedded table, a given map or a folder, indexes them by kind and
 * name, and builds scenes and prefabs from them as trees of game objects. A use function fills
 * raw_, load() parses that into files_ and points the indexes at the parsed JSON, and the build
 * functions then walk it recursively. Work that needs the finished tree is collected in the
 * LoadContext and run by finish(), after which a scene gets its component checks. Bad content is
 * reported as a ContentError, and the code counts on ctx.fail() not returning.
 */
#include "engine/Content.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/Animation.h"
#include "engine/ContentLimits.h"
#include "engine/ContentRead.h"
#include "engine/ContentSchema.h"
#include "engine/Engine.h"
#include "engine/Escape.h"

namespace pf::content {
// The size is stored because the bytes are not read as a terminated string. An entry with a null
// path ends the table.
struct EmbeddedFile {
  const char* path;
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedFile kEmbedded[];
}  // namespace pf::content

namespace pf {

namespace fs = std::filesystem;

namespace {
// Each level of children and each prefab opened adds one, so a prefab that contains itself stops
// here and not by exhausting the stack.
constexpr int kMaxDepth = 24;

// "heroes/scenes/level1.json" -> "heroes"
std::string packOf(const std::string& path) {
  auto slash = path.find('/');
  std::string top = slash == std::string::npos ? "" : path.substr(0, slash);
  // Files under common and files directly in the root both get the empty pack, which the scene and
  // prefab lookups fall back to.
  return top == "common" ? "" : top;
}

[[noreturn]] void fileError(const std::string& file, const std::string& msg) {
  throw ContentError(oneLine(file + ": " + msg));
}

// Degrees, scales: numbers of an object's own fields, bounded like a field's.
float objectNumber(const Json& j, LoadContext& ctx, const char* key, const char* what) {
  if (!j.is_number()) ctx.fail(key, std::string("expected ") + what);
  return contentNumber(j, ctx, key);
}

// applyObjectFields() refuses keys that are not in this set, so a new object key has to be added
// here as well as handled there.
const std::set<std::string>& objectKeys() {
  static const std::set<std::string> k{"name", "tag", "active", "pos", "rot", "scale", "components",
                                       "children", "prefab", "survive", "override"};
  return k;
}
}  // namespace

void Content::useEmbedded() {
  raw_.clear();
  for (const content::EmbeddedFile* f = content::kEmbedded; f->path; ++f)
    raw_[f->path] = std::string(reinterpret_cast<const char*>(f->data), f->size);
}

// Only the raw texts change; what was indexed before stays in use until load().
void Content::useFiles(std::map<std::string, std::string> files) { raw_ = std::move(files); }

// Returns false only when dir is not a folder; other trouble throws. raw_ is replaced at the very
// end, so a failed read leaves the former texts in place.
bool Content::useDirectory(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return false;
  // The root is made canonical so that it can be compared with the canonical targets of links
  // further down.
  const fs::path root = fs::canonical(dir, ec);
  if (ec) throw ContentError(oneLine(dir + ": " + ec.message()));
  std::map<std::string, std::string> files;
  std::size_t entries = 0, bytes = 0;
  // Paths in messages are the ones inside the folder, as its author sees them.
  auto inside = [&](const fs::path& p) { return p.lexically_relative(root).generic_string(); };
  auto fail = [&](const fs::path& p, const std::string& why) -> void {
    throw ContentError(oneLine(inside(p) + ": " + why));
  };
  // Directory links are not followed, so a link back up cannot loop; a file
  // link is read only when it lands inside the folder.
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  if (ec) throw ContentError(oneLine(dir + ": " + ec.message()));
  // The entry the iterator goes into next: the one to name when it cannot.
  fs::path last = root;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path p = it->path();
    last = p;
    // Folders and files of other types count too, so the walk itself is bounded and not just the
    // number of files read.
    if (++entries > limits::kFolderEntries)
      throw ContentError(oneLine(dir + ": holds more than " + std::to_string(limits::kFolderEntries) + " entries"));
    if (it.depth() >= limits::kFolderDepth) fail(p, "folders nest too deep");
    if (p.extension() != ".json") continue;
    // symlink_status describes the link itself, where status would follow it and the check on its
    // target would never run.
    fs::file_status st = it->symlink_status(ec);
    if (ec) fail(p, ec.message());
    fs::path target = p;
    if (fs::is_symlink(st)) {
      target = fs::canonical(p, ec);
      if (ec) fail(p, "a link that leads nowhere (" + ec.message() + ")");
      auto rel = target.lexically_relative(root);
      // A target outside the folder has a relative path that climbs first: from /a/c to /a/x it is
      // ../x. An empty result means that no relative path exists.
      if (rel.empty() || *rel.begin() == "..") fail(p, "a link to a file outside the content folder");
      st = fs::status(target, ec);
      if (ec) fail(p, ec.message());
    }
    // A folder may itself be named like a JSON file; it is not read as one, and the iterator still
    // goes into it.
    if (fs::is_directory(st)) continue;
    if (!fs::is_regular_file(st)) fail(p, "not a plain file");
    if (files.size() >= limits::kContentFiles)
      throw ContentError(oneLine(dir + ": holds more than " + std::to_string(limits::kContentFiles) + " content files"));
    std::string text, why;
    if (!readFileBounded(target.string(), limits::kFileBytes, text, why)) fail(p, why);
    bytes += text.size();
    if (bytes > limits::kContentBytes)
      throw ContentError(oneLine(dir + ": content files add up to more than " + sizeText(limits::kContentBytes)));
    // A link is stored under its own path, not its target's, so its pack follows from where the
    // link sits.
    files[inside(p)] = std::move(text);
  }
  // A failed increment also turns the iterator into the end, so the loop can stop without having
  // seen everything; only ec tells the two apart.
  if (ec) {
    std::string where = last == root ? dir : inside(last);
    throw ContentError(oneLine(where + ": cannot be read (" + ec.message() + ")"));
  }
  raw_ = std::move(files);
  return true;
}

void Content::load() {
  // The indexes point into files_ and have to be emptied with it. The validated packs are
  // forgotten too, since they were checked against the old content.
  files_.clear();
  validated_.clear();
  scenes_.clear();
  prefabs_.clear();
  resources_.clear();
  files_.reserve(raw_.size());
  for (auto& [path, text] : raw_) {
    // Embedded texts and given maps have not been through the bounded file reader, so the size is
    // checked here for them.
    if (text.size() > limits::kFileBytes) fileError(path, "is larger than " + sizeText(limits::kFileBytes));
    Json j;
    std::string why;
    if (!parseJsonBounded(text, limits::kJsonDepth, j, why)) fileError(path, why);
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
      fileError(path, "expected an object with a \"kind\"");
    files_.push_back({path, std::move(j)});
  }
  // Indexing waits until files_ has stopped growing, because the indexes keep addresses of its
  // elements and of the JSON inside them.
  for (const File& f : files_) {
    const Json& j = f.json;
    std::string kind = j["kind"];
    std::string pack = packOf(f.path);
    if (kind == "scene") {
      if (!j.contains("index") || !j["index"].is_number_integer()) fileError(f.path, "a scene needs a whole-number \"index\"");
      if (!j.contains("objects") || !j["objects"].is_array()) fileError(f.path, "a scene needs an \"objects\" list");
      if (j.contains("frame")) {
        const Json& fr = j["frame"];
        bool ok = fr.is_object() && fr.contains("center") && fr["center"].is_array() && fr["center"].size() == 2 &&
                  fr["center"][0].is_number() && fr["center"][1].is_number() && fr.contains("width") &&
                  fr["width"].is_number() && fr["width"].get<double>() > 0;
        if (!ok) fileError(f.path, "\"frame\" needs a \"center\" [x, y] and a \"width\" above 0");
      }
      // The number is compared in the type it was parsed as. Read as signed, an unsigned
      // 18446744073709551615 would turn into -1; after this test the narrowing to int loses
      // nothing.
      if (j["index"].is_number_unsigned() ? j["index"].get<uint64_t>() > uint64_t(limits::kBuildIndex)
                                          : j["index"].get<int64_t>() < 0 || j["index"].get<int64_t>() > limits::kBuildIndex)
        fileError(f.path, "the build index must be from 0 to " + std::to_string(limits::kBuildIndex));
      int idx = int(j["index"].get<int64_t>());
      checkContentFile(f.path, kind, j);
      // A new slot starts out null, which means free. An index may be used once in a pack, yet a
      // pack and common may share one; sceneFile() then prefers the pack's.
      auto& slot = scenes_[pack][idx];
      if (slot) fileError(f.path, "build index " + std::to_string(idx) + " is also used by " + slot->path);
      slot = &f;
    } else if (kind == "prefab") {
      if (!j.contains("name") || !j["name"].is_string() || !j.contains("object") || !j["object"].is_object())
        fileError(f.path, "a prefab needs a \"name\" and an \"object\"");
      std::string n = j["name"];
      auto& slot = prefabs_[pack][n];
      if (slot.first) fileError(f.path, "prefab \"" + n + "\" is also defined in " + slot.first->path);
      slot = {&f, &j["object"]};
    } else if (kind == "sprites" || kind == "clips") {
      const char* key = kind == "sprites" ? "sprites" : "clips";
      const char* rk = kind == "sprites" ? "sprite" : "clip";
      if (!j.contains(key) || !j[key].is_object()) fileError(f.path, std::string("expected a \"") + key + "\" object");
      checkContentFile(f.path, kind, j);
      for (auto& [n, v] : j[key].items()) {
        // Resources have no pack level, so two packs cannot both define a sprite of the same name.
        auto& slot = resources_[rk][n];
        if (slot) fileError(f.path, std::string(rk) + " \"" + n + "\" is defined twice");
        slot = &v;
      }
    } else if (kind == "rig") {
      if (!j.contains("name") || !j["name"].is_string()) fileError(f.path, "a rig needs a \"name\"");
      checkContentFile(f.path, kind, j);
      auto& slot = resources_["rig"][j["name"].get<std::string>()];
      if (slot) fileError(f.path, "rig \"" + j["name"].get<std::string>() + "\" is defined twice");
      Rig::validate(j, f.path);
      slot = &j;
    } else if (kind == "data") {
      if (!j.contains("name") || !j["name"].is_string()) fileError(f.path, "data needs a \"name\"");
      // A repeated data name is not an error: the file read last takes it.
      resources_["data"][j["name"].get<std::string>()] = &j;
    } else {
      fileError(f.path, "unknown kind " + inQuotes(kind));
    }
  }
}

// A pack is known by its scenes, so a folder holding only prefabs or sprites is not listed.
std::vector<std::string> Content::packs() const {
  std::vector<std::string> out;
  for (auto& [p, m] : scenes_)
    if (!p.empty()) out.push_back(p);
  return out;
}

bool Content::hasPack(const std::string& pack) const { return !pack.empty() && scenes_.count(pack); }

// The pack's own scene comes before the common one. An unknown pack gets null even when common has
// that index.
const Content::File* Content::sceneFile(const std::string& pack, int index) const {
  if (!hasPack(pack)) return nullptr;
  auto& m = scenes_.at(pack);
  if (auto it = m.find(index); it != m.end()) return it->second;
  if (auto c = scenes_.find(""); c != scenes_.end())
    if (auto it = c->second.find(index); it != c->second.end()) return it->second;
  return nullptr;
}

bool Content::hasScene(const std::string& pack, int index) const { return sceneFile(pack, index) != nullptr; }

// The set merges and sorts both sources: a pack with 0 and 2 and a common folder with 0 and 1 give
// 0, 1, 2.
std::vector<int> Content::sceneIndices(const std::string& pack) const {
  std::set<int> idx;
  if (!hasPack(pack)) return {};
  for (auto& [i, f] : scenes_.at(pack)) idx.insert(i);
  if (auto c = scenes_.find(""); c != scenes_.end())
    for (auto& [i, f] : c->second) idx.insert(i);
  return {idx.begin(), idx.end()};
}

std::string Content::sceneName(const std::string& pack, int index) const {
  const File* f = sceneFile(pack, index);
  if (!f) return "";
  return f->json.value("name", "Scene" + std::to_string(index));
}

const Json* Content::sceneJson(const std::string& pack, int index) const {
  const File* f = sceneFile(pack, index);
  return f ? &f->json : nullptr;
}

bool Content::hasPrefab(const std::string& pack, const std::string& name) const {
  if (auto it = prefabs_.find(pack); it != prefabs_.end() && it->second.count(name)) return true;
  if (auto it = prefabs_.find(""); it != prefabs_.end() && it->second.count(name)) return true;
  return false;
}

// Only prefabs are kept by pack; for the other kinds the pack plays no part in the lookup.
bool Content::resourceExists(const std::string& pack, const char* kind, const std::string& name) const {
  if (std::string(kind) == "prefab") return hasPrefab(pack, name);
  return resource(kind, name) != nullptr;
}

// The result points into files_ and is good until the next load().
const Json* Content::resource(const char* kind, const std::string& name) const {
  auto it = resources_.find(kind);
  if (it == resources_.end()) return nullptr;
  auto jt = it->second.find(name);
  return jt == it->second.end() ? nullptr : jt->second;
}

std::vector<std::string> Content::resourceNames(const char* kind) const {
  std::vector<std::string> out;
  if (auto it = resources_.find(kind); it != resources_.end())
    for (auto& [n, j] : it->second) out.push_back(n);
  return out;
}

// --- building ------------------------------------------------------------------------

void Content::applyComponent(GameObject& o, const Json& j, LoadContext& ctx) const {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx.fail("components", "each component needs a \"type\"");
  std::string type = j["type"];
  const ComponentType* t = Registry::get().find(type);
  if (!t) ctx.fail("components", "unknown component \"" + type + "\"");
  // A component of this type that is already there is reused, so a prefab use can list one of the
  // prefab's components and change just the fields it names.
  Component* c = o.componentByType(type);
  if (!c) {
    auto made = Registry::get().make(type);
    c = made.get();
    o.attach(std::move(made), false);
  }
  if (o.components().size() > limits::kComponentsPerObject)
    ctx.fail("components", "more than " + std::to_string(limits::kComponentsPerObject) + " components on one object");
  for (auto& [k, v] : j.items()) {
    if (k == "type") continue;
    auto f = t->fields.find(k);
    if (f == t->fields.end()) ctx.fail(type + "." + k, "unknown field");
    f->second(*c, v, ctx, type + "." + k);
  }
  if (const auto* limits = Registry::get().limitsOf(type)) {
    // Limits run in finish(), when ctx has moved on to other objects, so the file and path are
    // copied now for the error message. The counter stays shared, which lets a limit add to the
    // scene's total.
    LoadContext where{ctx.file, ctx.objectPath};
    where.objectCount = ctx.objectCount;
    for (const ComponentLimit& limit : *limits) ctx.limits.push_back([limit, c, where] { limit(*c, where); });
  }
}

void Content::applyObjectFields(const std::string& pack, GameObject& o, const Json& j, LoadContext& ctx,
                                bool isPrefabUse, int depth) const {
  for (auto& [k, v] : j.items())
    if (!objectKeys().count(k)) ctx.fail(k, "unknown object key");
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) ctx.fail("tag", "expected a text");
    o.tag = j["tag"];
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) ctx.fail("active", "expected a boolean");
    o.active_ = j["active"];
  }
  if (j.contains("survive")) {
    if (!j["survive"].is_boolean()) ctx.fail("survive", "expected a boolean");
    o.survivesSceneLoad = j["survive"];
  }
  if (j.contains("pos")) {
    Vec3 p;
    FieldCodec<Vec3>::set(p, j["pos"], ctx, "pos");
    // Two numbers leave the depth alone: a prefab with z 5 placed at [1, 2] keeps z 5.
    if (j["pos"].size() == 2) p.z = o.localPos_.z;
    o.localPos_ = p;
  }
  if (j.contains("rot")) o.localRot_ = objectNumber(j["rot"], ctx, "rot", "degrees");
  if (j.contains("scale")) {
    if (j["scale"].is_number()) {
      float k = objectNumber(j["scale"], ctx, "scale", "a scale");
      o.localScale_ = {k, k};
    } else {
      FieldCodec<Vec2>::set(o.localScale_, j["scale"], ctx, "scale");
    }
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) ctx.fail("components", "expected a list");
    for (auto& c : j["components"]) applyComponent(o, c, ctx);
  }
  // Overrides of a prefab's inner objects: { "Bar": { "pos": [..] } }
  if (j.contains("override")) {
    if (!isPrefabUse || !j["override"].is_object()) ctx.fail("override", "only a prefab use can override its parts");
    for (auto& [path, ov] : j["override"].items()) {
      // The path is followed one part at a time from the prefab's root: "Body/Bar" finds Body,
      // then Bar under it.
      GameObject* target = &o;
      std::stringstream ss(path);
      std::string part;
      while (target && std::getline(ss, part, '/')) target = target->findChild(part);
      if (!target) ctx.fail("override", "the prefab has no part \"" + path + "\"");
      std::string saved = ctx.objectPath;
      ctx.objectPath += "/" + path;
      if (!ov.is_object()) ctx.fail("", "expected an object");
      if (ov.contains("children") || ov.contains("prefab") || ov.contains("name"))
        ctx.fail("", "an override sets fields only");
      // Passing false for isPrefabUse means an override cannot hold overrides of its own.
      applyObjectFields(pack, *target, ov, ctx, false, depth);
      ctx.objectPath = saved;
    }
  }
  // Children come after the overrides, so an override reaches the parts the prefab brought and not
  // the objects added by this use.
  if (j.contains("children")) {
    if (!j["children"].is_array()) ctx.fail("children", "expected a list");
    for (auto& ch : j["children"]) {
      auto child = buildObject(pack, ch, ctx, &o, depth + 1);
      child->parent_ = &o;
      o.children_.push_back(std::move(child));
    }
  }
}

std::unique_ptr<GameObject> Content::instancePrefab(const std::string& pack, const std::string& name,
                                                    LoadContext& ctx, int depth) const {
  const Json* pj = nullptr;
  std::string file;
  // The pack's own prefab hides a common one of the same name.
  for (const std::string& p : {pack, std::string()}) {
    if (auto it = prefabs_.find(p); it != prefabs_.end())
      if (auto jt = it->second.find(name); jt != it->second.end()) {
        pj = jt->second.second;
        file = jt->second.first->path;
        break;
      }
  }
  if (!pj) ctx.fail("prefab", "unknown prefab \"" + name + "\"");
  // The prefab gets a context of its own so that errors name its file and path. The object counter
  // is shared, so the scene's limit covers what prefabs bring in.
  LoadContext inner{file, name};
  inner.resolve = ctx.resolve;
  inner.resourceExists = ctx.resourceExists;
  inner.objectCount = ctx.objectCount;
  auto o = buildObject(pack, *pj, inner, nullptr, depth + 1);
  // inner ends with this call, so its delayed work is handed up; nested prefabs pass theirs on in
  // the same way until one finish() runs it all.
  for (auto& f : inner.fixups) ctx.fixups.push_back(std::move(f));
  for (auto& f : inner.limits) ctx.limits.push_back(std::move(f));
  return o;
}

std::unique_ptr<GameObject> Content::buildObject(const std::string& pack, const Json& j, LoadContext& ctx,
                                                 GameObject* parent, int depth) const {
  if (depth > kMaxDepth) ctx.fail("", "objects nest too deep (a prefab that contains itself?)");
  if (!j.is_object()) ctx.fail("", "expected an object");
  // A prefab use counts twice, once for the use and once for the prefab's own root object.
  if (ctx.objectCount && ++*ctx.objectCount > limits::kObjectsPerScene)
    ctx.fail("", "more than " + std::to_string(limits::kObjectsPerScene) + " objects in one scene");
  std::string saved = ctx.objectPath;
  GameObject* savedRoot = ctx.instanceRoot;
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
  std::unique_ptr<GameObject> o;
  bool isPrefabUse = j.contains("prefab");
  if (isPrefabUse) {
    if (!j["prefab"].is_string()) ctx.fail("prefab", "expected a prefab name");
    // The prefab is built completely before the fields of this use are applied, so those win over
    // the prefab's.
    o = instancePrefab(pack, j["prefab"], ctx, depth);
    if (!name.empty()) o->name = name;
  } else {
    if (name.empty()) ctx.fail("name", "every object needs a name");
    o = std::make_unique<GameObject>(name);
  }
  // The parent is set before the fields are read, but the object joins its parent's list only once
  // it is complete.
  o->parent_ = parent;
  ctx.objectPath = saved.empty() ? o->name : saved + "/" + o->name;
  // "./..." references inside this object resolve from the nearest prefab
  // root or scene root object.
  if (!parent || isPrefabUse) ctx.instanceRoot = o.get();
  applyObjectFields(pack, *o, j, ctx, isPrefabUse, depth);
  // Path and root are put back so that the next sibling starts from the same state.
  ctx.objectPath = saved;
  ctx.instanceRoot = savedRoot;
  return o;
}

// Empty parts and "." stay where they are and ".." goes up: from Lamp, "../Door" is the child Door
// of Lamp's parent. The first step that finds nothing ends the walk with null.
static GameObject* walk(GameObject* from, const std::string& rest) {
  std::stringstream ss(rest);
  std::string part;
  GameObject* cur = from;
  while (cur && std::getline(ss, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") cur = cur->parent();
    else cur = cur->findChild(part);
  }
  return cur;
}

// Runs after finish(), so a component's check sees the whole tree with its delayed work done.
// Parents are visited before their children.
void Content::checkScene(const std::vector<std::unique_ptr<GameObject>>& roots, LoadContext& ctx) const {
  SceneCheck scene{roots, *this};
  std::function<void(GameObject*)> visit = [&](GameObject* o) {
    for (auto& c : o->components_)
      if (const ComponentType* t = Registry::get().find(c->typeName()); t && t->check) {
        ctx.objectPath = o->path();
        t->check(*c, scene, ctx);
      }
    for (auto& ch : o->children_) visit(ch.get());
  };
  for (auto& r : roots) visit(r.get());
  ctx.objectPath.clear();
}

Content::Built Content::buildScene(const std::string& pack, int index) const {
  const File* f = sceneFile(pack, index);
  if (!f) throw ContentError("pack \"" + pack + "\" has no scene with build index " + std::to_string(index));
  Built b;
  b.name = f->json.value("name", "Scene" + std::to_string(index));
  // Whatever else the scene file holds beside its objects is copied, so the result does not depend
  // on the parsed file for it.
  for (auto& [k, v] : f->json.items())
    if (k != "objects") b.settings[k] = v;
  LoadContext ctx{f->path, ""};
  std::vector<std::unique_ptr<GameObject>>* roots = &b.roots;
  // The list of roots is read when a path is resolved, not when this is set up, so a delayed
  // reference may name a root that comes later in the file. Of several roots with one name the
  // first is taken.
  ctx.resolve = [roots](const std::string& path, GameObject* instanceRoot) -> GameObject* {
    if (path == ".") return instanceRoot;
    if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) return instanceRoot ? walk(instanceRoot, path) : nullptr;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : *roots)
      if (r->name == first) return slash == std::string::npos ? r.get() : walk(r.get(), path.substr(slash + 1));
    // Objects that survive scene loads are part of every scene.
    if (Engine::exists()) return Engine::get().findPath(path);
    return nullptr;
  };
  ctx.resourceExists = [this, pack](const char* kind, const std::string& n) { return resourceExists(pack, kind, n); };
  // The counter lives on this stack frame and the context only points to it, so finish() has to
  // run before the function returns.
  std::size_t objects = 0;
  ctx.objectCount = &objects;
  for (auto& oj : f->json["objects"]) b.roots.push_back(buildObject(pack, oj, ctx, nullptr, 0));
  finish(ctx);
  checkScene(b.roots, ctx);
  return b;
}

// Fixups go first so that the limits see their results. The object count is tested again at the
// end because limits may have raised it.
void Content::finish(LoadContext& ctx) {
  for (auto& fx : ctx.fixups) fx();
  for (auto& limit : ctx.limits) limit();
  // The limits of piles add the particles they will lay out.
  if (ctx.objectCount && *ctx.objectCount > limits::kObjectsPerScene)
    throw ContentError(oneLine(ctx.file + ": more than " + std::to_string(limits::kObjectsPerScene) +
                               " objects in one scene, pile particles included"));
}

std::unique_ptr<GameObject> Content::buildPrefab(const std::string& pack, const std::string& name) const {
  LoadContext ctx{"prefab " + name, ""};
  std::unique_ptr<GameObject>* holder = nullptr;
  // There are no scene roots to search here, so a plain path is looked up among the running
  // engine's objects and gives null without an engine.
  ctx.resolve = [](const std::string& path, GameObject* instanceRoot) -> GameObject* {
    if (path == ".") return instanceRoot;
    if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) return instanceRoot ? walk(instanceRoot, path) : nullptr;
    return Engine::exists() ? Engine::get().findPath(path) : nullptr;
  };
  ctx.resourceExists = [this, pack](const char* kind, const std::string& n) { return resourceExists(pack, kind, n); };
  (void)holder;
  std::size_t objects = 0;
  ctx.objectCount = &objects;
  auto o = instancePrefab(pack, name, ctx, 0);
  // Component checks are left out, as they take a whole scene and this is a single tree.
  finish(ctx);
  return o;
}

// Builds each scene and prefab the pack can use and throws the results away; bad content shows as
// an exception. The pack is marked only at the end, so one that failed is checked again at the
// next call.
void Content::validatePack(const std::string& pack) const {
  if (validated_.count(pack)) return;
  for (int i : sceneIndices(pack)) (void)buildScene(pack, i);
  if (auto it = prefabs_.find(pack); it != prefabs_.end())
    for (auto& [n, p] : it->second) (void)buildPrefab(pack, n);
  // Common prefabs are built under this pack's name, since a prefab nested in them may resolve to
  // the pack's own version.
  if (auto it = prefabs_.find(""); it != prefabs_.end())
    for (auto& [n, p] : it->second) (void)buildPrefab(pack, n);
  validated_.insert(pack);
}

}  // namespace pf
