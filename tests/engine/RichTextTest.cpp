// Rich-text colour tags into runs (malformed tags stay plain text) and labels broken into
// wrapped lines of runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace lumo::test {
using namespace engine;
namespace {

// Checks the two steps of coloured text: RichText::Parse turns tags into runs, and Text::Lines
// breaks a label into lines, each a list of such runs. A run holds its text, a colour and a flag
// that tells whether a tag set the colour. The parse cases compare whole lists of runs, while the
// label test joins the runs of each line and looks at the flags separately.
const Color kRed(1, 0, 0, 1);
// The alpha matches the 80 at the end of the tag's hex digits, which is 128 out of 255.
const Color kHalfGreen(0, 1, 0, 128.0f / 255.0f);

TEST(RichTextTest, TagsBecomeColouredRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // In the nested case the inner closing tag goes back to the outer colour, so c is red again. An
  // empty text gives no runs, not one empty run.
  const Case cases[] = {
      {"plain", {{"plain", {}, false}}},
      {"You're better than <color=#FF0000>12.50%</color> of players!",
       {{"You're better than ", {}, false}, {"12.50%", kRed, true}, {" of players!", {}, false}}},
      {"<color=#00ff0080>half</color>", {{"half", kHalfGreen, true}}},
      {"<color=#ff0000>a<color=#00FF0080>b</color>c</color>",
       {{"a", kRed, true}, {"b", kHalfGreen, true}, {"c", kRed, true}}},
      // Malformed: kept as the characters they are.
      {"<color=#12>x</color>", {{"<color=#12>x</color>", {}, false}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", {}, false}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", {}, false}}},
      {"a</color>b", {{"a</color>b", {}, false}}},
      {"<color=#FF0000>never closed", {{"<color=#FF0000>never closed", {}, false}}},
      {"<color=#FF0000", {{"<color=#FF0000", {}, false}}},
      {"<b>bold</b>", {{"<b>bold</b>", {}, false}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text), c.runs);
  }
  EXPECT_EQ(RichText::StripTags("a<color=#FF0000>b</color>c"), "abc");
}

using TextLinesTest = UiTestScene;

// Joins the runs of each line in order and drops their colours, so that wrapping can be compared
// as plain strings.
std::vector<std::string> LineTexts(const std::vector<std::vector<TextRun>>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string s;
    for (const TextRun& r : line) s += r.text;
    out.push_back(s);
  }
  return out;
}

TEST_F(TextLinesTest, WrapsAtWordsKeepingColoursAndLineBreaks) {
  RectTransform* rt = Rect("label", nullptr, {0, 50});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->fontSize = 10;  // 5.5 units a character with the estimating measurer
  label->text = "one two <color=#FF0000>three</color> four\nfive";
  // 60 units hold 10 characters: "one two" (7) fits, "one two three" (13) does not.
  auto lines = label->Lines(60);
  // The tag's own characters take no width: "three four" is 10 * 5.5 = 55 units and fits into 60.
  EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"one two", "three four", "five"}));
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_TRUE(lines[1][0].colored);
  EXPECT_EQ(lines[1][0].text, "three");
  EXPECT_FALSE(lines[1][1].colored);

  label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Overflow ignores the width given and breaks only at the line break in the text.
  EXPECT_EQ(LineTexts(label->Lines(60)), (std::vector<std::string>{"one two three four", "five"}));
  // The widest line counts, and "one two three four" has 18 characters.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 18 * 5.5f);

  label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  label->text = "unbreakable";
  EXPECT_EQ(LineTexts(label->Lines(20)), (std::vector<std::string>{"unbreakable"}));  // a long word keeps its line
  // With rich text off, even a well-formed tag is shown as typed.
  label->richText = false;
  label->text = "<color=#FF0000>x</color>";
  EXPECT_EQ(label->displayedText(), "<color=#FF0000>x</color>");
}

}  // namespace
}  // namespace lumo::test
