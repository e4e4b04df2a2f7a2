// Keys are "down" for exactly one frame after the back end reported them; typed text reaches
// the focused input field, which keeps to its character limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace lumo::test {
using namespace engine;
namespace {

using InputTest = UiTestScene;

// Events are queued, a frame is stepped, and only then is the result read. The first test takes
// one key through press, hold and release; the fixture after it builds an input field with a label
// and a hint on an overlay canvas and collects its change and end-edit events in two lists. Focus
// comes from a pointer press on the field and text from Type(), so a press has to come before any
// typing that should count.
TEST_F(InputTest, KeyDownLastsOneFrame) {
  Input::QueueKey(Key::Back, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_TRUE(Input::GetKey(Key::Back));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
  EXPECT_TRUE(Input::GetKey(Key::Back));
  Input::QueueKey(Key::Back, false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Back));
  EXPECT_FALSE(Input::GetKey(Key::Back));

  // Pressed and released between two frames: still seen as pressed once.
  Input::QueueKey(Key::Back, true);
  Input::QueueKey(Key::Back, false);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_FALSE(Input::GetKey(Key::Back));

  Input::QueueKey(Key::Back, true);
  Input::Reset();  // a fresh engine forgets what was queued
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
}

class InputFieldTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    Canvas* canvas = OverlayCanvas();
    RectTransform* rt = Rect("name", canvas->transform(), {400, 100});  // centred at (540, 960)
    rt->gameObject()->AddComponent<Image>();
    field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* labelRt = Rect("label", rt, {400, 100});
    label = labelRt->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    RectTransform* hintRt = Rect("hint", rt, {400, 100});
    hint = hintRt->gameObject()->AddComponent<Text>();
    field->placeholder = hint;
    field->characterLimit = 5;
    // The listeners write through `this`, so they may only fire while the fixture is alive.
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    Step();
  }
  void Type(const std::string& text) {
    Input::QueueText(text);
    Step();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());

  Pointer(0, Input::PointerPhase::Down, {540, 960});
  Pointer(0, Input::PointerPhase::Up, {540, 960});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  // The control character \x01 is dropped, and a change event comes once for the frame's text, not
  // once per character.
  Type("ab\x01");
  // After "ab" there is room for three more characters, so c, d and é go in and f and g are
  // dropped. The result is five characters but six bytes.
  Type("cdéfg");  // é is two bytes, one character
  EXPECT_EQ(field->text(), "abcdé");
  EXPECT_EQ(label->text, "abcdé");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abcdé"}));

  // Removes the whole é, both of its bytes, and not just the last byte.
  Input::QueueKey(Key::Backspace, true);
  Step();
  EXPECT_EQ(field->text(), "abcd");
  Input::QueueKey(Key::Return, true);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"abcd"}));

  // The limit also holds for text set from code: the first five characters stay.
  field->SetText("<color=#FF0000>long</color>");
  EXPECT_EQ(field->text(), "<colo");
  Step();
  EXPECT_FALSE(label->richText);  // typed markup is shown as typed
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  Pointer(0, Input::PointerPhase::Down, {540, 960});
  Pointer(0, Input::PointerPhase::Up, {540, 960});
  Type("hi");
  // The field is 400 by 100 around (540, 960), so it spans 340 to 740 across, and this press lands
  // well outside.
  Pointer(0, Input::PointerPhase::Down, {100, 100});
  Pointer(0, Input::PointerPhase::Up, {100, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
  Type("more");
  EXPECT_EQ(field->text(), "hi");
}

}  // namespace
}  // namespace lumo::test
