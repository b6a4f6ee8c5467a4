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

GameObject* label(Engine& e, GameObject* canvas, const std::string& text, Vec2 pos, float size, Color c, bool bold) {
  GameObject* o = e.createObject(text, canvas);
  o->setLocalPosition({pos.x, pos.y, 0});
  o->addComponent<UIRect>()->size = {300, size * 1.4f};
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return o;
}

}  // namespace

int runGallery(const GalleryOptions& opt) {
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return printError(err, 2);
  Engine e;
  e.setContent(content);
  Log::setEcho(true);
  int errorsBefore = Log::errorCount();

  std::vector<std::string> rigs;
  for (const char* n : kCastOrder)
    if (content->resource("rig", n)) rigs.push_back(n);
  // Any other character rig (one that can burn) follows by name.
  for (auto& n : content->resourceNames("rig")) {
    const Json* j = content->resource("rig", n);
    bool character = j && j->contains("skins") && (*j)["skins"].contains("black");
    if (character && std::find(rigs.begin(), rigs.end(), n) == rigs.end()) rigs.push_back(n);
  }
  if (rigs.empty()) return printError("the content has no character rigs", 2);

  size_t columns = 1;
  for (auto& n : rigs)
    if (const Rig* r = Rig::get(n)) columns = std::max(columns, r->clips.size() + 1);

  // The logical screen in world units; a header band holds the clip names.
  const float W = ScreenFit::kWorldWidth, H = ScreenFit::kWorldHeight;
  const float k = ScreenFit::kCanvasPerWorld;
  float cellW = W / float(columns), cellH = (H - 0.3f) / float(rigs.size());

  GameObject* canvas = e.createObject("GalleryLabels");
  canvas->addComponent<Canvas>();
  GameObject* bg = e.createObject("Backdrop");
  bg->setLocalPosition({0, 0, -10});
  auto* sky = bg->addComponent<SpriteRenderer>();
  sky->sprite.name = content->resource("sprite", "Sky") ? "Sky" : "";
  sky->size = {W, H};

  for (size_t row = 0; row < rigs.size(); ++row) {
    const Rig* rig = Rig::get(rigs[row]);
    if (!rig) continue;
    const Json& rj = *rig->json;
    std::vector<std::string> clips;
    for (auto& [name, c] : rig->clips) clips.push_back(name);
    // Idle first, death last: the order a level sees them.
    auto rank = [](const std::string& c) {
      std::string l = c;
      std::transform(l.begin(), l.end(), l.begin(), ::tolower);
      if (l == "idle") return 0;
      if (l == "death" || l == "die") return 2;
      return 1;
    };
    std::stable_sort(clips.begin(), clips.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    // Fit the widest characters (the crocodile, the snake) into a cell.
    float reach = 1;
    if (rigs[row] == "Crocodile") reach = 1.7f;
    else if (rigs[row] == "Snake") reach = 1.3f;
    else if (rigs[row] == "Dog") reach = 1.05f;
    float scale = std::min(1.f, std::min(cellW * 0.92f / reach, cellH * 0.8f / 1.05f));
    float rowY = H / 2 - 0.3f - cellH * (float(row) + 0.5f);
    float baseY = rowY - cellH * 0.18f;

    label(e, canvas, rigs[row], {-ScreenFit::kCanvasWidth / 2 + 90, (rowY + cellH * 0.42f) * k}, 26,
          {0.1f, 0.15f, 0.3f, 1}, true);
    for (size_t col = 0; col <= clips.size(); ++col) {
      bool burnt = col == clips.size();
      std::string clip = burnt ? clips.front() : clips[col];
      float x = -W / 2 + cellW * (float(col) + 0.5f);
      GameObject* o = e.createObject(rigs[row] + "_" + clip + (burnt ? "_black" : ""));
      // The rigs face +x: centre the long ones on their body.
      float shift = rigs[row] == "Snake" ? -0.45f : 0.f;
      // A fall lands a body length behind where it stood.
      if (rank(clip) == 2 && !burnt && rigs[row] != "Snake") shift += rigs[row] == "Dog" || rigs[row] == "Crocodile" ? 0.f : 0.55f;
      o->setLocalPosition({x + shift * scale, baseY + 0.475f * scale, 1});
      o->setLocalScale({scale, scale});
      auto* anim = o->addComponent<SkeletonAnimation>();
      anim->rig.name = rigs[row];
      bool loops = true;
      if (rj.contains("clips") && rj["clips"].contains(clip)) loops = rj["clips"][clip].value("loop", true);
      anim->loop = loops;
      anim->setAnimationName(clip);
      const Rig::Clip& c = rig->clips.at(clip);
      // One frame of one second moves each track by its time scale.
      anim->timeScale = burnt ? 0.f : posterTime(c);
      if (burnt) {
        anim->setSkin("black");
        GameObject* mark = e.createObject("HitMark", o);
        mark->setLocalPosition({0.2f, 0.75f, 2});
        auto* sr = mark->addComponent<SpriteRenderer>();
        sr->sprite.name = "HitMark";
        sr->size = {0.45f, 0.45f};
      }
      label(e, canvas, burnt ? "black" : clip, {x * k, (baseY - 0.14f) * k}, 22, {0.15f, 0.2f, 0.3f, 1}, false);
    }
  }
  e.startPending();
  e.frame(1.0);
  // Every cell names a clip or skin its rig declares; an error here means the
  // rig data and the sheet disagree, and the picture would be missing a cell.
  if (int n = Log::errorCount() - errorsBefore; n > 0)
    return printError("the sheet met " + std::to_string(n) + " content error" + (n == 1 ? "" : "s"), 2);

  std::string error;
  if (!renderToPng(opt.out, opt.width, opt.height, &error)) return printError(error, 1);
  return 0;
}

}  // namespace pf::app
