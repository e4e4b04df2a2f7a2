// Text entry.
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Edits UTF-8 text while the field has focus. Update checks that the event system still has this
// object selected, gathers typed bytes into a copy and passes it to SetText, which stores the text
// and raises the change event. An edit ends through EndEdit, whether by return, lost selection or
// disabling. Counting, cutting and deleting go by code points, so bytes of the form 10xxxxxx stay
// with their lead byte.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The first `limit` code points of `s`.
std::string CutTo(const std::string& s, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // The cut falls at the start of the first code point past the limit: limit 2 on a one-byte, a
    // two-byte and a one-byte character keeps 3 bytes.
    if (!IsContinuation(static_cast<unsigned char>(s[i])) && count++ == limit) return s.substr(0, i);
  }
  return s;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::SetText(const std::string& text) {
  std::string cut = characterLimit > 0 ? CutTo(text, static_cast<size_t>(characterLimit)) : text;
  // Compared after cutting, so typing into a full field raises no event.
  if (cut == text_) return;
  text_ = std::move(cut);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
  focused_ = true;
  Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Selection is cleared only while it is still this object's; another object that has taken it
  // keeps it.
  if (EventSystem* events = EventSystem::Find(); events && events->currentSelectedGameObject() == gameObject()) {
    events->SetSelectedGameObject(nullptr);
  }
  EndEdit();
}

void InputField::OnPointerDown(PointerEventData&) {
  if (!interactable || !CanvasGroup::Combined(transform()).interactable) return;
  focused_ = true;
  Input::SetTextInputActive(true);
}

void InputField::EndEdit() {
  // Cleared before the event, so a handler that calls DeactivateInputField returns at once and
  // does not end the edit twice.
  focused_ = false;
  Input::SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::Update() {
  Refresh();
  if (!focused_) return;
  EventSystem* events = EventSystem::Find();
  if (!events || events->currentSelectedGameObject() != gameObject()) {
    EndEdit();  // another object took the press
    return;
  }
  std::string next = text_;
  for (char c : Input::inputString()) {
    // The cast matters: where char is signed, bytes of multi-byte characters are negative and
    // would be dropped as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // control characters
    next += c;
  }
  if (Input::GetKeyDown(Key::Backspace)) PopCodePoint(next);
  if (characterLimit > 0 && CodePoints(next) > static_cast<size_t>(characterLimit)) {
    next = CutTo(next, static_cast<size_t>(characterLimit));
  }
  SetText(next);
  // Comes after SetText so that onEndEdit gets the characters typed in this frame too.
  if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
}

void InputField::Refresh() {
  if (Text* label = textComponent.get()) {
    label->richText = false;
    label->text = text_;
  }
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
