#include "engine/Render.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <tuple>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Ads.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Output.h"
#include "engine/Paint.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Shake.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"
#include "engine/UI.h"

namespace pf {

// --- the fitted screen ----------------------------------------------------------------

ScreenFit::ScreenFit(int w, int h) : width(w), height(h) {
  scale = std::max(0.f, std::min(float(w) / kCanvasWidth, float(h) / kCanvasHeight));
  left = (float(w) - screenWidth()) / 2;
  top = (float(h) - screenHeight()) / 2;
}

bool ScreenFit::onScreen(Vec2 p) const {
  return scale > 0 && p.x >= left && p.x < left + screenWidth() && p.y >= top && p.y < top + screenHeight();
}

Vec2 ScreenFit::pixelToCanvas(Vec2 p) const {
  if (scale <= 0) return {0, 0};
  return {(p.x - left) / scale - kCanvasWidth / 2, kCanvasHeight / 2 - (p.y - top) / scale};
}

Vec2 ScreenFit::canvasToPixel(Vec2 c) const {
  return {left + (c.x + kCanvasWidth / 2) * scale, top + (kCanvasHeight / 2 - c.y) * scale};
}

// --- where the ads network's pictures lie ----------------------------------------------

Vec2 AdLayout::bannerSize(const AdSize& size) {
  float heightDp = float(size.height);
  if (size.fullWidth) {
    // A full-width banner is as tall as phones of this screen height get.
    float screenDp = ScreenFit::kCanvasHeight / kCanvasPerDp;
    heightDp = screenDp <= 400 ? 32.f : screenDp <= 720 ? 50.f : 90.f;
  }
  float width = size.fullWidth ? ScreenFit::kCanvasWidth : float(size.width) * kCanvasPerDp;
  return {std::min(width, ScreenFit::kCanvasWidth), heightDp * kCanvasPerDp};
}

bool AdLayout::onCloseButton(Vec2 c) {
  float dx = c.x - kCloseX, dy = c.y - kCloseY;
  return dx * dx + dy * dy <= kCloseRadius * kCloseRadius;
}

std::optional<AdPosition> AdLayout::bannerAt(Vec2 c, const std::vector<BannerState>& banners) {
  for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
    Vec2 sz = bannerSize(it->size);
    float edge = ScreenFit::kCanvasHeight / 2;
    bool inY = it->position == AdPosition::Bottom ? c.y <= -edge + sz.y : c.y >= edge - sz.y;
    if (inY && std::abs(c.x) <= sz.x / 2 && std::abs(c.y) <= edge) return it->position;
  }
  return std::nullopt;
}

WorldView WorldView::current() {
  WorldView v = framed();
  if (Camera* c = Camera::main()) v.center = c->gameObject()->position().xy();
  return v;
}

WorldView WorldView::framed() {
  WorldView v;
  if (!Engine::exists()) return v;
  Engine& e = engine();
  if (e.sceneIndex() < 0) return v;
  const Json* j = e.content().sceneJson(e.pack, e.sceneIndex());
  if (!j || !j->contains("frame") || !(*j)["frame"].is_object()) return v;
  const Json& f = (*j)["frame"];
  if (f.contains("center") && f["center"].is_array() && f["center"].size() == 2 && f["center"][0].is_number() &&
      f["center"][1].is_number())
    v.center = {f["center"][0].get<float>(), f["center"][1].get<float>()};
  if (f.contains("width") && f["width"].is_number() && f["width"].get<float>() > 0) v.width = f["width"].get<float>();
  return v;
}

GameObject* hitTestCanvas(Vec2 canvasPoint) {
  bool blocked = false;
  if (GameObject* o = uiHitTest(canvasPoint, blocked)) return o;
  if (blocked) return nullptr;
  if (Collider2D* c = engine().physics().pick(WorldView::current().canvasToWorld(canvasPoint))) return c->gameObject();
  return nullptr;
}

GameObject* hitTestPixel(const ScreenFit& fit, Vec2 pixel) {
  if (!fit.onScreen(pixel)) return nullptr;
  return hitTestCanvas(fit.pixelToCanvas(pixel));
}

// --- shapes ---------------------------------------------------------------------------

namespace {

constexpr float kFeather = 1.f;  // pixels of soft edge around every shape

struct Shape {
  enum class Type { Rect, RoundRect, Circle, Ellipse, Poly, Line, Ring };
  Type type = Type::Rect;
  Vec2 pos, size;
  float radius = 0, rot = 0, width = -1;  // width < 0: a thin line of two pixels
  std::vector<Vec2> points;
  std::vector<int> tris;  // a filled polygon's triangles
  Color top, bottom;      // the same colour twice without a gradient
  bool hasOutline = false;
  Color outline;
  float yTop = 0, yBottom = 0;  // where the gradient's stops lie, in the shape's frame
};

// The shapes of one sprite, rig slot or ad picture, with the box they fill in
// their own units (strokes included), which places their cached picture.
struct ShapeList {
  std::vector<Shape> shapes;
  Vec2 lo, hi;
};

struct SpriteData {
  Vec2 size{100, 100};
  ShapeList shapes;
};

struct RigData {
  struct Slot {
    int bone = -1;
    ShapeList shapes;
  };
  std::vector<Slot> slots;
  std::map<std::string, Color> skinTints;
};

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

Color parseColor(const Json& j, Color dflt) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 1; i + 1 < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return dflt;
        c[i / 2] = float(hi * 16 + lo) / 255.f;
      }
      return {c[0], c[1], c[2], c[3]};
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c;
    c.r = j[0].get<float>();
    c.g = j[1].get<float>();
    c.b = j[2].get<float>();
    c.a = j.size() == 4 ? j[3].get<float>() : 1.f;
    return c;
  }
  return dflt;
}

Vec2 readVec2(const Json& j, const char* key, Vec2 dflt) {
  if (!j.contains(key)) return dflt;
  const Json& v = j[key];
  if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  return dflt;
}

float readFloat(const Json& j, const char* key, float dflt) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : dflt;
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return a / 2;
}

