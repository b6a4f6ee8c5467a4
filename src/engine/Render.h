#pragma once
// Drawing the current scene: world objects through the camera, then the UI
// canvases on top, all fitted into any pixel area with bars.
//
// The logical screen is a portrait phone: 1080 x 1920 canvas units (origin at
// the centre, y up) and a camera that shows 5.625 x 10 world units centred on
// (0, 0), so one world unit is 192 canvas units. World objects are drawn in
// order of world z (higher z in front, ties in hierarchy order), then the
// canvases by sort order, each depth-first in child order. Canvases of
// negative sort order (backdrops) are drawn before the world, behind it.
//
// Shapes (sprites and rig slots), in their own units:
//   rect      "pos", "size", "rot"
//   roundrect "pos", "size", "radius" (corner), "rot"
//   circle    "pos", "radius"
//   ellipse   "pos", "size" (diameters), "rot"
//   poly      "points" [x0, y0, x1, y1, ...], filled (may be concave)
//   line      "points", "width": an open stroke
//   ring      "pos", "radius", "width": a circle's stroke
// Every shape takes "color" or a vertical "gradient" [top, bottom], and the
// filled ones an "outline" colour of "width". A missing colour is white.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace pf {

class GameObject;

// Where the logical screen lies inside a pixel area (window or image), and
// the mappings between pixels, canvas units and world units.
struct ScreenFit {
  static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
  static constexpr float kWorldWidth = 5.625f, kWorldHeight = 10;
  static constexpr float kCanvasPerWorld = kCanvasHeight / kWorldHeight;

  ScreenFit() = default;
  ScreenFit(int pixelWidth, int pixelHeight);

  int width = 0, height = 0;  // the whole pixel area
  float scale = 0;            // pixels per canvas unit
  float left = 0, top = 0;    // the logical screen's top-left corner in pixels

  float screenWidth() const { return kCanvasWidth * scale; }
  float screenHeight() const { return kCanvasHeight * scale; }
  // False on the bars.
  bool onScreen(Vec2 pixel) const;
  Vec2 pixelToCanvas(Vec2 pixel) const;
  Vec2 canvasToPixel(Vec2 canvas) const;
  Vec2 pixelToWorld(Vec2 pixel) const { return canvasToWorld(pixelToCanvas(pixel)); }
  Vec2 worldToPixel(Vec2 world) const { return canvasToPixel(worldToCanvas(world)); }
  static Vec2 worldToCanvas(Vec2 w) { return {w.x * kCanvasPerWorld, w.y * kCanvasPerWorld}; }
  static Vec2 canvasToWorld(Vec2 c) { return {c.x / kCanvasPerWorld, c.y / kCanvasPerWorld}; }
};

// The part of the world the screen shows. A scene frames its puzzle with
// "frame": {"center": [x, y], "width": w} in its file (world units; the height
// follows from the screen's shape); without it the screen shows the default
// 5.625 x 10 units around the origin. A scene with a Camera is seen centred on
// the camera, which starts at the frame's centre and may move.
struct WorldView {
  Vec2 center{0, 0};
  float width = ScreenFit::kWorldWidth;

  float canvasPerWorld() const { return ScreenFit::kCanvasWidth / width; }
  Vec2 worldToCanvas(Vec2 w) const { return (w - center) * canvasPerWorld(); }
  Vec2 canvasToWorld(Vec2 c) const { return c * (1 / canvasPerWorld()) + center; }
  // What the screen shows now: the current scene's frame, centred on the
  // scene's camera where it has one.
  static WorldView current();
  // The current scene's frame as its file gives it.
  static WorldView framed();
};

// Where the ads network's pictures lie on the logical screen, in canvas units:
// banner strips at their screen edge, and the full-screen overlay with its
// close button in the top right corner. The window hit-tests clicks with it.
struct AdLayout {
  // The logical phone is 360 density-independent pixels wide.
  static constexpr float kCanvasPerDp = ScreenFit::kCanvasWidth / 360;
  static constexpr float kCloseX = 440, kCloseY = 820, kCloseRadius = 64;
  // Canvas size of a banner; a full-width one picks its height from the screen's.
  static Vec2 bannerSize(const AdSize& size);
  static bool onCloseButton(Vec2 canvas);
  // The edge of the shown banner under a canvas point, if one covers it.
  static std::optional<AdPosition> bannerAt(Vec2 canvas, const std::vector<BannerState>& banners);
};

// What a tap at a canvas point reaches: the topmost UI button; nothing when a
// tap-blocking panel lies over the point; else the object of the topmost
// collider under the matching world point.
GameObject* hitTestCanvas(Vec2 canvasPoint);
// The same from a pixel of a fitted area; a tap on the bars reaches nothing.
GameObject* hitTestPixel(const ScreenFit& fit, Vec2 pixel);

// The screen rectangle of one drawn object: the pixels its shapes, particles
// or text cover (soft edges left out), as drawn in the current frame.
struct DrawnBox {
  std::string path, tag;
  std::string rig;  // the rig a skeleton draws, else empty
  bool ui = false;  // drawn on a canvas (backdrops too) rather than in the world
  float layer = 0;  // world z, or the canvas's sort order
  int order = 0;    // place in the drawing sequence: higher is drawn later, in front
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the top
};

// The rectangles of everything the current frame would draw into an image of
// that size, in drawing order, without rasterising anything.
std::vector<DrawnBox> measureFrame(int width, int height, std::string* error = nullptr);

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the current scene of Engine::get() over the renderer's whole
  // output. Does not present.
  void draw();
  // The fit of the renderer's output as it is now.
  ScreenFit fit() const;
  GameObject* hitTest(Vec2 pixel) const { return hitTestPixel(fit(), pixel); }
  // Hit-tests a tap in the input phase of the next frame and hands it to the
  // object it reaches.
  void tap(Vec2 pixel);

  // Collider outlines over the scene, for working on levels.
  bool debugColliders = false;
  // Shapes that look the same as in an earlier frame are copied from a
  // picture of them instead of being filled again (off: every shape is
  // tessellated and filled every frame).
  bool cachePictures = true;
  // Small pictures share one texture, so a frame's copies of them go to the
  // GPU as a few batches rather than a draw call each: a browser's WebGL
  // pays for every draw call, and pays most on a software GPU.
#ifdef __EMSCRIPTEN__
  bool packSmallPictures = true;
#else
  bool packSmallPictures = false;
#endif
  int packedSheetSize = 2048;  // the shared texture's side, in pixels
  Color barColor{0, 0, 0, 1};
  // Behind everything, unless the scene file names its own "background".
  Color backgroundColor{0.12f, 0.13f, 0.16f, 1};

  // Drops parsed shapes, their pictures and rendered texts (after content
  // was reloaded).
  void clearCaches();

 private:
  friend std::vector<DrawnBox> measureFrame(int, int, std::string*);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Renders the current frame with a software renderer into a new RGBA surface
// (no window needed). The caller frees it with SDL_FreeSurface. Null on
// failure, with the reason in `error`.
SDL_Surface* renderToSurface(int width, int height, std::string* error = nullptr,
                             bool debugColliders = false);
// Renders the current frame and writes it as a PNG.
bool renderToPng(const std::string& path, int width = 540, int height = 960, std::string* error = nullptr);

}  // namespace pf
