// Small builders the screen builders share: UI objects, labels in the menu faces, rounded
// panels, SVG icons and buttons, all in the menu style.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "scene/MenuStyle.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace lumo::pathgrid {

class MenuKit {
 public:
  // The menus' screen transitions: a short ease-out fade or swipe, both ways.
  static void Transitions(lumo::Screen& screen, lumo::Screen::TransitionInfo::Type type);
  enum class Face { Display, Text, TextBold };

  static engine::RectTransform* Ui(engine::Scene& scene, const std::string& name, engine::Transform* parent);
  // Fills the parent between the anchors, inset by the offsets.
  static void Stretch(engine::RectTransform* r, engine::Vector2 anchorMin = {0, 0}, engine::Vector2 anchorMax = {1, 1},
                      engine::Vector2 offsetMin = {0, 0}, engine::Vector2 offsetMax = {0, 0});
  // A rectangle of `size` whose centre sits at `anchor` of the parent, moved by `offset`.
  static void Place(engine::RectTransform* r, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
  static engine::Text* Label(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             const std::string& text, int size, engine::Color color, Face face, const MenuStyle& style,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A rounded, sliced panel filling its rectangle.
  static engine::Image* Panel(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                              engine::Color color);
  // An SVG icon of the style's set, drawn at the size it is shown.
  static engine::Image* Icon(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             const std::string& icon, engine::Color color, const MenuStyle& style);
  // A panel that is a button (its object carries `name`, the name scripts tap).
  static engine::Button* PanelButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                     engine::Color color);
  // A round-cornered button with an icon and, when `caption` is not empty, a caption under
  // it; dimmed as a whole while it cannot be pressed.
  static engine::Button* IconButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    const std::string& icon, const std::string& caption, engine::Color face,
                                    engine::Color ink, const MenuStyle& style);
};

}  // namespace lumo::pathgrid
