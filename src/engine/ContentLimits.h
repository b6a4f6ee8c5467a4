#pragma once
// How much content the game takes. Each limit sits far above what a real
// level, prefab or settings file needs (the largest file is about 45 KB, the
// deepest about 20 levels of JSON, the biggest pile 150 particles), and far
// below what would exhaust a phone: content past a limit is refused at load
// with one line, rather than eating the memory or the minutes of the game.
#include <cstddef>

namespace pf::limits {

// Files and folders of a content folder.
constexpr std::size_t kFileBytes = 4u << 20;
constexpr std::size_t kContentBytes = 64u << 20;
constexpr std::size_t kContentFiles = 4000;
// Entries looked at while listing a folder (files of every kind, folders),
// and how deep its folders may go.
constexpr std::size_t kFolderEntries = 20000;
constexpr int kFolderDepth = 12;
// Nesting of arrays and objects in any JSON the game reads.
constexpr int kJsonDepth = 100;
// A settings file.
constexpr std::size_t kSettingsBytes = 1u << 20;

// Objects of one scene or prefab, prefab parts and pile particles included,
// and components on one object.
constexpr std::size_t kObjectsPerScene = 20000;
constexpr std::size_t kComponentsPerObject = 64;
// Particles one pile lays out.
constexpr int kParticlesPerPile = 5000;
// Build indices of scenes.
constexpr int kBuildIndex = 9999;
// Any number content sets: world units, canvas units, degrees, seconds.
// Box2D is tuned for 0.1 to 10 metres; a million is nothing any scene means.
constexpr double kNumber = 1e6;
// Collider extents in world units, after the object's scale: Box2D merges
// corners closer than a quarter of a centimetre, so a box must be wider.
constexpr float kShapeMin = 0.005f;
constexpr float kShapeMax = 1000.f;
// Points of an edge chain.
constexpr std::size_t kEdgePoints = 512;

}  // namespace pf::limits