// Ear clipping: content polygons are small, so O(n^2) is plenty.
std::vector<int> triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> out;
  int n = int(pts.size());
  if (n < 3) return out;
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  if (signedArea(pts) < 0) std::reverse(v.begin(), v.end());
  auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
  };
  int guard = 0;
  while (v.size() > 3 && guard++ < 4 * n) {
    bool clipped = false;
    for (size_t i = 0; i < v.size(); ++i) {
      int ia = v[(i + v.size() - 1) % v.size()], ib = v[i], ic = v[(i + 1) % v.size()];
      Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (cross(b - a, c - b) <= 0) continue;  // reflex
      bool empty = true;
      for (int k : v)
        if (k != ia && k != ib && k != ic && inside(pts[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      v.erase(v.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting: fan the rest
  }
  for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
  return out;
}

Shape parseShape(const Json& j) {
  Shape s;
  std::string type = j.value("type", "rect");
  using T = Shape::Type;
  static const std::map<std::string, T> kinds{{"rect", T::Rect},       {"roundrect", T::RoundRect},
                                              {"circle", T::Circle},   {"ellipse", T::Ellipse},
                                              {"poly", T::Poly},       {"line", T::Line},
                                              {"ring", T::Ring}};
  auto k = kinds.find(type);
  s.type = k == kinds.end() ? T::Rect : k->second;
  s.pos = readVec2(j, "pos", {0, 0});
  s.size = readVec2(j, "size", {0, 0});
  s.radius = readFloat(j, "radius", 0);
  s.rot = readFloat(j, "rot", 0);
  s.width = readFloat(j, "width", -1);
  if (j.contains("points") && j["points"].is_array()) {
    const Json& p = j["points"];
    for (size_t i = 0; i + 1 < p.size(); i += 2)
      if (p[i].is_number() && p[i + 1].is_number()) {
        Vec2 v{p[i].get<float>(), p[i + 1].get<float>()};
        if (s.points.empty() || (v - s.points.back()).length() > 1e-6f) s.points.push_back(v);
      }
    if (s.type == T::Poly && s.points.size() > 1 && (s.points.front() - s.points.back()).length() <= 1e-6f)
      s.points.pop_back();
  }
  if ((s.type == T::Circle || s.type == T::Ring) && s.radius <= 0) s.radius = s.size.x / 2;
  if (s.type == T::Ellipse && s.size.x <= 0 && s.radius > 0) s.size = {2 * s.radius, 2 * s.radius};
  Color c = j.contains("color") ? parseColor(j["color"], Color{}) : Color{};
  s.top = s.bottom = c;
  if (j.contains("gradient") && j["gradient"].is_array() && j["gradient"].size() == 2) {
    s.top = parseColor(j["gradient"][0], c);
    s.bottom = parseColor(j["gradient"][1], c);
  }
  if (j.contains("outline")) {
    s.hasOutline = true;
    s.outline = parseColor(j["outline"], Color{0, 0, 0, 1});
  }
  switch (s.type) {
    case T::Circle:
    case T::Ring:
      s.yTop = s.radius;
      s.yBottom = -s.radius;
      break;
    case T::Poly:
    case T::Line:
      if (!s.points.empty()) {
        s.yTop = s.yBottom = s.points[0].y;
        for (Vec2 p : s.points) {
          s.yTop = std::max(s.yTop, p.y);
          s.yBottom = std::min(s.yBottom, p.y);
        }
      }
      if (s.type == T::Poly) s.tris = triangulate(s.points);
      break;
    default:
      s.yTop = s.size.y / 2;
      s.yBottom = -s.size.y / 2;
  }
  return s;
}

// Where a shape reaches in its list's units.
void extendBounds(const Shape& s, Vec2& lo, Vec2& hi, bool& any) {
  using T = Shape::Type;
  std::vector<Vec2> pts;
  float hw = s.size.x / 2, hh = s.size.y / 2;
  switch (s.type) {
    case T::Circle:
    case T::Ring:
      hw = hh = s.radius;
      [[fallthrough]];
    case T::Rect:
    case T::RoundRect:
    case T::Ellipse:
      pts = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      break;
    case T::Poly:
    case T::Line:
      pts = s.points;
      break;
  }
  bool stroked = s.type == T::Line || s.type == T::Ring || s.hasOutline;
  float pad = stroked && s.width > 0 ? s.width / 2 : 0;
  Affine m = Affine::trs(s.pos, s.rot, {1, 1});
  for (Vec2 p : pts) {
    Vec2 q = m.apply(p);
    if (!any) {
      lo = hi = q;
      any = true;
    }
    lo = {std::min(lo.x, q.x - pad), std::min(lo.y, q.y - pad)};
    hi = {std::max(hi.x, q.x + pad), std::max(hi.y, q.y + pad)};
  }
}

ShapeList parseShapes(const Json& j) {
  ShapeList out;
  if (j.is_object() && j.contains("shapes") && j["shapes"].is_array())
    for (auto& s : j["shapes"])
      if (s.is_object()) out.shapes.push_back(parseShape(s));
  bool any = false;
  for (const Shape& s : out.shapes) extendBounds(s, out.lo, out.hi, any);
  return out;
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color transparent(Color c) { return {c.r, c.g, c.b, 0}; }

Uint8 byte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

Vec2 normalized(Vec2 v) {
  float l = v.length();
  return l > 1e-9f ? v * (1 / l) : Vec2{0, 0};
}
Vec2 perp(Vec2 v) { return {v.y, -v.x}; }

// Pixels per shape unit, on average and along the longer axis.
float meanScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }
float maxScale(const Affine& m) {
  Vec2 s = m.scale();
  return std::max(s.x, s.y);
}

// Segments of a full circle of `pixelRadius` so that no chord strays more
// than a quarter pixel from the arc.
int circleSegments(float pixelRadius) {
  if (pixelRadius <= 1) return 8;
  float step = std::acos(std::clamp(1 - 0.25f / pixelRadius, -1.f, 1.f));
  return std::clamp(int(std::ceil(2 * kPi / std::max(step, 1e-3f))), 8, 128);
}

const std::vector<std::string>& fontDirs() {
  static const std::vector<std::string> dirs = [] {
    std::vector<std::string> d;
    if (const char* env = std::getenv("PINFOLD_FONT_DIR")) d.push_back(env);
    d.push_back("/usr/share/fonts/truetype/dejavu");
    return d;
  }();
  return dirs;
}

}  // namespace

// --- the renderer ---------------------------------------------------------------------

struct Renderer::Impl {
  SDL_Renderer* sdl = nullptr;
  Renderer* owner = nullptr;
  ScreenFit fit;
  Affine canvasToPixel;  // canvas units -> pixels
  Affine worldToPixel;   // world units -> pixels
  uint64_t drawCount = 0;

  // One batch of untextured triangles, drawn in one call.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;

  // Scratch buffers, reused between shapes.
  std::vector<Vec2> outlinePx, inner, normals;
  std::vector<Color> outlineCol;
  std::vector<Vec2> local;

  std::unordered_map<const Json*, SpriteData> sprites;
  std::unordered_map<const Json*, RigData> rigs;

  // Measuring a frame: the pixel bounds of each object as its shapes are
  // tessellated; with `measureOnly` nothing reaches the SDL renderer.
  struct Bounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(Vec2 p) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    bool any() const { return x1 >= x0 && y1 >= y0; }
  };
  std::vector<DrawnBox>* boxes = nullptr;
  Bounds* bounds = nullptr;  // the object being drawn
  bool measureOnly = false;

  bool ttfReady = false, fontFailed = false;
  struct FontEntry {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  std::map<std::pair<bool, int>, FontEntry> fonts;
  struct TextEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts;

  // Pictures of shape lists kept between frames. Filling soft-edged
  // triangles is what a software renderer does slowest, and most of a
  // level (sky, hills, walls, drops, buttons) looks the same from frame to
  // frame, only moved: such a list is drawn once into a picture and copied.
  // A picture serves one list at one scale and turn, wherever it is placed
  // and in any tint.
  struct PictureKey {
    const ShapeList* list = nullptr;
    int32_t m[4] = {};            // the linear part, in steps of a fifth of a pixel at the list's edge
    int32_t at[2] = {kAnywhere, kAnywhere};  // quarter pixels, for pictures cut at the screen's edge
    static constexpr int32_t kAnywhere = INT32_MIN;
    bool operator==(const PictureKey& o) const {
      return list == o.list && std::equal(m, m + 4, o.m) && at[0] == o.at[0] && at[1] == o.at[1];
    }
  };
  struct PictureHash {
    size_t operator()(const PictureKey& k) const {
      uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(k.list)) * 0x9E3779B97F4A7C15ull;
      for (int32_t v : k.m) h = (h ^ uint32_t(v)) * 0x100000001B3ull;
      for (int32_t v : k.at) h = (h ^ uint32_t(v)) * 0x100000001B3ull;
      return size_t(h ^ (h >> 29));
    }
  };
  struct Picture {
    SDL_Texture* tex = nullptr;  // null until the list is seen a second time
    int w = 0, h = 0;
    Vec2 anchor;                 // the list's origin inside the picture, in pixels
    uint64_t lastUsed = 0;
    bool packed = false;         // a cell of the shared sheet, not a texture of its own
    int sheetX = 0, sheetY = 0;  // where in the sheet
  };
  std::unordered_map<PictureKey, Picture, PictureHash> pictures;
  ShapeList bannerPanel;  // the banner's strip, sized as the banner is
  size_t pictureBytes = 0;
  // A level at a large window fits several times over; past this the
  // pictures used longest ago go first.
  static constexpr size_t kPictureBudget = size_t(64) << 20;
  static constexpr uint64_t kKeepFrames = 120;
  static constexpr float kSoftwareCopyLimit = 160 * 160;  // pixels

  // The shared sheet of small pictures: filled shelf by shelf, and wiped
  // whole when full (its pictures are made again as they are seen again).
  static constexpr int kPackedMax = 128;  // pixels a side, for a picture to go in the sheet
  struct Sheet {
    SDL_Texture* tex = nullptr;
    SDL_Renderer* of = nullptr;
    int size = 0;
    int x = 0, y = 0, shelf = 0;  // the free corner and the current shelf's height
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
  } sheet;

  ~Impl() {
    clearCaches();
    if (sheet.tex) SDL_DestroyTexture(sheet.tex);
    if (ttfReady) TTF_Quit();
  }

  // Frees what a picture holds of its own, and says how many bytes that was.
  static size_t release(Picture& p) {
    if (!p.tex || p.packed) return 0;
    SDL_DestroyTexture(p.tex);
    return size_t(p.w) * size_t(p.h) * 4;
  }

  void dropPictures() {
    flushSheet();
    for (auto& [k, p] : pictures) release(p);
    pictures.clear();
    pictureBytes = 0;
    sheet.x = sheet.y = sheet.shelf = 0;
  }

  // Forgets every packed picture (they are made again as they are seen
  // again) and starts the sheet over.
  void wipeSheet() {
    flushSheet();
    for (auto it = pictures.begin(); it != pictures.end();)
      it = it->second.packed ? pictures.erase(it) : std::next(it);
    sheet.x = sheet.y = sheet.shelf = 0;
  }

  void dropPicturesOf(const ShapeList* list) {
    for (auto it = pictures.begin(); it != pictures.end();) {
      if (it->first.list != list) {
        ++it;
        continue;
      }
      pictureBytes -= release(it->second);
      it = pictures.erase(it);
    }
  }

  void clearCaches() {
    dropPictures();
    sprites.clear();
    rigs.clear();
    for (auto& [k, e] : texts)
      if (e.tex) SDL_DestroyTexture(e.tex);
    texts.clear();
    for (auto& [k, f] : fonts)
      if (f.font) TTF_CloseFont(f.font);
    fonts.clear();
  }

  // --- batching

  void setBlend(SDL_BlendMode m) {
    if (m == blend) return;
    flush();
    blend = m;
  }

  void flush() {
    flushSheet();
    flushShapes();
  }

  void flushShapes() {
    if (indices.empty() || measureOnly) {
      indices.clear();
      verts.clear();
      return;
    }
    SDL_SetRenderDrawBlendMode(sdl, blend);
    if (softwareTarget()) splitThinTriangles();
    SDL_RenderGeometry(sdl, nullptr, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
    verts.clear();
    indices.clear();
  }

  SDL_Renderer* softwareKnownFor = nullptr;
  bool software = false;
  bool softwareTarget() {
    if (softwareKnownFor != sdl) {
      SDL_RendererInfo info;
      software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
      softwareKnownFor = sdl;
    }
    return software;
  }

  // A software renderer fills a triangle by visiting every pixel of its
  // bounding box, so the long thin slivers of soft edges and wedges cost as
  // much as the square around them. Such a sliver is cut across, halfway
  // to its tip, while the pieces cost less than the whole: a triangle costs
  // a fixed amount plus its box, whose pixels cost about twice as much
  // when the colour varies over it (measured on SDL 2.26). A cut side is
  // cut in every triangle that shares it, so no seam opens between them.
  std::unordered_map<uint64_t, int> splitMid;
  std::vector<int> splitIndices;
  void splitThinTriangles() {
    constexpr float kPerTriangle = 400;  // in the pixels of a plain box
    constexpr float kBlendedPixel = 2;
    auto pos = [&](int i) { return Vec2{verts[size_t(i)].position.x, verts[size_t(i)].position.y}; };
    auto box = [](Vec2 a, Vec2 b, Vec2 c) {
      float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}) + 1;
      float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}) + 1;
      return w * h;
    };
    auto edge = [](int i, int j) { return i < j ? uint64_t(i) << 32 | uint32_t(j) : uint64_t(j) << 32 | uint32_t(i); };
    auto cutSide = [&](int i, int j) {
      auto [it, fresh] = splitMid.try_emplace(edge(i, j), 0);
      if (!fresh) return;
      const SDL_Vertex a = verts[size_t(i)], b = verts[size_t(j)];
      SDL_Vertex m;
      m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
      m.color = {Uint8((a.color.r + b.color.r + 1) / 2), Uint8((a.color.g + b.color.g + 1) / 2),
                 Uint8((a.color.b + b.color.b + 1) / 2), Uint8((a.color.a + b.color.a + 1) / 2)};
      m.tex_coord = {0, 0};
      verts.push_back(m);
      it->second = int(verts.size()) - 1;
    };
    auto midOf = [&](int i, int j) {
      auto it = splitMid.find(edge(i, j));
      return it == splitMid.end() ? -1 : it->second;
    };
    for (int round = 0; round < 10; ++round) {
      splitMid.clear();
      for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        Vec2 pa = pos(a), pb = pos(b), pc = pos(c);
        // The tip is the corner facing the shortest side.
        float ab = (pb - pa).length(), bc = (pc - pb).length(), ca = (pa - pc).length();
        if (ca < bc && ca <= ab) {
          std::tie(a, b, c) = std::make_tuple(b, c, a);
          std::tie(pa, pb, pc) = std::make_tuple(pb, pc, pa);
        } else if (ab < bc && ab < ca) {
          std::tie(a, b, c) = std::make_tuple(c, a, b);
          std::tie(pa, pb, pc) = std::make_tuple(pc, pa, pb);
        }
        if ((pb - pa).length() < 4) continue;
        const SDL_Color c0 = verts[size_t(a)].color, c1 = verts[size_t(b)].color, c2 = verts[size_t(c)].color;
        bool plain = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c1.r == c2.r &&
                     c1.g == c2.g && c1.b == c2.b && c1.a == c2.a;
        float perPixel = plain ? 1 : kBlendedPixel;
        Vec2 m1 = (pa + pb) * 0.5f, m2 = (pa + pc) * 0.5f;
        float whole = kPerTriangle + box(pa, pb, pc) * perPixel;
        float cut = 3 * kPerTriangle + (box(pa, m1, m2) + box(m1, pb, pc) + box(m1, pc, m2)) * perPixel;
        if (cut < whole) {
          cutSide(a, b);
          cutSide(a, c);
        }
      }
      if (splitMid.empty()) break;
      splitIndices.clear();
      for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        int v[3] = {indices[k], indices[k + 1], indices[k + 2]};
        int mid[3];  // mid[i] on the side from v[i] to v[i + 1]
        int cuts = 0;
        for (int i = 0; i < 3; ++i) cuts += (mid[i] = midOf(v[i], v[(i + 1) % 3])) >= 0;
        if (cuts == 0) {
          splitIndices.insert(splitIndices.end(), {v[0], v[1], v[2]});
        } else if (cuts == 3) {
          splitIndices.insert(splitIndices.end(), {v[0], mid[0], mid[2], mid[0], v[1], mid[1], mid[2], mid[1], v[2],
                                                   mid[0], mid[1], mid[2]});
        } else {
          // Turn the corners so that the side from v[0] to v[1] is cut, and
          // with two cuts the other is the side from v[2] back to v[0].
          int r = 0;
          if (cuts == 1) r = mid[0] >= 0 ? 0 : mid[1] >= 0 ? 1 : 2;
          else r = mid[0] < 0 ? 2 : mid[1] < 0 ? 0 : 1;
          int u = v[r], w = v[(r + 1) % 3], x = v[(r + 2) % 3];
          int mu = mid[r], mx = mid[(r + 2) % 3];
          if (cuts == 1) splitIndices.insert(splitIndices.end(), {u, mu, x, mu, w, x});
          else splitIndices.insert(splitIndices.end(), {u, mu, mx, mu, w, x, mu, x, mx});
        }
      }
      indices.swap(splitIndices);
    }
  }

  int vertex(Vec2 p, Color c) {
    if (!sheet.indices.empty()) flushSheet();  // what lies under this shape goes first
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = sdlColor(c);
    v.tex_coord = {0, 0};
    verts.push_back(v);
    if (bounds && c.a > 0) bounds->add(p);
    return int(verts.size()) - 1;
  }

  void tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

  // --- primitive fills in pixel space

  // Outward unit-ish normals (mitred, clamped) of a closed outline.
  void closedNormals(const std::vector<Vec2>& p, float orient, std::vector<Vec2>& out) {
    size_t n = p.size();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      Vec2 n0 = perp(normalized(b - a)) * orient, n1 = perp(normalized(c - b)) * orient;
      out[i] = miter(n0, n1);
    }
  }

  static Vec2 miter(Vec2 n0, Vec2 n1) {
    Vec2 m = normalized(n0 + n1);
    if (m.x == 0 && m.y == 0) return n0;
    float d = m.x * n0.x + m.y * n0.y;
    float len = d > 0.25f ? 1 / d : 4.f;
    return m * len;
  }

  // A closed outline (pixels, with a colour per point) filled with a soft
  // edge: the fill stops half a pixel inside and fades out half a pixel outside.
  // `tris` indexes the outline (a concave polygon); without it the outline is
  // fanned from its centre, which suits convex and star shapes.
  void fillOutline(const std::vector<Vec2>& p, const std::vector<Color>& col, const std::vector<int>* tris) {
    size_t n = p.size();
    if (n < 3) return;
    float area = signedArea(p);
    if (std::abs(area) < 1e-4f) return;
    // perp() of an edge points out of a polygon of positive area.
    float orient = area > 0 ? 1.f : -1.f;
    closedNormals(p, orient, normals);
    Vec2 centre{0, 0};
    for (Vec2 v : p) centre += v;
    centre = centre * (1.f / float(n));
    float inset = kFeather / 2;
    if (!tris) {
      float rmin = 1e30f;
      for (Vec2 v : p) rmin = std::min(rmin, (v - centre).length());
      inset = std::min(inset, rmin / 2);
    }
    int base = int(verts.size());
    for (size_t i = 0; i < n; ++i) vertex(p[i] - normals[i] * inset, col[i]);
    for (size_t i = 0; i < n; ++i) vertex(p[i] + normals[i] * (kFeather - inset), transparent(col[i]));
    if (tris) {
      for (size_t k = 0; k + 2 < tris->size(); k += 3)
        tri(base + (*tris)[k], base + (*tris)[k + 1], base + (*tris)[k + 2]);
    } else {
      Color cc{0, 0, 0, 0};
      for (const Color& c : col) cc = {cc.r + c.r, cc.g + c.g, cc.b + c.b, cc.a + c.a};
      float k = 1.f / float(n);
      int ci = vertex(centre, {cc.r * k, cc.g * k, cc.b * k, cc.a * k});
      for (size_t i = 0; i < n; ++i) tri(ci, base + int(i), base + int((i + 1) % n));
    }
    for (size_t i = 0; i < n; ++i) {
      int a = base + int(i), b = base + int((i + 1) % n);
      int oa = a + int(n), ob = b + int(n);
      tri(a, b, ob);
      tri(a, ob, oa);
    }
  }

  // A stroke of `halfWidth` pixels along a path, with soft edges on both sides.
  void stroke(const std::vector<Vec2>& p, const std::vector<Color>& col, bool closed, float halfWidth) {
    size_t n = p.size();
    if (n < 2 || (closed && n < 3)) return;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
      bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
      Vec2 n0, n1;
      if (hasPrev) n0 = perp(normalized(p[i] - p[(i + n - 1) % n]));
      if (hasNext) n1 = perp(normalized(p[(i + 1) % n] - p[i]));
      normals[i] = !hasPrev ? n1 : !hasNext ? n0 : miter(n0, n1);
    }
    float core = std::max(halfWidth - kFeather / 2, 0.f);
    float alpha = std::min(1.f, 2 * halfWidth / kFeather);  // hairlines fade instead of vanishing
    const float offs[4] = {-(core + kFeather), -core, core, core + kFeather};
    int base = int(verts.size());
    for (size_t i = 0; i < n; ++i) {
      Color c = col[i];
      c.a *= alpha;
      for (int r = 0; r < 4; ++r) vertex(p[i] + normals[i] * offs[r], r == 0 || r == 3 ? transparent(c) : c);
    }
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
      int a = base + int(i) * 4, b = base + int((i + 1) % n) * 4;
      for (int r = 0; r < 3; ++r) {
        tri(a + r, b + r, b + r + 1);
        tri(a + r, b + r + 1, a + r + 1);
      }
    }
  }

  // --- shapes in their own units, drawn through `toPixel`

  Color shapeColor(const Shape& s, float localY, Color tint) const {
    float span = s.yTop - s.yBottom;
    float t = span > 1e-9f ? std::clamp((s.yTop - localY) / span, 0.f, 1.f) : 0.f;
    return mul(lerp(s.top, s.bottom, t), tint);
  }

  // The shape's outline in its own frame (before its pos and rot).
  void shapeOutline(const Shape& s, float pixelsPerUnit, std::vector<Vec2>& out) {
    out.clear();
    using T = Shape::Type;
    float hw = s.size.x / 2, hh = s.size.y / 2;
    switch (s.type) {
      case T::Rect:
        out = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        break;
      case T::RoundRect: {
        float r = std::min({s.radius, hw, hh});
        if (r <= 0) {
          out = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
          break;
        }
        int seg = std::max(2, circleSegments(r * pixelsPerUnit) / 4);
        const Vec2 centres[4] = {{hw - r, hh - r}, {hw - r, -hh + r}, {-hw + r, -hh + r}, {-hw + r, hh - r}};
        for (int c = 0; c < 4; ++c) {
          float a0 = kPi / 2 - float(c) * kPi / 2;  // clockwise from the top right corner
          for (int i = 0; i <= seg; ++i) {
            float a = a0 - float(i) / float(seg) * kPi / 2;
            Vec2 v = centres[c] + Vec2{std::cos(a) * r, std::sin(a) * r};
            // Arcs of a full-radius side meet: skip the repeated point.
            if (!out.empty() && (v - out.back()).length() < 1e-4f * r) continue;
            out.push_back(v);
          }
        }
        if (out.size() > 1 && (out.front() - out.back()).length() < 1e-4f * r) out.pop_back();
        break;
      }
      case T::Circle:
      case T::Ring:
      case T::Ellipse: {
        float rx = s.type == T::Ellipse ? hw : s.radius, ry = s.type == T::Ellipse ? hh : s.radius;
        int seg = circleSegments(std::max(rx, ry) * pixelsPerUnit);
        for (int i = 0; i < seg; ++i) {
          float a = -float(i) / float(seg) * 2 * kPi;
          out.push_back({std::cos(a) * rx, std::sin(a) * ry});
        }
        break;
      }
      case T::Poly:
      case T::Line:
        out = s.points;
        break;
    }
  }

  void drawShape(const Shape& s, const Affine& toPixel, Color tint) {
    Affine m = toPixel * Affine::trs(s.pos, s.rot, {1, 1});
    float maxPx = maxScale(m);
    shapeOutline(s, maxPx, local);
    if (local.size() < 2) return;
    outlinePx.resize(local.size());
    outlineCol.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
      outlinePx[i] = m.apply(local[i]);
      outlineCol[i] = shapeColor(s, local[i].y, tint);
    }
    float widthPx = s.width >= 0 ? s.width * meanScale(m) : 2.f;
    using T = Shape::Type;
    if (s.type == T::Line) {
      stroke(outlinePx, outlineCol, false, widthPx / 2);
      return;
    }
    if (s.type == T::Ring) {
      stroke(outlinePx, outlineCol, true, widthPx / 2);
      return;
    }
    fillOutline(outlinePx, outlineCol, s.type == T::Poly ? &s.tris : nullptr);
    if (s.hasOutline) {
      std::fill(outlineCol.begin(), outlineCol.end(), mul(s.outline, tint));
      stroke(outlinePx, outlineCol, true, widthPx / 2);
    }
  }

  void drawShapes(const ShapeList& list, const Affine& toPixel, Color tint) {
    if (tint.a <= 0 || list.shapes.empty()) return;
    // A measured frame records every shape where it lands, so it fills them all.
    if (!owner->cachePictures || boxes || !drawPicture(list, toPixel, tint))
      for (const Shape& s : list.shapes) drawShape(s, toPixel, tint);
  }

  // Draws the list from a picture, making the picture the second time the
  // list is drawn the same way. False when the list is better drawn
  // directly this time (seen for the first time, or too large to keep).
  //
  // The tint is applied when the picture is copied, so one picture serves
  // every tint and every fade. A list that turns from frame to frame (a
  // sail, a tumbling stone, a swinging arm) is copied turned from an upright
  // picture of it.
  bool drawPicture(const ShapeList& list, const Affine& toPixel, Color tint) {
    float ext = std::max({std::abs(list.lo.x), std::abs(list.hi.x), std::abs(list.lo.y), std::abs(list.hi.y)}) * 1.4143f;
    if (!(ext > 0)) return false;
    Affine m = toPixel;
    PictureKey key;
    Vec2 lo, hi;
    int placed = place(list, ext, m, key, lo, hi);
    if (placed < 0) return true;  // wholly off screen: clipped away
    auto [it, fresh] = pictures.try_emplace(key);
    it->second.lastUsed = drawCount;
    if (!fresh) return copyPicture(it, list, m, lo, hi, tint);
    if (placed > 0) return false;
    // Seen for the first time this way: perhaps it only turned or grew a
    // little (a swinging arm, a sail, a pulsing button). Then it is copied
    // turned and resized from an upright picture made at the next larger
    // of eight sizes an octave, so copies only ever shrink.
    float theta = std::atan2(m.b, m.a);
    float cs = std::cos(theta), sn = std::sin(theta);
    Affine upright = m;
    upright.a = std::sqrt(m.a * m.a + m.b * m.b);
    upright.b = 0;
    upright.c = m.c * cs + m.d * sn;
    upright.d = m.d * cs - m.c * sn;
    float size = std::sqrt(std::abs(upright.a * upright.d));
    if (!(size > 1e-6f)) return false;
    float shrink = size / std::exp2(std::ceil(std::log2(size) * 8) / 8);
    upright.a /= shrink;
    upright.c /= shrink;
    upright.d /= shrink;
    PictureKey ukey;
    Vec2 ulo, uhi;
    if (place(list, ext, upright, ukey, ulo, uhi) != 0) return false;
    // Software renderers turn and resize large pictures more slowly than
    // they fill their shapes.
    if (softwareTarget() && (uhi.x - ulo.x) * (uhi.y - ulo.y) > kSoftwareCopyLimit) return false;
    auto [uit, ufresh] = pictures.try_emplace(ukey);
    uit->second.lastUsed = drawCount;
    if (ufresh) return false;
    return copyPicture(uit, list, upright, ulo, uhi, tint, radToDeg(theta), shrink);
  }

  // The key of a list drawn through `m` (whose linear part is rounded so
  // that no point of the list moves by more than a fifth of a pixel), and
  // the pixels its picture covers. Returns 0 for a picture that serves any
  // place, 1 for one cut at the screen's edge (it serves this place only),
  // -1 when the list is wholly off screen.
  int place(const ShapeList& list, float ext, Affine& m, PictureKey& key, Vec2& lo, Vec2& hi) const {
    const float step = 0.2f / ext;
    key.list = &list;
    float* lin[4] = {&m.a, &m.b, &m.c, &m.d};
    for (int i = 0; i < 4; ++i) {
      float q = std::round(*lin[i] / step);
      if (!(std::abs(q) < 1e9f)) return -1;
      key.m[i] = int32_t(q);
      *lin[i] = q * step;
    }
    // Room for soft edges and hairlines.
    constexpr float kPad = 3;
    lo = {1e30f, 1e30f};
    hi = {-1e30f, -1e30f};
    for (Vec2 c : {list.lo, Vec2{list.hi.x, list.lo.y}, list.hi, Vec2{list.lo.x, list.hi.y}}) {
      Vec2 p = m.apply(c);
      lo = {std::min(lo.x, p.x - kPad), std::min(lo.y, p.y - kPad)};
      hi = {std::max(hi.x, p.x + kPad), std::max(hi.y, p.y + kPad)};
    }
    const float sl = fit.left, st = fit.top, sw = fit.screenWidth(), sh = fit.screenHeight();
    if (hi.x <= sl || hi.y <= st || lo.x >= sl + sw || lo.y >= st + sh) return -1;
    // A cloud drifting off the edge keeps its whole picture; a slab far
    // wider than the screen keeps only what shows.
    if (hi.x - lo.x <= 2 * sw && hi.y - lo.y <= 2 * sh) return 0;
    lo = {std::max(lo.x, sl), std::max(lo.y, st)};
    hi = {std::min(hi.x, sl + sw), std::min(hi.y, st + sh)};
    key.at[0] = int32_t(std::lround(m.tx * 4));
    key.at[1] = int32_t(std::lround(m.ty * 4));
    return 1;
  }

  template <class It>
  bool copyPicture(It it, const ShapeList& list, const Affine& m, Vec2 lo, Vec2 hi, Color tint, float angle = 0,
                   float shrink = 1) {
    Picture& pic = it->second;
    if (!pic.tex && !makePicture(list, m, lo, hi, pic)) {
      pictures.erase(it);
      return false;
    }
    if (pic.packed) {
      copyPacked(pic, m, tint, angle, shrink);
      return true;
    }
    flush();
    SDL_Color tc = sdlColor(tint);
    SDL_SetTextureColorMod(pic.tex, tc.r, tc.g, tc.b);
    SDL_SetTextureAlphaMod(pic.tex, tc.a);
    if (angle == 0 && shrink == 1) {
      SDL_Rect dst{int(std::lround(m.tx - pic.anchor.x)), int(std::lround(m.ty - pic.anchor.y)), pic.w, pic.h};
      SDL_RenderCopy(sdl, pic.tex, nullptr, &dst);
    } else {
      SDL_FPoint centre{pic.anchor.x * shrink, pic.anchor.y * shrink};
      SDL_FRect dst{m.tx - centre.x, m.ty - centre.y, float(pic.w) * shrink, float(pic.h) * shrink};
      SDL_RenderCopyExF(sdl, pic.tex, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
    }
    return true;
  }

  bool makePicture(const ShapeList& list, const Affine& m, Vec2 lo, Vec2 hi, Picture& pic) {
    const int x0 = int(std::floor(lo.x)), y0 = int(std::floor(lo.y));
    const int w = int(std::ceil(hi.x)) - x0, h = int(std::ceil(hi.y)) - y0;
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface);
    if (!painter) {
      SDL_FreeSurface(surface);
      return false;
    }
    SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(painter, 0, 0, 0, 0);
    SDL_RenderClear(painter);
    flush();
    SDL_Renderer* screen = sdl;
    SDL_BlendMode screenBlend = blend;
    sdl = painter;
    blend = SDL_BLENDMODE_BLEND;
    Affine shifted = m;
    shifted.tx -= float(x0);
    shifted.ty -= float(y0);
    for (const Shape& s : list.shapes) drawShape(s, shifted, Color{});
    flush();
    SDL_RenderFlush(painter);
    sdl = screen;
    blend = screenBlend;
    SDL_DestroyRenderer(painter);
    // Blending onto transparent pixels leaves the colours multiplied by
    // their own coverage; the picture is blended again when copied, so its
    // colours are divided back out.
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < w; ++x) {
        Uint32 p = row[x];
        Uint32 a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
          row[x] = 0;
          continue;
        }
        auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        row[x] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
      }
    }
    if (owner->packSmallPictures && !measureOnly && w <= kPackedMax && h <= kPackedMax && pack(surface, pic)) {
      SDL_FreeSurface(surface);
      pic.w = w;
      pic.h = h;
      pic.anchor = {m.tx - float(x0), m.ty - float(y0)};
      return true;
    }
    pic.tex = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    if (!pic.tex) return false;
    SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);  // for turned copies
    pic.w = w;
    pic.h = h;
    pic.anchor = {m.tx - float(x0), m.ty - float(y0)};
    pictureBytes += size_t(w) * size_t(h) * 4;
    return true;
  }

  // Puts a finished picture into a free cell of the sheet, with a clear
  // pixel around it so turned and shrunk copies blend into nothing, not
  // into a neighbour. False when there is no sheet to be had.
  bool pack(SDL_Surface* surface, Picture& pic) {
    const int cw = surface->w + 2, ch = surface->h + 2;
    if (sheet.of != sdl || sheet.size != owner->packedSheetSize) {
      wipeSheet();
      if (sheet.tex) SDL_DestroyTexture(sheet.tex);
      sheet.size = owner->packedSheetSize;
      sheet.tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sheet.size, sheet.size);
      sheet.of = sdl;
      if (!sheet.tex) return false;
      SDL_SetTextureBlendMode(sheet.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(sheet.tex, SDL_ScaleModeLinear);
    }
    if (!sheet.tex) return false;
    if (cw > sheet.size || ch > sheet.size) return false;
    if (sheet.x + cw > sheet.size) {
      sheet.x = 0;
      sheet.y += sheet.shelf;
      sheet.shelf = 0;
    }
    if (sheet.y + ch > sheet.size) wipeSheet();
    std::vector<Uint32> cell(size_t(cw) * size_t(ch), 0);
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&cell[size_t(y + 1) * size_t(cw) + 1], static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                  size_t(surface->w) * 4);
    SDL_Rect r{sheet.x, sheet.y, cw, ch};
    if (SDL_UpdateTexture(sheet.tex, &r, cell.data(), cw * 4) != 0) return false;
    pic.tex = sheet.tex;
    pic.packed = true;
    pic.sheetX = sheet.x + 1;
    pic.sheetY = sheet.y + 1;
    sheet.x += cw;
    sheet.shelf = std::max(sheet.shelf, ch);
    return true;
  }

  // A packed picture's copy joins the sheet's batch: its corners placed as
  // the renderer's own copy would place them, its tint in their colour.
  void copyPacked(const Picture& pic, const Affine& m, Color tint, float angle, float shrink) {
    flushShapes();
    float x0, y0, w = float(pic.w) * shrink, h = float(pic.h) * shrink;
    Vec2 centre{pic.anchor.x * shrink, pic.anchor.y * shrink};
    if (angle == 0 && shrink == 1) {
      x0 = float(std::lround(m.tx - pic.anchor.x));
      y0 = float(std::lround(m.ty - pic.anchor.y));
    } else {
      x0 = m.tx - centre.x;
      y0 = m.ty - centre.y;
    }
    float a = degToRad(angle), cs = std::cos(a), sn = std::sin(a);
    Vec2 pivot{x0 + centre.x, y0 + centre.y};
    auto corner = [&](float dx, float dy) {
      // Offsets from the pivot, turned clockwise on screen as SDL turns copies.
      float ox = x0 + dx - pivot.x, oy = y0 + dy - pivot.y;
      return SDL_FPoint{pivot.x + ox * cs - oy * sn, pivot.y + ox * sn + oy * cs};
    };
    const float k = 1.f / float(sheet.size);
    const float u0 = float(pic.sheetX) * k, v0 = float(pic.sheetY) * k;
    const float u1 = float(pic.sheetX + pic.w) * k, v1 = float(pic.sheetY + pic.h) * k;
    SDL_Color c = sdlColor(tint);
    int base = int(sheet.verts.size());
    sheet.verts.push_back({corner(0, 0), c, {u0, v0}});
    sheet.verts.push_back({corner(w, 0), c, {u1, v0}});
    sheet.verts.push_back({corner(w, h), c, {u1, v1}});
    sheet.verts.push_back({corner(0, h), c, {u0, v1}});
    sheet.indices.insert(sheet.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  void flushSheet() {
    if (sheet.indices.empty()) return;
    if (!measureOnly)
      SDL_RenderGeometry(sdl, sheet.tex, sheet.verts.data(), int(sheet.verts.size()), sheet.indices.data(),
                         int(sheet.indices.size()));
    sheet.verts.clear();
    sheet.indices.clear();
  }

  void dropUnusedPictures() {
    for (auto it = pictures.begin(); it != pictures.end();) {
      // A list seen once is remembered only into the next frame.
      uint64_t keep = it->second.tex ? kKeepFrames : 1;
      if (drawCount - it->second.lastUsed > keep) {
        pictureBytes -= release(it->second);
        it = pictures.erase(it);
      } else {
        ++it;
      }
    }
    while (pictureBytes > kPictureBudget) {
      auto oldest = pictures.end();
      for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->second.tex && !it->second.packed &&
            (oldest == pictures.end() || it->second.lastUsed < oldest->second.lastUsed))
          oldest = it;
      if (oldest == pictures.end()) break;
      pictureBytes -= release(oldest->second);
      pictures.erase(oldest);
    }
  }

  // --- resources

  const SpriteData* sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    const Json* j = engine().content().resource("sprite", name);
    if (!j) return nullptr;
    auto it = sprites.find(j);
    if (it != sprites.end()) return &it->second;
    SpriteData d;
    d.size = readVec2(*j, "size", {100, 100});
    d.shapes = parseShapes(*j);
    return &sprites.emplace(j, std::move(d)).first->second;
  }

  const RigData* rig(const Rig* r) {
    if (!r || !r->json) return nullptr;
    auto it = rigs.find(r->json);
    if (it != rigs.end()) return &it->second;
    RigData d;
    const Json& j = *r->json;
    if (j.contains("slots") && j["slots"].is_array())
      for (auto& sj : j["slots"]) {
        RigData::Slot slot;
        slot.bone = r->boneIndex(sj.value("bone", ""));
        slot.shapes = parseShapes(sj);
        d.slots.push_back(std::move(slot));
      }
    if (j.contains("skins") && j["skins"].is_object())
      for (auto& [name, sk] : j["skins"].items())
        d.skinTints[name] = sk.is_object() && sk.contains("tint") ? parseColor(sk["tint"], Color{}) : Color{};
    return &rigs.emplace(r->json, std::move(d)).first->second;
  }

  // --- components

  // From an object's space (world units or canvas units) to pixels.
  const Affine& spaceToPixel(bool ui) const { return ui ? canvasToPixel : worldToPixel; }

  void drawSpriteRenderer(const SpriteRenderer& sr, bool ui) {
    const SpriteData* d = sprite(sr.sprite.name);
    if (!d || d->size.x <= 0 || d->size.y <= 0) return;
    // Sprite units: a hundredth of a world unit, one canvas unit.
    float unit = ui ? 1.f : 0.01f;
    Vec2 k{unit, unit};
    if (sr.size.x > 0 && sr.size.y > 0) k = {sr.size.x / d->size.x, sr.size.y / d->size.y};
    else if (sr.size.x > 0) k = {sr.size.x / d->size.x, sr.size.x / d->size.x};
    else if (sr.size.y > 0) k = {sr.size.y / d->size.y, sr.size.y / d->size.y};
    if (sr.flipX) k.x = -k.x;
    Affine m = spaceToPixel(ui) * sr.gameObject()->worldMatrix() * Affine::trs({0, 0}, 0, k);
    drawShapes(d->shapes, m, sr.color);
  }

  void drawImage(const Image& img) {
    GameObject* o = img.gameObject();
    auto* rect = o->getComponent<UIRect>();
    Vec2 size = rect ? rect->size : Vec2{100, 100};
    if (size.x <= 0 || size.y <= 0 || img.color.a <= 0) return;
    Affine m = canvasToPixel * o->worldMatrix();
    const SpriteData* d = sprite(img.sprite.name);
    if (!d) {
      // An image without a sprite is a plain panel of its colour.
      static const ShapeList plain = adShapes(R"({"shapes": [{"type": "rect", "size": [1, 1]}]})");
      drawShapes(plain, m * Affine::trs({0, 0}, 0, size), img.color);
      return;
    }
    if (d->size.x <= 0 || d->size.y <= 0) return;
    Vec2 k{size.x / d->size.x, size.y / d->size.y};
    if (img.preserveAspect) k.x = k.y = std::min(k.x, k.y);
    drawShapes(d->shapes, m * Affine::trs({0, 0}, 0, k), img.color);
  }

  void drawSkeleton(const SkeletonAnimation& anim, bool ui) {
    const RigData* d = rig(anim.rigData());
    if (!d) return;
    std::vector<Affine> bones = anim.pose();
    Color tint{};
    if (!anim.skin.empty())
      if (auto it = d->skinTints.find(anim.skin); it != d->skinTints.end()) tint = it->second;
    const Affine& toPixel = spaceToPixel(ui);
    for (const RigData::Slot& slot : d->slots) {
      if (slot.bone < 0 || size_t(slot.bone) >= bones.size()) continue;
      drawShapes(slot.shapes, toPixel * bones[size_t(slot.bone)], tint);
    }
  }

  void drawParticles(const ParticleEmitter& pe, bool ui) {
    if (pe.particles().empty()) return;
    setBlend(pe.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    Affine om = pe.gameObject()->worldMatrix();
    Affine m = pe.worldSpace ? spaceToPixel(ui) : spaceToPixel(ui) * om;
    float k = 1;
    if (pe.worldSpace) {
      Vec2 sc = om.scale();
      k = std::sqrt(std::abs(sc.x * sc.y));
    }
    float pxPerUnit = meanScale(m);
    int kind = pe.shape == "star"     ? 1
               : pe.shape == "square" ? 2
               : pe.shape == "spark"  ? 3
               : pe.shape == "ring"   ? 4
               : pe.shape == "glow"   ? 5
               : pe.shape == "heart"  ? 6
                                      : 0;
    for (const ParticleEmitter::Particle& p : pe.particles()) {
      float t = p.life > 0 ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
      Color c = lerp(pe.startColor, pe.endColor, t);
      if (c.a <= 0.002f) continue;
      float r = (pe.startSize + (pe.endSize - pe.startSize) * t) * p.sizeScale * k / 2;
      float rpx = r * pxPerUnit;
      if (rpx <= 0.05f) continue;
      Vec2 centre = m.apply(p.pos);
      float rot = degToRad(p.rot);
      outlinePx.clear();
      if (kind == 3) {
        // A streak along its flight, longer the faster it goes.
        Vec2 v = m.applyDir(p.vel);
        Vec2 dir = normalized(v);
        if (dir.x == 0 && dir.y == 0) dir = {1, 0};
        float len = std::max(rpx * 2, std::min(v.length() * 0.03f, rpx * 9));
        Vec2 side = perp(dir) * (rpx * 0.5f);
        outlinePx = {centre + dir * len, centre + side, centre - dir * (len * 0.4f), centre - side};
      } else if (kind == 5) {
        // Full at the heart, fading to nothing at the rim.
        int seg = std::min(circleSegments(rpx), 40);
        int centreIdx = vertex(centre, c);
        int first = int(verts.size());
        for (int i = 0; i < seg; ++i) {
          float a = float(i) / float(seg) * 2 * kPi;
          vertex(centre + Vec2{std::cos(a) * rpx, std::sin(a) * rpx}, transparent(c));
        }
        for (int i = 0; i < seg; ++i) tri(centreIdx, first + i, first + (i + 1) % seg);
        continue;
      } else if (kind == 4) {
        int seg = std::min(circleSegments(rpx), 40);
        for (int i = 0; i < seg; ++i) {
          float a = float(i) / float(seg) * 2 * kPi;
          outlinePx.push_back(centre + Vec2{std::cos(a) * rpx, std::sin(a) * rpx});
        }
        outlineCol.assign(outlinePx.size(), c);
        stroke(outlinePx, outlineCol, true, std::max(0.75f, rpx * 0.09f));
        continue;
      } else if (kind == 0) {
        int seg = std::min(circleSegments(rpx), 32);
        for (int i = 0; i < seg; ++i) {
          float a = float(i) / float(seg) * 2 * kPi;
          outlinePx.push_back(centre + Vec2{std::cos(a) * rpx, std::sin(a) * rpx});
        }
      } else if (kind == 6) {
        // The classic heart curve, about 34 by 30 before scaling, point down
        // (the screen's y grows downwards).
        const int seg = 28;
        float k = rpx / 17, cr = std::cos(rot), sr = std::sin(rot);
        for (int i = 0; i < seg; ++i) {
          float t = float(i) / float(seg) * 2 * kPi;
          float hx = 16 * std::pow(std::sin(t), 3.f);
          float hy = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) - 2;
          outlinePx.push_back(centre + Vec2{(hx * cr - hy * sr) * k, (hx * sr + hy * cr) * k});
        }
      } else {
        int points = kind == 1 ? 10 : 4;
        for (int i = 0; i < points; ++i) {
          float a = rot + float(i) / float(points) * 2 * kPi + (kind == 2 ? kPi / 4 : 0);
          float rr = kind == 1 ? (i % 2 ? rpx * 0.45f : rpx) : rpx;
          outlinePx.push_back(centre + Vec2{std::cos(a) * rr, std::sin(a) * rr});
        }
      }
      outlineCol.assign(outlinePx.size(), c);
      fillOutline(outlinePx, outlineCol, nullptr);
    }
    setBlend(SDL_BLENDMODE_BLEND);
  }

  // --- painters: components that draw with the primitives above

  struct PaintAdapter final : PaintTarget {
    Impl& r;
    Affine space;
    PaintAdapter(Impl& impl, const Affine& m) : r(impl), space(m) {}
    const Affine& toPixel() const override { return space; }
    void triangles(const std::vector<Vec2>& pts, const std::vector<Color>& cols, const std::vector<int>& idx) override {
      int base = int(r.verts.size());
      for (size_t i = 0; i < pts.size(); ++i) r.vertex(pts[i], i < cols.size() ? cols[i] : Color{});
      for (size_t k = 0; k + 2 < idx.size(); k += 3) r.tri(base + idx[k], base + idx[k + 1], base + idx[k + 2]);
    }
    void fill(const std::vector<Vec2>& outline, Color c) override {
      r.outlineCol.assign(outline.size(), c);
      r.fillOutline(outline, r.outlineCol, nullptr);
    }
    void stroke(const std::vector<Vec2>& pts, Color c, bool closed, float halfWidth) override {
      r.outlineCol.assign(pts.size(), c);
      r.stroke(pts, r.outlineCol, closed, halfWidth);
    }
    void setAdditive(bool on) override { r.setBlend(on ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND); }
  };

  void paintWith(Painter& p, bool ui) {
    PaintAdapter target(*this, spaceToPixel(ui));
    p.paint(target);
    setBlend(SDL_BLENDMODE_BLEND);
  }

  // --- text

  TTF_Font* font(bool bold, int px) {
    if (fontFailed) return nullptr;
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        fontFailed = true;
        Log::error(std::string("text cannot be drawn: ") + TTF_GetError());
        return nullptr;
      }
      ttfReady = true;
    }
    auto key = std::make_pair(bold, px);
    if (auto it = fonts.find(key); it != fonts.end()) {
      it->second.lastUsed = drawCount;
      return it->second.font;
    }
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    TTF_Font* f = nullptr;
    for (const std::string& dir : fontDirs())
      if ((f = TTF_OpenFont((dir + "/" + file).c_str(), px))) break;
    if (!f) {
      fontFailed = true;
      Log::error(std::string("text cannot be drawn: no font ") + file + " (fonts-dejavu-core)");
      return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts[key] = {f, drawCount};
    return f;
  }

  // `outline` > 0: the letters' outline of that many pixels, as one texture.
  const TextEntry* textTexture(const std::string& line, bool bold, int px, int outline = 0) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + (outline > 0 ? "o" + std::to_string(outline) : "") +
                      ":" + line;
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = drawCount;
      return &it->second;
    }
    TTF_Font* f = font(bold, px);
    if (!f) return nullptr;
    TextEntry e;
    e.lastUsed = drawCount;
    // White text, coloured when drawn, so one texture serves every colour.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (outline > 0) TTF_SetFontOutline(f, 0);
    if (s) {
      e.tex = SDL_CreateTextureFromSurface(sdl, s);
      e.w = s->w;
      e.h = s->h;
      SDL_FreeSurface(s);
      if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    return &texts.emplace(key, e).first->second;
  }

  void dropUnusedTexts() {
    // Texts that change (the coin balance) leave old renderings behind, and
    // texts that scale in (popups) leave fonts of every size they passed.
    constexpr uint64_t kKeepFrames = 120;
    for (auto it = texts.begin(); it != texts.end();) {
      if (drawCount - it->second.lastUsed > kKeepFrames) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = fonts.begin(); it != fonts.end();) {
      if (drawCount - it->second.lastUsed > kKeepFrames) {
        TTF_CloseFont(it->second.font);
        it = fonts.erase(it);
      } else {
        ++it;
      }
    }
  }

  void drawText(const Text& t) {
    if (t.text.empty() || t.color.a <= 0) return;
    GameObject* o = t.gameObject();
    Vec2 centre, size;
    UIRect::canvasRect(o, centre, size);
    Affine wm = o->worldMatrix();
    Vec2 sc = wm.scale();
    if (sc.x <= 0 || sc.y <= 0) return;
    int px = int(std::lround(t.fontSize * fit.scale * sc.y));
    if (px < 1) return;
    px = std::min(px, 1024);
    TTF_Font* f = font(t.bold, px);
    if (!f) return;
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
      size_t nl = t.text.find('\n', start);
      lines.push_back(t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    float skip = float(TTF_FontLineSkip(f));
    float blockH = float(TTF_FontHeight(f)) + skip * float(lines.size() - 1);
    float stretch = sc.x / sc.y;
    float rot = wm.rotationDeg();
    float cs = std::cos(degToRad(rot)), sn = std::sin(degToRad(rot));
    Vec2 c = fit.canvasToPixel(centre);
    float halfW = size.x / 2 * fit.scale;
    int outlinePx = t.outline.a > 0 ? std::min(int(std::lround(t.outlineWidth * fit.scale * sc.y)), 64) : 0;
    flush();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const TextEntry* e = textTexture(lines[i], t.bold, px);
      if (!e || !e->tex) continue;
      const TextEntry* ring = outlinePx > 0 ? textTexture(lines[i], t.bold, px, outlinePx) : nullptr;
      float w = float(e->w) * stretch, h = float(e->h);
      float x0 = t.align == "left" ? -halfW : t.align == "right" ? halfW - w : -w / 2;
      float y0 = -blockH / 2 + skip * float(i);
      // The line's centre, turned with the object (y runs down in pixels).
      Vec2 off{x0 + w / 2, y0 + h / 2};
      Vec2 r{off.x * cs + off.y * sn, -off.x * sn + off.y * cs};
      SDL_FRect dst{c.x + r.x - w / 2, c.y + r.y - h / 2, w, h};
      if (t.align == "center" && std::abs(rot) < 1e-3f) dst.x = std::round(dst.x);
      if (std::abs(rot) < 1e-3f) dst.y = std::round(dst.y);
      // The outline is rendered around the same letters, larger by its
      // width on every side.
      float ow = ring ? float(outlinePx) : 0.f;
      if (bounds) {
        Vec2 mid{dst.x + w / 2, dst.y + h / 2};
        float hw = w / 2 + ow * stretch, hh = h / 2 + ow;
        for (Vec2 corner : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}})
          bounds->add(mid + Vec2{corner.x * cs + corner.y * sn, -corner.x * sn + corner.y * cs});
      }
      if (measureOnly) continue;
      if (ring && ring->tex) {
        SDL_FRect odst{dst.x - ow * stretch, dst.y - ow, float(ring->w) * stretch, float(ring->h)};
        SDL_Color oc = sdlColor(t.outline);
        oc.a = Uint8(std::lround(float(oc.a) * t.color.a));
        SDL_SetTextureColorMod(ring->tex, oc.r, oc.g, oc.b);
        SDL_SetTextureAlphaMod(ring->tex, oc.a);
        SDL_RenderCopyExF(sdl, ring->tex, nullptr, &odst, -rot, nullptr, SDL_FLIP_NONE);
      }
      SDL_Color col = sdlColor(t.color);
      SDL_SetTextureColorMod(e->tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(e->tex, col.a);
      SDL_RenderCopyExF(sdl, e->tex, nullptr, &dst, -rot, nullptr, SDL_FLIP_NONE);
    }
  }

  // --- debug overlay

  void drawColliders() {
    auto cols = engine().findObjectsOfType<Collider2D>();
    std::vector<Vec2> loc;
    for (Collider2D* c : cols) {
      Color col = c->isTrigger ? Color{1, 0.85f, 0.1f, 0.9f} : Color{0.2f, 1, 0.3f, 0.9f};
      Affine m = worldToPixel * c->gameObject()->worldMatrix();
      loc.clear();
      bool closed = true;
      switch (c->kind()) {
        case Collider2D::Kind::Box: {
          auto* b = static_cast<BoxCollider2D*>(c);
          float hx = b->size.x / 2, hy = b->size.y / 2;
          loc = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
          break;
        }
        case Collider2D::Kind::Circle: {
          auto* ci = static_cast<CircleCollider2D*>(c);
          // Physics scales a circle by the larger axis; so does its outline.
          Vec2 s = c->gameObject()->worldMatrix().scale();
          float r = ci->radius * std::max(s.x, s.y);
          Vec2 centre = m.apply(c->offset);
          float rpx = r * worldToPixel.scale().x;
          int seg = circleSegments(rpx);
          outlinePx.clear();
          for (int i = 0; i < seg; ++i) {
            float a = float(i) / float(seg) * 2 * kPi;
            outlinePx.push_back(centre + Vec2{std::cos(a) * rpx, std::sin(a) * rpx});
          }
          outlinePx.push_back(centre);  // a spoke shows the body turning
          outlinePx.push_back(centre + Vec2{rpx * std::cos(degToRad(-c->gameObject()->rotation())),
                                            rpx * std::sin(degToRad(-c->gameObject()->rotation()))});
          outlineCol.assign(outlinePx.size(), col);
          stroke(outlinePx, outlineCol, false, 1);
          continue;
        }
        case Collider2D::Kind::Polygon: {
          auto& pts = static_cast<PolygonCollider2D*>(c)->points;
          for (size_t i = 0; i + 1 < pts.size(); i += 2) loc.push_back({pts[i], pts[i + 1]});
          break;
        }
        case Collider2D::Kind::Edge: {
          auto& pts = static_cast<EdgeCollider2D*>(c)->points;
          for (size_t i = 0; i + 1 < pts.size(); i += 2) loc.push_back({pts[i], pts[i + 1]});
          closed = false;
          break;
        }
      }
      outlinePx.clear();
      for (Vec2 v : loc) outlinePx.push_back(m.apply(v + c->offset));
      outlineCol.assign(outlinePx.size(), col);
      stroke(outlinePx, outlineCol, closed, 1);
    }
  }

  // --- the ads network's pictures: banner strips and the full-screen overlay

  // Shapes in canvas units, parsed once.
  static ShapeList adShapes(const char* json) { return parseShapes(Json::parse(json)); }

  // One line of text centred on a canvas point.
  void drawLabel(const std::string& line, Vec2 centre, float size, Color color, bool bold = false) {
    int px = std::min(int(std::lround(size * fit.scale)), 1024);
    if (px < 1 || line.empty()) return;
    flush();
    const TextEntry* e = textTexture(line, bold, px);
    if (!e || !e->tex) return;
    Vec2 c = fit.canvasToPixel(centre);
    SDL_FRect dst{std::round(c.x - float(e->w) / 2), std::round(c.y - float(e->h) / 2), float(e->w), float(e->h)};
    SDL_Color col = sdlColor(color);
    SDL_SetTextureColorMod(e->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(e->tex, col.a);
    SDL_RenderCopyF(sdl, e->tex, nullptr, &dst);
  }

  void drawAdShapes(const ShapeList& shapes, Vec2 at, float scale = 1) {
    drawShapes(shapes, canvasToPixel * Affine::trs(at, 0, {scale, scale}), Color{});
  }

  // The made-up advertiser every ad of the simulated network shows: a juice
  // from the hills, drawn in a 960 x 1000 frame centred on the origin.
  void drawAdvertiser(Vec2 at, float scale) {
    static const ShapeList picture = adShapes(R"({"shapes": [
      {"type": "roundrect", "size": [960, 1000], "radius": 36, "gradient": ["#7cc6ee", "#fde6b8"]},
      {"type": "circle", "pos": [250, 300], "radius": 95, "color": "#ffd54a"},
      {"type": "ring", "pos": [250, 300], "radius": 125, "width": 10, "color": "#ffe89a80"},
      {"type": "poly", "points": [-480, -60, -260, 240, -90, 20, 80, 280, 300, 0, 480, 160, 480, -300, -480, -300],
       "gradient": ["#5d8f6a", "#3f6b4d"]},
      {"type": "poly", "points": [-480, -200, -200, -40, 60, -180, 300, -60, 480, -160, 480, -500, -480, -500],
       "gradient": ["#8cc46a", "#5c9a45"]},
      {"type": "ellipse", "pos": [0, -330], "size": [360, 60], "color": "#00000030"},
      {"type": "roundrect", "pos": [0, -120], "size": [230, 400], "radius": 60, "outline": "#7a2e10", "width": 6,
       "gradient": ["#ff9a3c", "#e2531d"]},
      {"type": "roundrect", "pos": [0, 110], "size": [110, 90], "radius": 18, "color": "#f3efe4", "outline": "#7a2e10", "width": 6},
      {"type": "roundrect", "pos": [0, 170], "size": [130, 40], "radius": 12, "color": "#2f7d46"},
      {"type": "roundrect", "pos": [0, -110], "size": [180, 150], "radius": 20, "color": "#fff7e6"},
      {"type": "circle", "pos": [-30, -110], "radius": 38, "color": "#ff8a2a"},
      {"type": "poly", "points": [10, -90, 70, -60, 40, -130], "color": "#3f9a4f"},
      {"type": "circle", "pos": [-330, 300], "radius": 46, "color": "#ffffffd0"},
      {"type": "circle", "pos": [-270, 320], "radius": 58, "color": "#ffffffd0"},
      {"type": "circle", "pos": [-205, 298], "radius": 42, "color": "#ffffffd0"}
    ]})");
    drawAdShapes(picture, at, scale);
  }

  void drawBanner(const BannerState& b) {
    Vec2 size = AdLayout::bannerSize(b.size);
    float edge = ScreenFit::kCanvasHeight / 2;
    float y = b.position == AdPosition::Bottom ? -edge + size.y / 2 : edge - size.y / 2;
    float h = size.y, left = -size.x / 2;
    if (bannerPanel.shapes.empty() || bannerPanel.shapes[0].size != size) {
      Shape panel = adShapes(R"({"shapes": [{"type": "rect", "size": [1, 1]}]})").shapes[0];
      panel.size = size;
      panel.yTop = h / 2;
      panel.yBottom = -h / 2;
      panel.top = {0.98f, 0.99f, 1, 1};
      panel.bottom = {0.88f, 0.91f, 0.95f, 1};
      panel.hasOutline = true;
      panel.outline = {0.62f, 0.66f, 0.72f, 1};
      panel.width = 3;
      bannerPanel.shapes = {panel};
      bool any = false;
      extendBounds(panel, bannerPanel.lo, bannerPanel.hi, any);
      dropPicturesOf(&bannerPanel);  // the old strip's
    }
    drawShapes(bannerPanel, canvasToPixel * Affine::trs({0, y}, 0, {1, 1}), Color{});
    float k = h / 150;  // drawn for a 150 unit strip, scaled to the real one
    static const ShapeList logo = adShapes(R"({"shapes": [
      {"type": "circle", "radius": 52, "gradient": ["#ff9a3c", "#e2531d"]},
      {"type": "poly", "points": [-8, 30, 30, 44, 14, 4], "color": "#3f9a4f"},
      {"type": "circle", "pos": [-6, -8], "radius": 26, "color": "#fff1dc"}
    ]})");
    drawAdShapes(logo, {left + 110 * k, y}, k);
    drawAdBadge({left + 40 * k, y + h / 2 - 24 * k}, k * 0.8f);
    drawLabel("Juniper Valley Juice", {left + 430 * k, y + 22 * k}, 40 * k, {0.13f, 0.16f, 0.2f, 1}, true);
    drawLabel("Squeezed in the hills this morning", {left + 430 * k, y - 32 * k}, 28 * k, {0.35f, 0.38f, 0.44f, 1});
    static const ShapeList button = adShapes(
        R"({"shapes": [{"type": "roundrect", "size": [200, 84], "radius": 42, "gradient": ["#39a55a", "#2a8446"]}]})");
    float bx = size.x / 2 - 130 * k;
    drawAdShapes(button, {bx, y}, k);
    drawLabel("OPEN", {bx, y}, 34 * k, {1, 1, 1, 1}, true);
  }

  // The small yellow "Ad" tag every ad carries.
  void drawAdBadge(Vec2 at, float k) {
    static const ShapeList badge = adShapes(
        R"({"shapes": [{"type": "roundrect", "size": [76, 44], "radius": 8, "color": "#f4b400"}]})");
    drawAdShapes(badge, at, k);
    drawLabel("Ad", at, 30 * k, {0.12f, 0.12f, 0.12f, 1}, true);
  }

  void drawCloseButton(const AdOverlay& o) {
    Vec2 at{AdLayout::kCloseX, AdLayout::kCloseY};
    static const ShapeList ring = adShapes(R"({"shapes": [
      {"type": "circle", "radius": 56, "color": "#00000099"},
      {"type": "ring", "radius": 56, "width": 5, "color": "#ffffffb0"}
    ]})");
    drawAdShapes(ring, at);
    static const ShapeList cross = adShapes(R"({"shapes": [
      {"type": "line", "points": [-22, 22, 22, -22], "width": 9, "color": "#ffffff"},
      {"type": "line", "points": [-22, -22, 22, 22], "width": 9, "color": "#ffffff"}
    ]})");
    // Greyed out until the ad may be closed.
    drawShapes(cross, canvasToPixel * Affine::trs(at, 0, {1, 1}), o.canClose ? Color{} : Color{1, 1, 1, 0.3f});
  }

  void drawOverlay(const AdOverlay& o) {
    bool landing = o.kind == AdOverlayKind::Landing;
    static const ShapeList backdrop = adShapes(
        R"({"shapes": [{"type": "rect", "size": [1080, 1920], "gradient": ["#1b2430", "#0c1118"]}]})");
    static const ShapeList page = adShapes(R"({"shapes": [
      {"type": "rect", "size": [1080, 1920], "color": "#f7f8fa"},
      {"type": "rect", "pos": [0, 880], "size": [1080, 160], "color": "#e3e7ee"},
      {"type": "roundrect", "pos": [-60, 880], "size": [760, 80], "radius": 40, "color": "#ffffff"}
    ]})");
    drawAdShapes(landing ? page : backdrop, {0, 0});
    if (landing) {
      drawLabel("juniper-valley.example", {-60, 880}, 34, {0.3f, 0.33f, 0.4f, 1});
      drawAdvertiser({0, 150}, 0.9f);
      drawLabel("Juniper Valley Juice", {0, -470}, 60, {0.13f, 0.16f, 0.2f, 1}, true);
      drawLabel("Order a crate for your street", {0, -550}, 36, {0.35f, 0.38f, 0.44f, 1});
      drawCloseButton(o);
      return;
    }
    drawAdvertiser({0, 120}, 1);
    drawAdBadge({-450, 820}, 1.2f);
    bool rewardedKind = o.kind == AdOverlayKind::Rewarded || o.kind == AdOverlayKind::RewardedInterstitial;
    int secs = std::max(0, int(std::ceil(o.timeLeft - 1e-6)));
    std::string banner;
    if (rewardedKind)
      banner = o.rewardEarned ? "Reward granted" : "Reward in " + std::to_string(secs) + " s";
    else
      banner = secs > 0 ? "Ad ends in " + std::to_string(secs) + " s" : "Thanks for watching";
    drawLabel(banner, {0, 820}, 44, {1, 1, 1, 1}, true);
    drawLabel("Juniper Valley Juice", {0, -500}, 64, {1, 1, 1, 1}, true);
    drawLabel("Squeezed in the hills this morning", {0, -575}, 36, {0.8f, 0.84f, 0.9f, 1});
    static const ShapeList cta = adShapes(
        R"({"shapes": [{"type": "roundrect", "size": [560, 120], "radius": 60, "gradient": ["#39a55a", "#2a8446"]}]})");
    drawAdShapes(cta, {0, -720});
    drawLabel("LEARN MORE", {0, -720}, 44, {1, 1, 1, 1}, true);
    if (o.duration > 0) {
      // How much of the ad has played.
      float done = float(std::clamp(1 - o.timeLeft / o.duration, 0.0, 1.0));
      static const Shape unitRect = adShapes(R"({"shapes": [{"type": "rect", "size": [1, 1]}]})").shapes[0];
      Shape bar = unitRect;
      bar.size = {960, 14};
      bar.yTop = 7;
      bar.yBottom = -7;
      bar.top = bar.bottom = {1, 1, 1, 0.25f};
      drawShape(bar, canvasToPixel * Affine::trs({0, -400}, 0, {1, 1}), Color{});
      if (done > 0) {
        bar.size.x = 960 * done;
        bar.top = bar.bottom = {1, 0.78f, 0.2f, 1};
        drawShape(bar, canvasToPixel * Affine::trs({-480 + bar.size.x / 2, -400}, 0, {1, 1}), Color{});
      }
    }
    drawCloseButton(o);
  }

  // Over everything else: the network's views sit above the game's own.
  void drawAds() {
    AdsNetwork* ads = engine().ads();
    if (!ads) return;
    for (const BannerState& b : ads->banners()) {
      Bounds strip;
      if (boxes) bounds = &strip;
      drawBanner(b);
      bounds = nullptr;
      // The banner is no object of the scene, but layout must keep clear of it.
      if (boxes && strip.any())
        boxes->push_back({"AdBanner", "", "", true, 1e6f, int(boxes->size()), strip.x0, strip.y0, strip.x1 - strip.x0,
                          strip.y1 - strip.y0});
    }
    AdOverlay o = ads->overlay();
    if (o.kind != AdOverlayKind::None) drawOverlay(o);
    flush();
  }

  // --- the frame

  void drawComponents(GameObject* o, bool ui, float layer) {
    Bounds b;
    if (boxes) bounds = &b;
    std::string rigName;
    for (auto& cu : o->components()) {
      Component* c = cu.get();
      if (c->removed() || !c->enabled) continue;
      if (isA<SpriteRenderer>(c)) drawSpriteRenderer(*static_cast<SpriteRenderer*>(c), ui);
      else if (isA<SkeletonAnimation>(c)) {
        auto* sk = static_cast<SkeletonAnimation*>(c);
        drawSkeleton(*sk, ui);
        rigName = sk->rig.name;
      }
      else if (isA<ParticleEmitter>(c)) drawParticles(*static_cast<ParticleEmitter*>(c), ui);
      else if (isA<Painter>(c)) paintWith(*static_cast<Painter*>(c), ui);
      else if (ui) {
        if (isA<Image>(c)) drawImage(*static_cast<Image*>(c));
        else if (isA<Text>(c)) drawText(*static_cast<Text*>(c));
      }
    }
    bounds = nullptr;
    if (boxes && b.any())
      boxes->push_back({o->path(), o->tag, rigName, ui, layer, int(boxes->size()), b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  }

  static bool drawsInWorld(const GameObject* o) {
    for (auto& c : o->components())
      if (!c->removed() && c->enabled &&
          (isA<SpriteRenderer>(c.get()) || isA<SkeletonAnimation>(c.get()) || isA<ParticleEmitter>(c.get()) ||
           isA<Painter>(c.get())))
        return true;
    return false;
  }

  Color background() const {
    Engine& e = engine();
    if (e.sceneIndex() >= 0)
      if (const Json* j = e.content().sceneJson(e.pack, e.sceneIndex()); j && j->contains("background"))
        return parseColor((*j)["background"], owner->backgroundColor);
    return owner->backgroundColor;
  }

  void draw(int w = 0, int h = 0) {
    if (!Engine::exists()) return;
    ++drawCount;
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(sdl, &w, &h);
    fit = ScreenFit(w, h);
    canvasToPixel = {fit.scale, 0, 0, -fit.scale, fit.left + ScreenFit::kCanvasWidth / 2 * fit.scale,
                     fit.top + ScreenFit::kCanvasHeight / 2 * fit.scale};
    WorldView view = WorldView::current();
    // A blast shakes the world under a steady HUD and sky.
    view.center += ScreenShake::offset();
    float k = view.canvasPerWorld();
    worldToPixel = canvasToPixel * Affine::trs(view.center * -k, 0, {k, k});

    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_Color bar = sdlColor(owner->barColor);
    SDL_SetRenderDrawColor(sdl, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(sdl);
    SDL_Rect screen{int(std::lround(fit.left)), int(std::lround(fit.top)), int(std::lround(fit.screenWidth())),
                    int(std::lround(fit.screenHeight()))};
    SDL_Color bg = sdlColor(background());
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(sdl, &screen);
    SDL_RenderSetClipRect(sdl, &screen);
    blend = SDL_BLENDMODE_BLEND;

    Engine& e = engine();
    // World: everything outside the canvases, back to front by world z.
    struct Item {
      float z;
      GameObject* o;
    };
    std::vector<Item> world;
    std::vector<std::pair<int, GameObject*>> canvases;
    // A canvas may sit anywhere in the tree (a level frame carries its HUD
    // and popups); its subtree is drawn with the UI, not the world.
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
      if (!o->activeSelf()) return;
      if (auto* c = o->getComponent<Canvas>()) {
        canvases.push_back({c->sortOrder, o});
        return;
      }
      if (drawsInWorld(o)) world.push_back({o->position().z, o});
      for (size_t i = 0; i < o->childCount(); ++i) collect(o->child(i));
    };
    for (auto& r : e.roots()) collect(r.get());
    std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::function<void(GameObject*, int)> drawUi = [&](GameObject* o, int order) {
      if (!o->activeSelf()) return;
      drawComponents(o, true, float(order));
      for (size_t i = 0; i < o->childCount(); ++i) drawUi(o->child(i), order);
    };
    // Canvases of negative sort order are backdrops: drawn behind the world.
    for (auto& [order, root] : canvases)
      if (order < 0) drawUi(root, order);
    for (const Item& it : world) drawComponents(it.o, false, it.z);
    for (auto& [order, root] : canvases)
      if (order >= 0) drawUi(root, order);

    if (owner->debugColliders) drawColliders();
    drawAds();
    flush();
    SDL_RenderSetClipRect(sdl, nullptr);
    dropUnusedTexts();
    dropUnusedPictures();
  }
};

Renderer::Renderer(SDL_Renderer* sdl) : impl_(std::make_unique<Impl>()) {
  impl_->sdl = sdl;
  impl_->owner = this;
}

Renderer::~Renderer() = default;

void Renderer::draw() { impl_->draw(); }

ScreenFit Renderer::fit() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
  return ScreenFit(w, h);
}

