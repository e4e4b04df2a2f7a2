// A one-line text entry: takes focus when pressed, then typed text (Input::inputString), the
// backspace key and the return key (which ends the edit). The text never grows past
// characterLimit characters (0 = no limit); pasted or set text is cut to it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Behaviour, public IPointerDownHandler {
 public:
  // Shows the text (rich text is switched off on it, so typed tags stay literal).
  Ref<Text> textComponent;
  // Shown while the text is empty.
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  bool interactable = true;
  Event<const std::string&> onValueChanged;
  // When the edit ends: return pressed or focus lost.
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the limit; onValueChanged when it changed.
  void SetText(const std::string& text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  void EndEdit();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
