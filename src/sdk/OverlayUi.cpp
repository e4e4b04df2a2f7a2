// Overlay builders: canvases, rects, fills, labels and buttons for the stand-ins' own screens.
#include "sdk/OverlayUi.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::overlay {

namespace {
// Builds screens in layers: Canvas makes the root, Rect places a child by its anchors, and Column,
// Label and Button start from Rect, with Button adding a Fill and a Label. The builders return the
// component they made, so a caller can adjust it afterwards. The back key is separate: HoldBackKey
// stores a frame number that BackKeyHeld compares with the current frame.
constexpr int kTitleFrom = 60;  // bold captions this large are titles
constexpr float kReferenceWidth = 1080.0f;
int64_t backKeyHeldAt = -1;  // the frame a service's screen last held the back key
}  // namespace

// A hold lapses by itself, so a screen must renew it every frame it is up; nothing has to release
// it.
void HoldBackKey() { backKeyHeldAt = engine::Time::frameCount(); }

bool BackKeyHeld() {
  // This frame or the last: whichever of the game and the service updates first.
  const int64_t age = engine::Time::frameCount() - backKeyHeldAt;
  // Held at frame 100, the key counts as held in frames 100 and 101 but not in 102. Without the
  // first test the initial -1 would give age 1 at frame 0 and report a hold nobody made.
  return backKeyHeldAt >= 0 && age >= 0 && age <= 1;
}

engine::RectTransform* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  canvas->FitToScreen();
  return go->GetComponent<engine::RectTransform>();
}

engine::RectTransform* Rect(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax, float inset) {
  auto* r = scene.CreateGameObject<engine::RectTransform>(name, parent)->GetComponent<engine::RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  // The lower corner moves inwards by a positive offset and the upper one by a negative offset: an
  // inset of 10 in a stretched 200-unit parent leaves 180.
  r->SetOffsetMin({inset, inset});
  r->SetOffsetMax({-inset, -inset});
  return r;
}

engine::RectTransform* Column(engine::Scene& scene, engine::Transform* parent) {
  // Both horizontal anchors sit at the centre, so the width comes from the offsets alone, -540 to
  // 540, while the vertical anchors stretch with the parent.
  engine::RectTransform* column = Rect(scene, "Column", parent, {0.5f, 0.0f}, {0.5f, 1.0f});
  column->SetOffsetMin({-kReferenceWidth / 2, 0});
  column->SetOffsetMax({kReferenceWidth / 2, 0});
  return column;
}

engine::Image* Fill(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

engine::Text* Label(engine::Scene& scene, const std::string& name, engine::Transform* parent, const std::string& text,
                    int fontSize, engine::Color color, bool bold, const Style& style) {
  engine::RectTransform* r = Rect(scene, name, parent, {0, 0}, {1, 1});
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  // Large bold captions take the title face; the faces carry their own weight.
  const std::shared_ptr<engine::Font>& face =
      bold ? (fontSize >= kTitleFrom ? style.titleFont : style.boldFont) : style.textFont;
  // A bold caption of size 60 asks for the title face, one of 48 for the bold face, and plain text
  // of any size for the text face. When that face is null, the default font stays and the bold
  // flag still applies.
  if (face) {
    label->font = face;
    label->bold = false;
  }
  label->alignment = engine::TextAnchor::MiddleCenter;
  // The caption must not take the pointer in place of the button image beneath it.
  label->raycastTarget = false;
  return label;
}

engine::Button* Button(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       const std::string& caption, engine::Color face, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax, const Style& style, engine::Color captionColor) {
  engine::RectTransform* r = Rect(scene, name, parent, anchorMin, anchorMax);
  engine::Image* image = Fill(r, face);
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // At 48 the caption is below the title size and uses the bold face. Callers that want another
  // look change this child after the button is built.
  Label(scene, "Label", r, caption, 48, captionColor, true, style);
  return button;
}

}  // namespace sdk::overlay