void Renderer::tap(Vec2 pixel) {
  ScreenFit f = fit();
  engine().queueInput([f, pixel] {
    if (GameObject* o = hitTestPixel(f, pixel)) engine().tapObject(o);
  });
}

void Renderer::clearCaches() { impl_->clearCaches(); }

// --- shots --------------------------------------------------------------------------

SDL_Surface* renderToSurface(int width, int height, std::string* error, bool debugColliders) {
  auto fail = [&](const std::string& why) -> SDL_Surface* {
    if (error) *error = why;
    return nullptr;
  };
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    return fail("image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(std::string("no surface: ") + SDL_GetError());
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    SDL_FreeSurface(surface);
    return fail(std::string("no software renderer: ") + SDL_GetError());
  }
  {
    Renderer r(sdl);
    r.debugColliders = debugColliders;
    r.draw();
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  return surface;
}

std::vector<DrawnBox> measureFrame(int width, int height, std::string* error) {
  std::vector<DrawnBox> out;
  // A one-pixel target: nothing is rasterised, so its size does not matter.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    if (error) *error = std::string("no software renderer: ") + SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return out;
  }
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
  } else {
    Renderer r(sdl);
    r.impl_->boxes = &out;
    r.impl_->measureOnly = true;
    r.impl_->draw(width, height);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return out;
}

bool renderToPng(const std::string& path, int width, int height, std::string* error) {
  SDL_Surface* s = renderToSurface(width, height, error);
  if (!s) return false;
  std::string why;
  bool ok = writePngFile(path, s->w, s->h, s->pixels, s->pitch, why);
  SDL_FreeSurface(s);
  if (!ok) {
    if (error) *error = "cannot write " + path + " (" + why + ")";
    return false;
  }
  return true;
}

}  // namespace pf
