// A clickable UI element: onClick runs on a click (down and up on the button, no drag in
// between) while it is interactable. Its target graphic is tinted while pressed, and dimmed
// when not interactable (its own flag, or a canvas group above that is not interactable).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  // Tinted graphic; the Image on the same object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own flag and every canvas group above.
  bool IsInteractable() const;
  // Held down with the pointer over it.
  bool isPressed() const { return pressed_ && inside_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyTint();
  bool pressed_ = false;
  bool inside_ = false;
  int pressPointer_ = 0;
};

}  // namespace engine
