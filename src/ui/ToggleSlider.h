// A sliding on/off switch: tap or drag its handle; colour and labels follow the handle.
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

// Holds the state of an on/off switch, the scene objects that display it and the settings of its
// slide. Pointer handlers and SetToggle change the state, while Update repaints as long as the
// handle is in motion.
class ToggleSlider : public UIElementBehaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  bool defaultIsOn = true;
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> handleSlideArea;
  // Zero or less makes the handle jump to its end at once, even when animation is asked for.
  float handleAnimSpeed = 0.0f;  // seconds of the handle's slide
  bool handleFollowsMouse = false;
  engine::Ref<engine::Graphic> handleColorGraphic;
  engine::Color handleOnColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color handleOffColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Text> onText;
  engine::Ref<engine::Text> offText;
  // Looked up in Start and used to convert pointer positions into the slide area's space.
  engine::Ref<engine::Camera> canvasCamera;
  // Set from press to release; either this or the next flag makes Update repaint.
  bool isHandleMoving = false;
  bool isHandleAnimating = false;
  bool IsOn = false;
  // Set it before Start to hear the default value too.
  std::function<void(bool)> OnValueChanged;

  void Start() override;
  void Update() override;

  void SetToggle(bool on, bool animate);
  void Toggle();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  void UpdateHandlePosition(engine::Vector2 screenPosition, bool dragEnded);
  void SetUI(float t);
  float SlideWidth() const;
};

}  // namespace lumo
