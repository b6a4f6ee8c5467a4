#pragma once
// The UI toolkit: canvases in layout units, images with sprites, texts and
// buttons bound to component methods ("GameManager.LevelUIRety").
//
// A Canvas is a root object; its children are laid out in canvas units
// (1080 x 1920 for the portrait phone screen, origin at the centre, y up)
// through their ordinary transforms. Each element's size is its UIRect.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Canvas : public Component {
 public:
  Vec2 referenceSize{1080, 1920};
  int sortOrder = 0;  // higher draws on top
  static void describe(Describe<Canvas>& d);
};

// The size of a UI element in canvas units, centred on its position.
class UIRect : public Component {
 public:
  Vec2 size{100, 100};
  static void describe(Describe<UIRect>& d);
  // The element's centre and size in canvas units, with parent scales applied.
  static bool canvasRect(const GameObject* o, Vec2& centre, Vec2& size);
};

class Image : public Component {
 public:
  SpriteName sprite;
  Color color;
  bool blocksTaps = false;  // panels that keep taps from reaching what lies below
  bool preserveAspect = false;

  const std::string& spriteName() const { return sprite.name; }
  void setSprite(const std::string& name);
  // Resizes the element to the sprite's own size.
  void setNativeSize();
  static void describe(Describe<Image>& d);
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;
  Color color;
  std::string align = "center";  // "left", "center" or "right"
  bool bold = false;
  // A line of this colour around every letter, `outlineWidth` canvas units
  // thick: a title that stays legible over a white cloud.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;

  void setText(const std::string& t);
  static void describe(Describe<Text>& d);
};

// One call a button makes when pressed: a method of a component on a target.
struct Binding {
  ObjRef target;
  std::string component, method;
};

class Button : public Component {
 public:
  std::vector<Binding> onClick;
  bool interactable = true;
  // A pressed button dips and springs back, so a finger sees it took the tap.
  bool animatePress = true;
  // Set by a component that drives the button's scale itself (a pulse); it
  // multiplies in pressScale() instead of the button doing it.
  bool scaleDrivenElsewhere = false;

  // Runs the bindings; the pressed button becomes the selected object.
  void press();
  // The size the press gives the button now, 1 at rest.
  float pressScale() const;
  bool onTap() override;
  void update() override;
  static void describe(Describe<Button>& d);

  static constexpr float kPressTime = 0.26f;

 private:
  double pressedAt_ = -1;
  Vec2 rest_{1, 1};
  bool dipping_ = false;
};

// What the UI's event system reports as currently selected.
class EventSystem {
 public:
  static GameObject* selected() { return selected_.get(); }
  static void setSelected(GameObject* o) { selected_ = ObjRef(o); }

 private:
  static ObjRef selected_;
};

template <>
struct FieldCodec<std::vector<Binding>> {
  static void set(std::vector<Binding>& v, const Json& j, LoadContext& c, const std::string& f);
};

// Sprite sizes (the "size" of a sprite resource).
Vec2 spriteSize(const std::string& sprite);

// The topmost button (or tap-blocking panel) at a point in canvas units.
// Returns nullptr when the point reaches the world below.
GameObject* uiHitTest(Vec2 canvasPoint, bool& blocked);

}  // namespace pf
