#pragma once
// Skeletal animation: rigs of bones with vector shapes attached, clips of
// keyframes per bone, numbered tracks, skins.
//
// Rig files (kind "rig"):
//   { "kind": "rig", "name": "Rumo",
//     "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "pos": [0, 0.4], "rot": 0} ],
//     "slots": [ {"bone": "body", "shapes": [ <shape>, ... ]} ],        // in draw order
//     "skins": { "black": {"tint": "#262019"} },
//     "clips": { "Idle": { "duration": 1.0, "track": 0,
//                          "bones": { "body": { "rot": [[0, 0], [0.5, 4], [1, 0]],
//                                               "pos": [[0, 0, 0], [0.5, 0, 0.05]],
//                                               "scale": [[0, 1, 1]] } } } } }
// Keys are [time, values...]; values add to the setup pose (scale multiplies).
// Shapes are those of sprites (see Render.h).
// "track" is the animation track the game plays the clip on, a whole number
// from 0 to kMaxTrack, or a list of them for a clip played on more than one;
// without it the clip plays on track 0 (the hero family's one track).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

struct Rig {
  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 pos;
    float rot = 0;
    Vec2 scale{1, 1};
  };
  struct Curve {
    std::vector<std::vector<float>> keys;  // [t, v...]
    std::vector<float> sample(float t, size_t n, float dflt) const;
  };
  struct BoneAnim {
    Curve rot, pos, scale;
  };
  static constexpr int kMaxTrack = 10;
  struct Clip {
    float duration = 1;
    std::vector<int> tracks{0};  // ascending, no repeats
    std::map<int, BoneAnim> bones;
    bool playsOn(int track) const;
  };
  std::string name;
  std::vector<Bone> bones;
  std::map<std::string, Clip> clips;
  const nlohmann::json* json = nullptr;  // slots and skins, for drawing

  static const Rig* get(const std::string& name);  // cached; nullptr if unknown
  static void clearCache();
  // Checks what the loader relies on in a rig file: each clip's track.
  // Throws ContentError naming the file, the clip and the field.
  static void validate(const nlohmann::json& rig, const std::string& file);
  int boneIndex(const std::string& n) const;
};

class SkeletonAnimation : public Component {
 public:
  RigName rig;
  std::string skin;           // "" is the rig's own colours
  std::string animationName;  // the clip started on track 0 when the scene starts
  bool loop = true;
  float timeScale = 1.f;
  bool flipX = false;
  float scale = 1.f;

  // Hero-family calls: the clip starts on track 0 with the loop flag as it
  // stands when the clip is set.
  void setAnimationName(const std::string& clip);
  void setLoop(bool on) { loop = on; }
  void setTimeScale(float t) { timeScale = t; }
  // Sheep-family calls.
  void clearTracks();
  void setAnimation(int track, const std::string& clip, bool loopTrack);
  void setSkin(const std::string& name);

  const std::string& currentClip(int track = 0) const;
  bool trackLoops(int track = 0) const;
  float trackTime(int track = 0) const;
  // World matrices of the rig's bones for the current pose.
  std::vector<Affine> pose() const;
  const Rig* rigData() const { return Rig::get(rig.name); }

  void onStart() override;
  void update() override;
  static void describe(Describe<SkeletonAnimation>& d);
  // Writes the animation events batched since the last flush.
  static void flushTrace();

 private:
  struct Track {
    std::string clip;
    bool loop = false;
    float time = 0;
  };
  std::map<int, Track> tracks_;
  bool startClip(int track, const std::string& clip, bool loopTrack);
  void queueTrace(int track);
};

}  // namespace pf
