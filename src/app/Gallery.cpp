#include "app/Gallery.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/Errors.h"
#include "app/Runner.h"
#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Escape.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"
#include "engine/UI.h"

namespace pf::app {

namespace {

// The cast in the order the sheet shows it.
const char* kCastOrder[] = {"Rumo", "Lanko", "Villan", "Dog", "Crocodile", "Snake"};

// The clip time that shows a clip best: its most extreme key (a stride, the
// top of a jump, the strike, the body lying on the ground).
float posterTime(const Rig::Clip& clip) {
  float best = clip.duration, bestScore = -1;
  std::vector<float> times;
  for (auto& [bone, anim] : clip.bones)
    for (const auto* curve : {&anim.rot, &anim.pos})
      for (auto& k : curve->keys) times.push_back(k[0]);
  for (float t : times) {
    float score = 0;
    for (auto& [bone, anim] : clip.bones) {
      if (!anim.rot.keys.empty()) score += std::abs(anim.rot.sample(t, 1, 0)[0]);
      if (!anim.pos.keys.empty()) {
        auto v = anim.pos.sample(t, 2, 0);
        score += 200 * (std::abs(v[0]) + std::abs(v[1]));
      }
    }
    // Later keys win ties, so a fall is shown landed.
    if (score >= bestScore) {
      bestScore = score;
      best = t;
    }
  }
  return best;
}

GameObject* label(Engine& e, GameObject* canvas, const std::string& text, Vec2 pos, float size, Color c, bool bold,
                  float width = 300) {
  GameObject* o = e.createObject(text, canvas);
  o->setLocalPosition({pos.x, pos.y, 0});
  o->addComponent<UIRect>()->size = {width, size * 1.4f};
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return o;
}

}  // namespace

// --- what a drawing covers ------------------------------------------------------

namespace {

Vec2 jsonVec(const Json& j, const char* key, Vec2 dflt) {
  if (!j.contains(key) || !j[key].is_array() || j[key].size() < 2 || !j[key][0].is_number() ||
      !j[key][1].is_number())
    return dflt;
  return {j[key][0].get<float>(), j[key][1].get<float>()};
}

// The outline of one shape (as the renderer reads it) in its parent frame,
// grown by half its stroke or outline.
void shapePoints(const Json& s, const Affine& m, std::optional<Box>& box) {
  if (!s.is_object()) return;
  std::string type = s.value("type", "rect");
  Vec2 pos = jsonVec(s, "pos", {0, 0}), size = jsonVec(s, "size", {0, 0});
  float radius = s.contains("radius") && s["radius"].is_number() ? s["radius"].get<float>() : 0.f;
  float rot = s.contains("rot") && s["rot"].is_number() ? s["rot"].get<float>() : 0.f;
  float pad = s.contains("width") && s["width"].is_number() ? s["width"].get<float>() / 2 : 0.f;
  std::vector<Vec2> local;
  auto oval = [&](float rx, float ry) {
    for (int i = 0; i < 24; ++i) {
      float a = float(i) * 2 * kPi / 24;
      local.push_back({(rx + pad) * std::cos(a), (ry + pad) * std::sin(a)});
    }
  };
  if (type == "circle" || type == "ring") {
    float r = radius > 0 ? radius : size.x / 2;
    oval(r, r);
  } else if (type == "ellipse") {
    if (size.x <= 0 && radius > 0) size = {2 * radius, 2 * radius};
    oval(size.x / 2, size.y / 2);
  } else if (type == "poly" || type == "line") {
    if (!s.contains("points") || !s["points"].is_array()) return;
    const Json& p = s["points"];
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
      if (!p[i].is_number() || !p[i + 1].is_number()) continue;
      Vec2 v{p[i].get<float>(), p[i + 1].get<float>()};
      for (Vec2 d : {Vec2{-pad, -pad}, Vec2{pad, -pad}, Vec2{pad, pad}, Vec2{-pad, pad}}) local.push_back(v + d);
    }
  } else {
    float hx = size.x / 2 + pad, hy = size.y / 2 + pad;
    local = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  }
  Affine at = m * Affine::trs(pos, rot, {1, 1});
  for (Vec2 v : local) {
    Vec2 w = at.apply(v);
    if (!box) box = Box{w.x, w.y, w.x, w.y};
    box->x0 = std::min(box->x0, w.x);
    box->y0 = std::min(box->y0, w.y);
    box->x1 = std::max(box->x1, w.x);
    box->y1 = std::max(box->y1, w.y);
  }
}

void addDrawn(const GameObject& o, std::optional<Box>& box) {
  if (!o.activeInHierarchy()) return;
  if (auto* anim = o.getComponent<SkeletonAnimation>(); anim && anim->enabled)
    if (const Rig* rig = anim->rigData(); rig && rig->json && rig->json->contains("slots")) {
      std::vector<Affine> bones = anim->pose();
      for (const Json& slot : (*rig->json)["slots"]) {
        int bone = rig->boneIndex(slot.value("bone", ""));
        if (bone < 0 || size_t(bone) >= bones.size() || !slot.contains("shapes")) continue;
        // A feature scaled down to hide it draws nothing worth a margin.
        Vec2 sc = bones[size_t(bone)].scale();
        if (sc.x < 0.05f || sc.y < 0.05f) continue;
        for (const Json& shape : slot["shapes"]) shapePoints(shape, bones[size_t(bone)], box);
      }
    }
  if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->enabled) {
    Vec2 size = sr->size;
    if ((size.x <= 0 || size.y <= 0) && Engine::exists())
      if (const Json* sj = Engine::get().content().resource("sprite", sr->sprite.name))
        size = jsonVec(*sj, "size", {0, 0}) * 0.01f;
    shapePoints(Json{{"type", "rect"}, {"size", {size.x, size.y}}}, o.worldMatrix(), box);
  }
  for (size_t i = 0; i < o.childCount(); ++i) addDrawn(*o.child(i), box);
}

}  // namespace

