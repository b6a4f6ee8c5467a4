#pragma once
// Content: scenes, prefabs and resources (sprites, sound recipes, rigs) as
// JSON files, compiled into the binary or read from a folder.
//
// Layout: content/common/... is shared, content/<pack>/... belongs to one
// pack. Every file names its kind: "scene", "prefab", "sprites", "clips",
// "rig". A scene in common/ serves every pack that has none at that index.
// Loading validates everything; errors name the file, the object path and
// the field.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Registry.h"

namespace pf {

class Content {
 public:
  // Reads the content compiled into the binary.
  void useEmbedded();
  // Reads the same files from a folder instead. Returns false when the
  // folder does not exist. Throws ContentError for what cannot be read in
  // it (a folder without permission, a link out of the folder or in a loop,
  // a file past the limits of ContentLimits.h), naming the path inside it.
  bool useDirectory(const std::string& dir);
  // Takes the files as given: relative path -> text (tests, fuzzing).
  void useFiles(std::map<std::string, std::string> files);
  // Indexes every file. Throws ContentError.
  void load();

  std::vector<std::string> packs() const;
  bool hasPack(const std::string& pack) const;
  bool hasScene(const std::string& pack, int index) const;
  // Build indices of the pack's scenes, ascending.
  std::vector<int> sceneIndices(const std::string& pack) const;
  std::string sceneName(const std::string& pack, int index) const;
  const Json* sceneJson(const std::string& pack, int index) const;

  // Builds a scene's objects without attaching them to the engine: either
  // the whole scene is returned, or a ContentError is thrown.
  struct Built {
    std::string name;
    Json settings;  // the scene file's top-level fields besides objects
    std::vector<std::unique_ptr<GameObject>> roots;
  };
  Built buildScene(const std::string& pack, int index) const;
  std::unique_ptr<GameObject> buildPrefab(const std::string& pack, const std::string& name) const;
  bool hasPrefab(const std::string& pack, const std::string& name) const;

  // Resources by kind ("sprite", "clip", "rig", "prefab") and name.
  bool resourceExists(const std::string& pack, const char* kind, const std::string& name) const;
  const Json* resource(const char* kind, const std::string& name) const;
  std::vector<std::string> resourceNames(const char* kind) const;
  // Every scene of the pack is built once and thrown away. Throws.
  // Remembers a pack that passed, so many runs on one content pay once.
  void validatePack(const std::string& pack) const;

 private:
  struct File {
    std::string path;
    Json json;
  };
  std::map<std::string, std::string> raw_;  // relative path -> text
  std::vector<File> files_;
  // pack ("" for common) -> index -> file
  std::map<std::string, std::map<int, const File*>> scenes_;
  std::map<std::string, std::map<std::string, std::pair<const File*, const Json*>>> prefabs_;
  std::map<std::string, std::map<std::string, const Json*>> resources_;  // kind -> name -> json
  mutable std::set<std::string> validated_;

  const File* sceneFile(const std::string& pack, int index) const;
  std::unique_ptr<GameObject> buildObject(const std::string& pack, const Json& j, LoadContext& ctx,
                                          GameObject* parent, int depth) const;
  std::unique_ptr<GameObject> instancePrefab(const std::string& pack, const std::string& name, LoadContext& ctx,
                                             int depth) const;
  void applyObjectFields(const std::string& pack, GameObject& o, const Json& j, LoadContext& ctx, bool isPrefabUse,
                         int depth) const;
  void applyComponent(GameObject& o, const Json& j, LoadContext& ctx) const;
  // Runs the fixups and the component limits of a finished tree.
  static void finish(LoadContext& ctx);
  // Runs the scene checks of the components that have one.
  void checkScene(const std::vector<std::unique_ptr<GameObject>>& roots, LoadContext& ctx) const;
};

}  // namespace pf
