// Small builders for the stand-in services' own screens (advert creatives, the banner strip,
// the consent notice): a real service draws these itself, above everything the game shows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Font;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace sdk::overlay {

// The look the game lends the stand-ins' screens so that they sit well beside its own: the
// faces (null: the engine's default) and the colours.
struct Style {
  std::shared_ptr<engine::Font> titleFont;  // large bold captions
  std::shared_ptr<engine::Font> textFont;
  std::shared_ptr<engine::Font> boldFont;  // buttons and small bold captions
  engine::Color backdrop{0.02f, 0.03f, 0.05f, 1.0f};
  engine::Color dim{0.0f, 0.0f, 0.0f, 0.72f};  // over the game, behind a notice
  engine::Color panel{0.12f, 0.14f, 0.19f, 1.0f};
  engine::Color panelRaised{0.28f, 0.3f, 0.36f, 1.0f};
  engine::Color accent{0.0f, 0.62f, 0.78f, 1.0f};
  engine::Color onAccent{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color text{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color textDim{0.75f, 0.78f, 0.84f, 1.0f};
  engine::Color badge{1.0f, 0.82f, 0.2f, 1.0f};
};

// The back key belongs to the services' own full-screen screens while one is up and in the
// frame one closes on it: the game's own back handling asks here first, so that one press
// never both closes an advert and leaves the screen below it.
void HoldBackKey();
bool BackKeyHeld();

// A root canvas on the 1080 x 1920 reference that draws and takes pointers above the game.
engine::RectTransform* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A child rect stretched between two anchor corners of its parent, inset by `inset` units.
engine::RectTransform* Rect(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax, float inset = 0.0f);
// A child as wide as the reference (1080 units), centred, full height: what a wide window
// adds stays empty at the sides.
engine::RectTransform* Column(engine::Scene& scene, engine::Transform* parent);
engine::Image* Fill(engine::RectTransform* rect, engine::Color color, bool raycastTarget = true);
engine::Text* Label(engine::Scene& scene, const std::string& name, engine::Transform* parent, const std::string& text,
                    int fontSize, engine::Color color, bool bold = false, const Style& style = {});
// A filled button with a centred caption; the object carries `name` for scripts.
engine::Button* Button(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       const std::string& caption, engine::Color face, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax, const Style& style = {}, engine::Color captionColor = {1, 1, 1, 1});

}  // namespace sdk::overlay