std::optional<Box> drawnBounds(const GameObject& o) {
  std::optional<Box> box;
  addDrawn(o, box);
  return box;
}

// --- the sheep family's sheet and frame strips --------------------------------------

namespace {

// The cast in the order the sheet shows it: the sheep, then the animals in the
// order the levels meet them, each by the object name its prefab carries.
const char* kSheepCast[] = {"Player", "SmallSheep", "Fox",    "Lion",  "Dog",   "SnowMan",
                            "Snake",  "Plant",      "Bullet", "Scrop", "Tiger", "Chiken"};
// Drawn in the row of the character before it: the plant's bullet.
const char* kJoinsRow[] = {"Bullet"};
// The two death marks, as the prefabs name them.
const char* kMarks[] = {"HitBurst", "Soul"};

std::string tracksText(const Rig::Clip& c) {
  std::string t = c.tracks.size() == 1 ? "track " : "tracks ";
  for (size_t i = 0; i < c.tracks.size(); ++i) t += (i ? ", " : "") + std::to_string(c.tracks[i]);
  return t;
}

bool isDeath(const std::string& clip) {
  std::string l = clip;
  std::transform(l.begin(), l.end(), l.begin(), ::tolower);
  return l.find("die") != std::string::npos || l.find("death") != std::string::npos;
}

// Clips in the order a level meets them: the one the prefab starts on, then by
// track, deaths last.
std::vector<std::string> clipOrder(const Rig& rig, const std::string& first) {
  std::vector<std::string> clips;
  for (auto& [name, c] : rig.clips) clips.push_back(name);
  auto rank = [&](const std::string& c) { return c == first ? 0 : isDeath(c) ? 2 : 1; };
  std::stable_sort(clips.begin(), clips.end(), [&](auto& a, auto& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rig.clips.at(a).tracks.front() < rig.clips.at(b).tracks.front();
  });
  return clips;
}

// A posed figure waiting to be placed in its cell.
struct Posed {
  GameObject* object = nullptr;
  SheetCell cell;
  Box local;  // what it covers around its origin at scale 1
};

// Places each row of figures in its cells at one scale per row, feet on a
// common ground line, each centred in its cell. Returns false when a figure
// drew nothing.
bool place(std::vector<std::vector<Posed>>& rows, float top, float rowH, float cellW, float labelH, float nameH,
           std::string& error) {
  const float W = ScreenFit::kWorldWidth;
  for (size_t r = 0; r < rows.size(); ++r) {
    auto& row = rows[r];
    float lo = 0, hi = 0, scale = 1;
    for (Posed& p : row) {
      lo = std::min(lo, p.local.y0);
      hi = std::max(hi, p.local.y1);
    }
    float figH = rowH - labelH - nameH;
    scale = std::min(scale, figH * 0.96f / std::max(hi - lo, 0.01f));
    for (Posed& p : row) scale = std::min(scale, cellW * 0.94f / std::max(p.local.width(), 0.01f));
    float cellTop = top - rowH * float(r);
    float ground = cellTop - nameH - figH * 0.02f - hi * scale;
    for (size_t c = 0; c < row.size(); ++c) {
      Posed& p = row[c];
      float cx = -W / 2 + cellW * (float(c) + 0.5f);
      float x = cx - (p.local.x0 + p.local.x1) / 2 * scale;
      Vec3 at = p.object->localPosition();
      p.object->setLocalPosition({x, ground, at.z});
      p.object->setLocalScale({scale, scale});
      // Neighbours share their edges exactly.
      p.cell.cell = {-W / 2 + cellW * float(c), top - rowH * float(r + 1), -W / 2 + cellW * float(c + 1), cellTop};
      auto b = drawnBounds(*p.object);
      if (!b) {
        error = p.cell.character + " draws nothing in " + p.cell.clip;
        return false;
      }
      p.cell.figure = *b;
    }
  }
  return true;
}

// Poses every figure (one frame of the clips' time scales), measures each at
// the origin and lays the rows out over the whole screen, a row a band.
bool poseAndPlace(Engine& e, std::vector<std::vector<Posed>>& rows, float labelH, float nameH, float& cellW,
                  std::string& error) {
  size_t columns = 1;
  for (auto& row : rows) columns = std::max(columns, row.size());
  e.startPending();
  e.frame(1.0);
  for (auto& row : rows)
    for (Posed& p : row) {
      p.object->setLocalPosition({0, 0, p.object->localPosition().z});
      auto b = drawnBounds(*p.object);
      if (!b) {
        error = p.cell.character + " draws nothing in " + p.cell.clip;
        return false;
      }
      p.local = *b;
    }
  const float W = ScreenFit::kWorldWidth, H = ScreenFit::kWorldHeight;
  float rowH = (H - 0.06f) / float(rows.size());
  cellW = W / float(columns);
  return place(rows, H / 2 - 0.03f, rowH, cellW, labelH, nameH, error);
}

void backdrop(Engine& e) {
  GameObject* bg = e.createObject("Backdrop");
  bg->setLocalPosition({0, 0, -10});
  auto* sky = bg->addComponent<SpriteRenderer>();
  sky->sprite.name = e.content().resource("sprite", "Sky") ? "Sky" : "";
  sky->size = {ScreenFit::kWorldWidth, ScreenFit::kWorldHeight};
}

// Strips: every clip of one rig, eight moments from its start to its end.
bool buildStrips(Engine& e, const std::string& rigName, std::string& error) {
  const Rig* rig = Rig::get(rigName);
  if (!rig) {
    error = "no rig \"" + rigName + "\"";
    return false;
  }
  const int kFrames = 8;
  std::vector<std::string> clips = clipOrder(*rig, "");
  std::vector<std::vector<Posed>> rows;
  for (const std::string& clip : clips) {
    const Rig::Clip& c = rig->clips.at(clip);
    rows.emplace_back();
    for (int f = 0; f < kFrames; ++f) {
      GameObject* o = e.createObject(clip + "@" + std::to_string(f));
      o->setLocalPosition({0, 0, 1});
      auto* anim = o->addComponent<SkeletonAnimation>();
      anim->rig.name = rigName;
      anim->loop = false;  // the last frame shows the clip's end, not its start again
      anim->setAnimationName(clip);
      // One frame of one second moves the clip by its time scale.
      anim->timeScale = c.duration * float(f) / float(kFrames - 1);
      rows.back().push_back({o, {rigName, clip, "", {}, {}}, {}});
    }
  }
  e.startPending();
  e.frame(1.0);
  for (auto& row : rows)
    for (Posed& p : row) {
      auto b = drawnBounds(*p.object);
      if (!b) {
        error = rigName + " draws nothing in " + p.cell.clip;
        return false;
      }
      p.local = *b;
    }
  const float H = ScreenFit::kWorldHeight, k = ScreenFit::kCanvasPerWorld;
  float rowH = (H - 0.1f) / float(std::max<size_t>(rows.size(), 6));
  float cellW = ScreenFit::kWorldWidth / kFrames;
  if (!place(rows, H / 2 - 0.1f, rowH, cellW, 0.02f, 0.16f, error)) return false;
  backdrop(e);
  GameObject* canvas = e.createObject("GalleryLabels");
  canvas->addComponent<Canvas>();
  for (size_t r = 0; r < rows.size(); ++r) {
    const Rig::Clip& c = rig->clips.at(rows[r][0].cell.clip);
    char dur[32];
    std::snprintf(dur, sizeof dur, "%.2f s", c.duration);
    std::string title = rigName + " \"" + rows[r][0].cell.clip + "\", " + tracksText(c) + ", " + dur;
    Box cell = rows[r][0].cell.cell;
    label(e, canvas, title, {(-ScreenFit::kWorldWidth / 2 + 0.1f) * k + 450, (cell.y1 - 0.08f) * k}, 22,
          {0.1f, 0.15f, 0.3f, 1}, true, 900)
        ->getComponent<Text>()
        ->align = "left";
  }
  return true;
}

}  // namespace

