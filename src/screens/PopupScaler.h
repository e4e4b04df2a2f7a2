// Grows a popup to use the room a wide or tall window gives it: the panel fills up to a share
// of the screen's width and height, never past a largest scale, never below its own size
// unless the screen is too small for it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

class PopupScaler : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> panel;  // the popup's inner panel
  float fill = 0.9f;                         // share of the screen the panel may take
  float maxScale = 1.6f;

  // The scale for a panel of `panelSize` on a screen of `screenSize` (both in canvas units).
  static float ScaleFor(engine::Vector2 screenSize, engine::Vector2 panelSize, float fill, float maxScale);

  void OnEnable() override;
  void Update() override;

 private:
  void Fit();
  engine::Vector2 fittedFor_{-1.0f, -1.0f};
};
