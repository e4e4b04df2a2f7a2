// The look every popup shares, built from code: a dimmed backdrop that takes the pointer, a
// rounded panel that zooms in, a title, a message, buttons in the accent or a quiet face, and
// a close button. Each popup's own builder lays its content out with these pieces.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace lumo {
class ProgressBar;
}

namespace lumo::pathgrid {

class IconSet;
struct Typefaces;

class PopupKit {
 public:
  static constexpr float kPanelWidth = 900.0f;
  static constexpr int kTitleFont = 76;
  static constexpr int kBodyFont = 46;
  static constexpr int kButtonFont = 50;
  static constexpr float kButtonHeight = 150.0f;
  static const engine::Color kAccent;    // open items and the main button
  static const engine::Color kPanel;     // the panel's face
  static const engine::Color kQuiet;     // the second button's face
  static const engine::Color kSoftText;  // messages
  static const engine::Color kDarkText;  // labels on the accent

  // A popup of type P named `id` under `layer` (the popups' full-screen layer), its panel
  // `panelSize` canvas units, centred; the panel is the zoom's inner container.
  template <class P>
  static P* Create(engine::Scene& scene, engine::Transform* layer, const std::string& id, engine::Vector2 panelSize) {
    engine::GameObject* root = Root(scene, layer, id);
    // Built inactive, as the manager keeps it: its enable step belongs to its first showing.
    root->SetActive(false);
    auto* popup = root->AddComponent<P>();
    Configure(popup, Panel(scene, root, panelSize));
    Fit(root, popup);
    return popup;
  }

  static PopupManager::PopupInfo Info(const std::string& id, Popup* popup) { return {id, engine::Ref<Popup>(popup)}; }
  static engine::RectTransform* PanelOf(Popup* popup) { return popup->animContainer.get(); }

  // A label across the panel, `top` units below its top edge.
  static engine::Text* Label(engine::Scene& scene, engine::Transform* panel, const std::string& name,
                             const std::string& text, int size, engine::Color color, float top, float height);
  static engine::Text* Title(engine::Scene& scene, Popup* popup, const std::string& text, float top = 70.0f);
  static engine::Text* Body(engine::Scene& scene, Popup* popup, const std::string& text, float top, float height);

  // A button `width` wide centred at `centreX` (from the panel's centre), its bottom edge
  // `bottom` units above the panel's bottom edge.
  static engine::Button* MainButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                    const std::string& caption, float centreX, float bottom, float width);
  static engine::Button* QuietButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                     const std::string& caption, float centreX, float bottom, float width);
  // The round close button at the panel's top right; it cancels the popup.
  static engine::Button* CloseButton(engine::Scene& scene, Popup* popup);
  // An SVG icon of `icons`, `size` units, centred at `at` from its parent's centre.
  static engine::Image* Icon(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                             const IconSet& icons, const std::string& icon, engine::Color color, engine::Vector2 at,
                             engine::Vector2 size);
  // A rounded track with a fill that grows from its left end, `width` x `height`, centred at `at`.
  static ProgressBar* Bar(engine::Scene& scene, engine::Transform* parent, const std::string& name, engine::Vector2 at,
                          float width, float height, engine::Color fill);
  // Titles and big figures in the display face, bold labels in the bold text face, the rest
  // in the text face.
  static void UseFaces(Popup* popup, const Typefaces& faces);
  // The width a popup's centred title may take and stay clear of the close button.
  static float TitleRoom(float panelWidth);
  // A button that closes the popup with `action` for its owner's callback.
  static void ClosesWith(engine::Button* button, Popup* popup, const std::string& action);
  // A button that closes the popup as cancelled, after `then` (when given).
  static void Cancels(engine::Button* button, Popup* popup, std::function<void()> then = nullptr);

 private:
  static engine::GameObject* Root(engine::Scene& scene, engine::Transform* layer, const std::string& id);
  static engine::RectTransform* Panel(engine::Scene& scene, engine::GameObject* root, engine::Vector2 size);
  static void Configure(Popup* popup, engine::RectTransform* panel);
  static void Fit(engine::GameObject* root, Popup* popup);
  static engine::Button* FacedButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                     const std::string& caption, float centreX, float bottom, float width,
                                     engine::Color face, engine::Color text);
};

}  // namespace lumo::pathgrid
