// Small builders for the stand-in services' own screens (advert creatives, the banner strip,
// the consent notice): a real service draws these itself, above everything the game shows.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace sdk::overlay {

// A root canvas on the 1080 x 1920 reference that draws and takes pointers above the game.
engine::RectTransform* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A child rect stretched between two anchor corners of its parent, inset by `inset` units.
engine::RectTransform* Rect(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax, float inset = 0.0f);
engine::Image* Fill(engine::RectTransform* rect, engine::Color color, bool raycastTarget = true);
engine::Text* Label(engine::Scene& scene, const std::string& name, engine::Transform* parent, const std::string& text,
                    int fontSize, engine::Color color, bool bold = false);
// A filled button with a centred caption; the object carries `name` for scripts.
engine::Button* Button(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       const std::string& caption, engine::Color face, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax);

}  // namespace sdk::overlay
