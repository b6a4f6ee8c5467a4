/*
 * Parses rig JSON into bones and keyframed clips, and plays the clips on numbered tracks of a
 * component. Rig::get() builds a rig on first use and keeps it in a map shared by the whole
 * process. A component stores for a track little more than a clip name, a loop flag and a running
 * time: starting a clip resets the time, update() advances it, and pose() looks the clip up by
 * name and works the bone matrices out afresh. Clips started by a call are also queued, and
 * flushTrace() writes them out later.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

namespace {
// The rigs keep pointers into the JSON that Content owns, so a Content::load() makes the cached
// ones stale until clearCache() runs.
std::map<std::string, std::unique_ptr<Rig>> gRigs;

// Clip, loop flag and object name are copied when the clip starts. The component may be gone by
// the flush; the event is then written with time scale 1 and no skin.
struct PendingAnim {
  Ref<SkeletonAnimation> anim;
  int track;
  std::string clip;
  bool loop;
  std::string object;
};
std::vector<PendingAnim> gPending;

// Anything but a list gives an empty curve, which pose() takes as "this channel is not animated".
// Empty keys are dropped, so the reads of element 0 here and in sample() are in range.
Rig::Curve readCurve(const Json& j) {
  Rig::Curve c;
  if (!j.is_array()) return c;
  for (auto& k : j) {
    std::vector<float> v;
    for (auto& x : k) v.push_back(x.get<float>());
    if (!v.empty()) c.keys.push_back(std::move(v));
  }
  // sample() takes the first and last keys as the ends of the curve and walks neighbouring pairs,
  // so the keys must be in time order.
  std::sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a[0] < b[0]; });
  return c;
}

// The tracks a clip declares, or an explanation of what is wrong with them.
std::vector<int> readTracks(const Json& clip, std::string& error) {
  if (!clip.contains("track")) return {0};
  const Json& t = clip["track"];
  // A lone number becomes a list of one, so both forms pass the same checks: 3 gives {3} and [2,
  // 0] gives {0, 2}.
  std::vector<Json> items = t.is_array() ? std::vector<Json>(t.begin(), t.end()) : std::vector<Json>{t};
  if (items.empty()) {
    error = "is an empty list";
    return {};
  }
  std::vector<int> out;
  for (const Json& v : items) {
    // The type is tested before the value is read, and the range in long long, so a number too big
    // for an int is refused before it is narrowed.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > Rig::kMaxTrack) {
      error = "must be a whole number from 0 to " + std::to_string(Rig::kMaxTrack) + ", not " + v.dump();
      return {};
    }
    int n = v.get<int>();
    if (std::find(out.begin(), out.end(), n) != out.end()) {
      error = "names " + std::to_string(n) + " twice";
      return {};
    }
    out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

bool Rig::Clip::playsOn(int track) const { return std::find(tracks.begin(), tracks.end(), track) != tracks.end(); }

void Rig::validate(const Json& rig, const std::string& file) {
  if (!rig.contains("clips")) return;
  if (!rig["clips"].is_object()) throw ContentError(file + ": \"clips\" must be an object of named clips");
  for (auto& [name, clip] : rig["clips"].items()) {
    if (!clip.is_object()) throw ContentError(file + ": clip \"" + name + "\" must be an object");
    std::string error;
    readTracks(clip, error);
    if (!error.empty()) throw ContentError(file + ": clip \"" + name + "\": track " + error);
  }
}

// Gives n values at time t. Before the first key and after the last the end key's values hold,
// which also settles a curve with a single key.
std::vector<float> Rig::Curve::sample(float t, size_t n, float dflt) const {
  std::vector<float> out(n, dflt);
  if (keys.empty()) return out;
  // Value i sits at index i + 1, after the key's time. A short key is filled up with dflt: [0.5,
  // 2] read with n = 2 and dflt = 1 gives 2 and 1.
  auto val = [&](const std::vector<float>& k, size_t i) { return i + 1 < k.size() ? k[i + 1] : dflt; };
  if (t <= keys.front()[0]) {
    for (size_t i = 0; i < n; ++i) out[i] = val(keys.front(), i);
    return out;
  }
  if (t >= keys.back()[0]) {
    for (size_t i = 0; i < n; ++i) out[i] = val(keys.back(), i);
    return out;
  }
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    const auto& a = keys[k];
    const auto& b = keys[k + 1];
    if (t >= a[0] && t <= b[0]) {
      float u = b[0] > a[0] ? (t - a[0]) / (b[0] - a[0]) : 0.f;
      // Smoothstep easing: limbs ease in and out of their keys.
      u = u * u * (3 - 2 * u);
      // Between [0, 0] and [0.5, 4] at t = 0.125, u is 0.25, eases to 0.0625 * 2.5 = 0.15625, and
      // the value is 0.625 where a straight line would give 1.
      for (size_t i = 0; i < n; ++i) out[i] = val(a, i) + (val(b, i) - val(a, i)) * u;
      break;
    }
  }
  return out;
}

int Rig::boneIndex(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return int(i);
  return -1;
}

void Rig::clearCache() { gRigs.clear(); }

// A name that is not found is not cached, so it is looked up again at the next call.
const Rig* Rig::get(const std::string& name) {
  if (auto it = gRigs.find(name); it != gRigs.end()) return it->second.get();
  if (!Engine::exists()) return nullptr;
  const Json* j = Engine::get().content().resource("rig", name);
  if (!j) return nullptr;
  auto r = std::make_unique<Rig>();
  r->name = name;
  r->json = j;
  if (j->contains("bones"))
    for (auto& b : (*j)["bones"]) {
      Bone bone;
      bone.name = b.value("name", "");
      if (b.contains("pos")) bone.pos = {b["pos"][0].get<float>(), b["pos"][1].get<float>()};
      bone.rot = b.value("rot", 0.f);
      if (b.contains("scale")) bone.scale = {b["scale"][0].get<float>(), b["scale"][1].get<float>()};
      std::string parent = b.value("parent", "");
      // Only the bones read so far are searched, so a parent has to be listed before its child;
      // otherwise the bone gets -1 and hangs from the object itself.
      bone.parent = parent.empty() ? -1 : r->boneIndex(parent);
      r->bones.push_back(bone);
    }
  if (j->contains("clips"))
    for (auto& [cn, cj] : (*j)["clips"].items()) {
      Clip clip;
      clip.duration = cj.value("duration", 1.f);
      std::string unused;  // the content loader has checked them
      clip.tracks = readTracks(cj, unused);
      if (cj.contains("bones"))
        for (auto& [bn, bj] : cj["bones"].items()) {
          int bi = r->boneIndex(bn);
          // A clip may name bones this rig lacks; they are skipped, because pose() indexes the
          // bones with these numbers unchecked.
          if (bi < 0) continue;
          BoneAnim ba;
          if (bj.contains("rot")) ba.rot = readCurve(bj["rot"]);
          if (bj.contains("pos")) ba.pos = readCurve(bj["pos"]);
          if (bj.contains("scale")) ba.scale = readCurve(bj["scale"]);
          clip.bones[bi] = std::move(ba);
        }
      r->clips[cn] = std::move(clip);
    }
  auto* raw = r.get();
  gRigs[name] = std::move(r);
  return raw;
}

// --- SkeletonAnimation -----------------------------------------------------------

void SkeletonAnimation::flushTrace() {
  // The list is moved out first, so an event queued during the writing would wait for the next
  // flush and not disturb this loop.
  auto pending = std::move(gPending);
  gPending.clear();
  for (auto& p : pending) {
    SkeletonAnimation* a = p.anim.get();
    float ts = a ? a->timeScale : 1.f;
    std::string skin = a ? a->skin : "";
    Trace::emit("anim", {{"object", p.object},
                         {"track", p.track},
                         {"clip", p.clip},
                         {"loop", p.loop},
                         {"timescale", Trace::num(ts)},
                         {"skin", skin}});
  }
}

void SkeletonAnimation::queueTrace(int track) {
  if (!Trace::enabled()) return;
  auto& t = tracks_[track];
  // The time scale and skin are read when the event is written, so a
  // scale set right after the clip (as the level scripts do) is recorded.
  gPending.push_back({Ref<SkeletonAnimation>(this), track, t.clip, t.loop, gameObject()->name});
}

// The clip is looked up before the track is touched, so an unknown name leaves the current clip
// running. Starting the same clip again rewinds it to 0.
bool SkeletonAnimation::startClip(int track, const std::string& clip, bool loopTrack) {
  const Rig* r = rigData();
  if (!r || !r->clips.count(clip)) {
    Log::error(gameObject()->name + ": no animation clip \"" + clip + "\"");
    return false;
  }
  auto& t = tracks_[track];
  t.clip = clip;
  t.loop = loopTrack;
  t.time = 0;
  queueTrace(track);
  return true;
}

void SkeletonAnimation::setAnimationName(const std::string& clip) {
  if (startClip(0, clip, loop)) animationName = clip;
}

void SkeletonAnimation::clearTracks() { tracks_.clear(); }

void SkeletonAnimation::setAnimation(int track, const std::string& clip, bool loopTrack) {
  startClip(track, clip, loopTrack);
}

// An unknown skin is logged and the current one stays; the empty name is accepted without a
// lookup.
void SkeletonAnimation::setSkin(const std::string& name) {
  if (name.empty()) {
    skin.clear();
    return;
  }
  const Rig* r = rigData();
  bool known = r && r->json && r->json->contains("skins") && (*r->json)["skins"].contains(name);
  if (!known) {
    Log::error(gameObject()->name + ": no skin \"" + name + "\"");
    return;
  }
  skin = name;
}

// The reference is to the track's own string, so it is good only until that track is changed or
// cleared.
const std::string& SkeletonAnimation::currentClip(int track) const {
  static const std::string none;
  auto it = tracks_.find(track);
  return it == tracks_.end() ? none : it->second.clip;
}

bool SkeletonAnimation::trackLoops(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.loop;
}

float SkeletonAnimation::trackTime(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? 0.f : it->second.time;
}

void SkeletonAnimation::onStart() {
  // A track set before the start wins over the animationName field.
  if (!animationName.empty() && tracks_.empty()) {
    const Rig* r = rigData();
    if (r && r->clips.count(animationName)) {
      auto& t = tracks_[0];
      t.clip = animationName;
      t.loop = loop;
    }
  }
}

void SkeletonAnimation::update() {
  float dt = engine().deltaTime() * timeScale;
  // Time is not wrapped here, so trackTime() can run past the clip's duration; pose() folds it.
  for (auto& [i, t] : tracks_) t.time += dt;
}

std::vector<Affine> SkeletonAnimation::pose() const {
  const Rig* r = rigData();
  std::vector<Affine> out;
  if (!r) return out;
  size_t n = r->bones.size();
  std::vector<float> rot(n), sx(n, 1), sy(n, 1);
  std::vector<Vec2> pos(n);
  for (size_t i = 0; i < n; ++i) {
    rot[i] = r->bones[i].rot;
    pos[i] = r->bones[i].pos;
    sx[i] = r->bones[i].scale.x;
    sy[i] = r->bones[i].scale.y;
  }
  // Higher tracks apply over lower ones, bone by bone.
  for (auto& [ti, t] : tracks_) {
    auto it = r->clips.find(t.clip);
    if (it == r->clips.end()) continue;
    const Rig::Clip& c = it->second;
    float time = t.time;
    // At 2.3 s a looping 1 s clip is sampled at 0.3 and a non-looping one stays at 1. A duration
    // of 0 skips this, as fmod by zero gives no number.
    if (c.duration > 0) time = t.loop ? std::fmod(time, c.duration) : std::min(time, c.duration);
    for (auto& [bi, ba] : c.bones) {
      const Rig::Bone& b = r->bones[bi];
      // Offsets start from the setup pose, not from the lower track's result. With a setup
      // rotation of 10, +5 on track 0 and +20 on track 1 give 30, not 35; a channel without keys
      // keeps the lower track's value.
      if (!ba.rot.keys.empty()) rot[bi] = b.rot + ba.rot.sample(time, 1, 0)[0];
      if (!ba.pos.keys.empty()) {
        auto v = ba.pos.sample(time, 2, 0);
        pos[bi] = {b.pos.x + v[0], b.pos.y + v[1]};
      }
      if (!ba.scale.keys.empty()) {
        auto v = ba.scale.sample(time, 2, 1);
        sx[bi] = b.scale.x * v[0];
        sy[bi] = b.scale.y * v[1];
      }
    }
  }
  Affine base = gameObject()->worldMatrix() * Affine::trs({0, 0}, 0, {flipX ? -scale : scale, scale});
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Affine local = Affine::trs(pos[i], rot[i], {sx[i], sy[i]});
    int p = r->bones[i].parent;
    // One pass is enough because a parent's matrix is computed before its children's. Bones
    // without a parent start from base, which carries the object's placement, scale and flip.
    out[i] = (p >= 0 && size_t(p) < i ? out[p] : base) * local;
  }
  return out;
}

void SkeletonAnimation::describe(Describe<SkeletonAnimation>& d) {
  d.field("rig", &SkeletonAnimation::rig)
      .field("skin", &SkeletonAnimation::skin)
      .field("animationName", &SkeletonAnimation::animationName)
      .field("loop", &SkeletonAnimation::loop)
      .field("timeScale", &SkeletonAnimation::timeScale)
      .field("flipX", &SkeletonAnimation::flipX)
      .field("scale", &SkeletonAnimation::scale);
}

PF_COMPONENT(SkeletonAnimation);

}  // namespace pf