std::vector<SheetCell> buildHeroSheet(Engine& e, std::string& error) {
  Content* content = &e.content();
  std::vector<std::string> rigs;
  for (const char* n : kCastOrder)
    if (content->resource("rig", n)) rigs.push_back(n);
  // Any other character rig (one that can burn) follows by name.
  for (auto& n : content->resourceNames("rig")) {
    const Json* j = content->resource("rig", n);
    bool character = j && j->contains("skins") && (*j)["skins"].contains("black");
    if (character && std::find(rigs.begin(), rigs.end(), n) == rigs.end()) rigs.push_back(n);
  }
  if (rigs.empty()) {
    error = "the content has no character rigs";
    return {};
  }

  // Each rig in each clip at its most telling moment, then burnt with its
  // hit mark; measured first, then laid out one scale per row.
  std::vector<std::vector<Posed>> rows;
  for (const std::string& name : rigs) {
    const Rig* rig = Rig::get(name);
    if (!rig) continue;
    const Json& rj = *rig->json;
    std::vector<std::string> clips;
    for (auto& [clip, c] : rig->clips) clips.push_back(clip);
    // Idle first, death last: the order a level sees them.
    auto rank = [](const std::string& c) {
      std::string l = c;
      std::transform(l.begin(), l.end(), l.begin(), ::tolower);
      return l == "idle" ? 0 : isDeath(c) ? 2 : 1;
    };
    std::stable_sort(clips.begin(), clips.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    rows.emplace_back();
    for (size_t col = 0; col <= clips.size(); ++col) {
      bool burnt = col == clips.size();
      std::string clip = burnt ? clips.front() : clips[col];
      GameObject* o = e.createObject(name + "_" + clip + (burnt ? "_black" : ""));
      o->setLocalPosition({0, 0, 1});
      auto* anim = o->addComponent<SkeletonAnimation>();
      anim->rig.name = name;
      anim->loop = rj.contains("clips") && rj["clips"].contains(clip) ? rj["clips"][clip].value("loop", true) : true;
      anim->setAnimationName(clip);
      // One frame of one second moves each track by its time scale.
      anim->timeScale = burnt ? 0.f : posterTime(rig->clips.at(clip));
      if (burnt) {
        anim->setSkin("black");
        GameObject* mark = e.createObject("HitMark", o);
        mark->setLocalPosition({0.2f, 0.75f, 2});
        auto* sr = mark->addComponent<SpriteRenderer>();
        sr->sprite.name = "HitMark";
        sr->size = {0.45f, 0.45f};
      }
      rows.back().push_back({o, {name, clip, burnt ? "black" : "", {}, {}}, {}});
    }
  }
  const float k = ScreenFit::kCanvasPerWorld;
  const float labelH = 0.16f, nameH = 0.14f;
  float cellW = 0;
  if (!poseAndPlace(e, rows, labelH, nameH, cellW, error)) return {};

  backdrop(e);
  GameObject* canvas = e.createObject("GalleryLabels");
  canvas->addComponent<Canvas>();
  const Color ink{0.1f, 0.15f, 0.3f, 1};
  std::vector<SheetCell> cells;
  for (auto& row : rows) {
    const Posed& first = row.front();
    label(e, canvas, first.cell.character, {(first.cell.cell.x0 + 0.06f) * k + 225, (first.cell.cell.y1 - nameH / 2) * k},
          26, ink, true, 450)
        ->getComponent<Text>()
        ->align = "left";
    for (const Posed& p : row) {
      Box c = p.cell.cell;
      std::string title = p.cell.mark.empty() ? p.cell.clip : p.cell.mark;
      float w = cellW * k;
      float size = std::min(22.f, w / (0.6f * float(title.size())));
      label(e, canvas, title, {(c.x0 + c.x1) / 2 * k, (c.y0 + labelH * 0.45f) * k}, size, {0.15f, 0.2f, 0.3f, 1},
            false, w);
      cells.push_back(p.cell);
    }
  }
  return cells;
}

std::vector<SheetCell> buildSheepSheet(Engine& e, std::string& error) {
  Content& content = e.content();
  // The prefabs of the sheep family carry its rigs and death marks, so the
  // sheet shows the characters as a level gets them.
  e.physics().setGravity({0, 0});
  std::vector<std::vector<Posed>> rows;
  for (const char* name : kSheepCast) {
    if (!content.hasPrefab("sheep", name)) continue;
    std::unique_ptr<GameObject> probe = content.buildPrefab("sheep", name);
    auto* probeAnim = probe->getComponent<SkeletonAnimation>();
    const Rig* rig = probeAnim ? Rig::get(probeAnim->rig.name) : nullptr;
    if (!rig) {
      error = std::string("the sheep prefab \"") + name + "\" has no rig to draw";
      return {};
    }
    std::vector<std::string> clips = clipOrder(*rig, probeAnim->animationName);
    auto make = [&](const std::string& clip, const char* mark) -> Posed {
      std::unique_ptr<GameObject> built = content.buildPrefab("sheep", name);
      GameObject* o = built.get();
      e.adoptRoot(std::move(built));
      e.runCreate(o);
      // Side by side in one world, the figures must not push each other.
      if (auto* body = o->getComponent<RigidBody2D>()) body->setBodyType(BodyType::Static);
      auto* anim = o->getComponent<SkeletonAnimation>();
      anim->loop = !mark && rig->json && (*rig->json)["clips"][clip].value("loop", true);
      anim->setAnimationName(clip);
      anim->timeScale = posterTime(rig->clips.at(clip));
      for (size_t i = 0; i < o->childCount(); ++i) {
        GameObject* ch = o->child(i);
        bool on = mark && ch->name == mark;
        ch->setActive(on);
        // The soul has risen and hovers; the burst has popped.
        if (auto* ma = ch->getComponent<SkeletonAnimation>(); on && ma) ma->timeScale = 1.5f;
      }
      return {o, {o->name, clip, mark ? mark : "", {}, {}}, {}};
    };
    bool joins = std::find_if(std::begin(kJoinsRow), std::end(kJoinsRow),
                              [&](const char* j) { return std::string(j) == name; }) != std::end(kJoinsRow);
    if (!joins || rows.empty()) rows.emplace_back();
    for (const std::string& clip : clips) rows.back().push_back(make(clip, nullptr));
    // The marks over the death pose where there is one, else over the idle.
    std::string last = clips.back();
    std::string under = isDeath(last) ? last : clips.front();
    for (const char* mark : kMarks)
      if (probe->findChild(mark)) rows.back().push_back(make(under, mark));
  }
  if (rows.empty()) {
    error = "the content has no sheep prefabs";
    return {};
  }
  const float k = ScreenFit::kCanvasPerWorld;
  const float labelH = 0.2f, nameH = 0.1f;
  float cellW = 0;
  if (!poseAndPlace(e, rows, labelH, nameH, cellW, error)) return {};

  backdrop(e);
  GameObject* canvas = e.createObject("GalleryLabels");
  canvas->addComponent<Canvas>();
  const Color ink{0.1f, 0.15f, 0.3f, 1}, soft{0.2f, 0.27f, 0.4f, 1};
  std::vector<SheetCell> cells;
  for (auto& row : rows) {
    const Posed& first = row.front();
    const Rig* rig = first.object->getComponent<SkeletonAnimation>()->rigData();
    label(e, canvas, first.cell.character + " (" + rig->name + ")",
          {(first.cell.cell.x0 + 0.06f) * k + 225, (first.cell.cell.y1 - nameH / 2) * k}, 20, ink, true, 450)
        ->getComponent<Text>()
        ->align = "left";
    for (const Posed& p : row) {
      Box c = p.cell.cell;
      float cx = (c.x0 + c.x1) / 2 * k;
      std::string title = p.cell.mark.empty() ? p.cell.clip : p.cell.mark;
      if (p.cell.character != first.cell.character) title = p.cell.character + " " + title;
      const Rig* own = p.object->getComponent<SkeletonAnimation>()->rigData();
      std::string sub = p.cell.mark.empty() ? tracksText(own->clips.at(p.cell.clip)) : "over " + p.cell.clip;
      float w = cellW * k;
      // Long clip names shrink to fit their cell.
      auto fit = [&](const std::string& t, float size) { return std::min(size, w / (0.6f * float(t.size()))); };
      label(e, canvas, title, {cx, (c.y0 + labelH * 0.68f) * k}, fit(title, 17), ink, false, w);
      label(e, canvas, sub, {cx, (c.y0 + labelH * 0.25f) * k}, fit(sub, 14), soft, false, w);
      cells.push_back(p.cell);
    }
  }
  return cells;
}

int runGallery(const GalleryOptions& opt) {
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return printError(err, 2);
  Engine e;
  e.setContent(content);
  Log::setEcho(true);
  int errorsBefore = Log::errorCount();

  bool built = false;
  if (!opt.strips.empty()) {
    built = buildStrips(e, opt.strips, err);
  } else if (opt.pack == "heroes") {
    built = !buildHeroSheet(e, err).empty();
  } else if (opt.pack == "sheep") {
    try {
      built = !buildSheepSheet(e, err).empty();
    } catch (const ContentError& ce) {
      err = ce.what();
    }
  } else {
    err = "unknown pack " + inQuotes(opt.pack) + " (heroes or sheep)";
  }
  if (!built) return printError(err, 2);
  // Every cell names a clip or skin its rig declares; an error here means the
  // rig data and the sheet disagree, and the picture would be missing a cell.
  if (int n = Log::errorCount() - errorsBefore; n > 0)
    return printError("the sheet met " + std::to_string(n) + " content error" + (n == 1 ? "" : "s"), 2);

  // A sheet that could not be written is a failed output, not bad input.
  std::string error;
  if (!renderToPng(opt.out, opt.width, opt.height, &error)) return printError(error, 1);
  return 0;
}

}  // namespace pf::app
