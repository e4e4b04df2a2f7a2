// Grows a popup to use the room a wide or tall window gives it.
#include "screens/PopupScaler.h"

#include <algorithm>

float PopupScaler::ScaleFor(engine::Vector2 screenSize, engine::Vector2 panelSize, float fill, float maxScale) {
  if (panelSize.x <= 0.0f || panelSize.y <= 0.0f) return 1.0f;
  return std::min({maxScale, fill * screenSize.x / panelSize.x, fill * screenSize.y / panelSize.y});
}

void PopupScaler::OnEnable() { Fit(); }

// Only when the window changed size: the scale is set once per size, not every frame.
void PopupScaler::Update() { Fit(); }

void PopupScaler::Fit() {
  auto* self = dynamic_cast<engine::RectTransform*>(transform());
  if (!self || !panel) return;
  const engine::Vector2 screen = self->rect().size();
  if (screen == fittedFor_) return;
  fittedFor_ = screen;
  const float s = ScaleFor(screen, panel->sizeDelta(), fill, maxScale);
  self->SetLocalScale({s, s, 1.0f});
}
