#pragma once
// The cast's contact sheet: every character rig in every one of its clips,
// and burnt (the "black" skin) with its hit mark, side by side in one picture.
// The sheep family's sheet draws its prefabs: each character in each clip
// (named with its track), then with each of its two death marks shown.
#include <optional>
#include <string>
#include <vector>

namespace pf {
class Content;
class Engine;
class GameObject;
}  // namespace pf

namespace pf::app {

struct GalleryOptions {
  std::string out;
  std::string contentDir;
  std::string pack = "heroes";
  std::string strips;  // a rig name: frame strips of each of its clips instead
  int width = 1080, height = 1920;
};

// Writes the sheet as a PNG. Returns the process exit code (0, or 2 with a
// message on standard error).
int runGallery(const GalleryOptions& opt);

// An axis-aligned area in world units.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

// What the drawn shapes of an object and its active children cover now, in
// world units: rig slots in the current pose and sprites. Empty when nothing
// of it is drawn.
std::optional<Box> drawnBounds(const GameObject& o);

// One picture of the sheep sheet: the character it shows and how.
struct SheetCell {
  std::string character;  // the prefab's object name
  std::string clip;
  std::string mark;       // the death mark shown ("" for none)
  Box cell;               // the cell's area, labels included
  Box figure;             // what its character covers in it
};

// Builds the sheep family's sheet into the engine (the content's "sheep"
// prefabs, posed) and returns its cells. Errors go to `error`.
std::vector<SheetCell> buildSheepSheet(Engine& e, std::string& error);
// The hero-pair cast's sheet: each character rig in each clip, then burnt
// (`mark` "black"), laid out the same way.
std::vector<SheetCell> buildHeroSheet(Engine& e, std::string& error);

}  // namespace pf::app
