// The shipped board colours and sound list, and what a broken file does.
#include <gtest/gtest.h>

#include <cmath>

#include "art/GameSounds.h"
#include "art/SoundList.h"
#include "engine/platform/FileStorage.h"
#include "scene/BoardStyle.h"
#include "scene/GameContent.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Feeds the parsers for the board style, the sound list and the next button's label with the
// shipped files and with broken text. Each parser returns a usable value and adds messages to a
// problems list, so the tests check both what was kept and what was reported. The colour helpers
// turn palette entries into luminance and Lab values for the contrast and distance checks. Shipped
// reads from the source tree; an unreadable file fails the test and yields an empty string, so the
// parser still runs.
std::string Shipped(const char* file) {
  auto text = engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/" + file);
  EXPECT_TRUE(text) << file;
  return text.value_or("");
}

struct Lab {
  float l, a, b;
};
// Undoes the sRGB transfer curve for a channel from 0 to 1, with a straight segment near black.
// For example, 0.5 becomes about 0.214.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so black gives 0 and white gives 1.
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
// Goes from linear RGB through XYZ to Lab. Dividing x and z by the white point makes white come
// out as about 1 on all three axes, hence l near 100 with a and b near 0.
Lab ToLab(engine::Color c) {
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight branch replaces the cube root near zero. At t = 0 it gives 16/116, which makes l
  // exactly 116 * 16/116 - 16 = 0.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(ContentConfig, ShippedPaletteHasSixteenColoursPlayersCanTellApart) {
  std::vector<std::string> problems;
  const BoardStyle style = BoardStyle::Parse(Shipped(BoardStyle::kFile), &problems);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(style.lineColors.size(), 16u);
  for (size_t i = 0; i < style.lineColors.size(); ++i) {
    // Against the cell background every line stands out (a contrast ratio of at least 3)...
    const float contrast = (Luminance(style.lineColors[i]) + 0.05f) / (Luminance(style.cellBackground) + 0.05f);
    EXPECT_GE(contrast, 3.0f) << "colour " << i;
    // ...and any two lines differ clearly (CIE76 distance; about 2 is barely noticeable).
    for (size_t j = i + 1; j < style.lineColors.size(); ++j) {
      const Lab p = ToLab(style.lineColors[i]), q = ToLab(style.lineColors[j]);
      EXPECT_GE(std::hypot(p.l - q.l, p.a - q.a, p.b - q.b), 20.0f) << "colours " << i << " and " << j;
    }
  }
  EXPECT_GT(style.placedAlpha, 0.05f);
  EXPECT_LT(style.placedAlpha, 0.6f);  // a tint, not a cover: the pieces stay visible on it
}

TEST(ContentConfig, BrokenBoardStyleKeepsDefaultsAndSaysWhy) {
  std::vector<std::string> problems;
  BoardStyle style = BoardStyle::Parse("{ not json", &problems);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(style.lineColors.size(), 1u);

  problems.clear();
  // One bad value must not cost the good ones: "red" is dropped, the out-of-place border keeps its
  // default, and placedAlpha is still taken. Entries are counted from 0, so "red" is entry 1.
  style = BoardStyle::Parse(R"({"lineColors": ["#FF0000", "red"], "border": 7, "placedAlpha": 0.5})", &problems);
  ASSERT_EQ(style.lineColors.size(), 1u);
  EXPECT_EQ(style.lineColors[0], engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(style.placedAlpha, 0.5f);
  EXPECT_EQ(style.border, BoardStyle().border);
  bool namesEntry = false, namesBorder = false;
  for (const auto& p : problems) {
    namesEntry |= p.find("entry 1") != std::string::npos;
    namesBorder |= p.find("\"border\"") != std::string::npos;
  }
  EXPECT_TRUE(namesEntry);
  EXPECT_TRUE(namesBorder);
}

TEST(ContentConfig, ShippedSoundListHasTheGamesSounds) {
  std::vector<std::string> problems;
  const auto sounds = SoundList::Parse(Shipped(SoundList::kFile), &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  auto find = [&](const std::string& id) -> const SoundListEntry* {
    for (const auto& s : sounds)
      if (s.id == id) return &s;
    return nullptr;
  };
  for (const char* id : {"tile-placed", "level-completed", "crowd-cheer", "gift-awarded"}) {
    const SoundListEntry* s = find(id);
    // Fatal on purpose, since the checks below dereference s.
    ASSERT_NE(s, nullptr) << id;
    EXPECT_FALSE(s->music) << id;
    EXPECT_FALSE(s->playAndLoopOnStart) << id;
  }
  int music = 0;
  for (const auto& s : sounds) {
    EXPECT_TRUE(GameSounds::Knows(s.synth)) << s.id;
    if (s.music && s.playAndLoopOnStart) ++music;
  }
  // Exactly one entry may be music that starts by itself.
  EXPECT_EQ(music, 1);
}

TEST(ContentConfig, SoundListLeavesOutEntriesItCannotPlay) {
  std::vector<std::string> problems;
  // The second entry has no id and the third names an unknown synth, so each adds one problem and
  // only "a" is left. It gives no volume and gets 1.
  const auto sounds = SoundList::Parse(R"([{"id": "a", "synth": "soft-click", "type": "SoundEffect"},
                                           {"synth": "soft-click"},
                                           {"id": "b", "synth": "kazoo", "type": "Music"}])",
                                       &problems);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, "a");
  EXPECT_FLOAT_EQ(sounds[0].clipVolume, 1.0f);
  EXPECT_EQ(problems.size(), 2u);
  problems.clear();
  // Valid JSON, but an object where a list is expected: no sounds and a single problem.
  EXPECT_TRUE(SoundList::Parse(R"({"id": "a"})", &problems).empty());
  EXPECT_EQ(problems.size(), 1u);
}

// The next button's label decides whether it offers a bonus level: a broken file must leave
// the plain label (a button that advances), never an empty or made-up one.
TEST(ContentConfig, NextButtonLabelFallsBackToThePlainLabel) {
  // An empty label, a number, a missing key and unparsable text each give the fallback and exactly
  // one problem.
  const struct {
    const char* json;
    const char* label;
    size_t problems;
  } cases[] = {
      {R"({"nextButtonLabel": "BONUS LEVEL"})", "BONUS LEVEL", 0},
      {R"({"nextButtonLabel": ""})", GameManager::kNextLevelLabel, 1},
      {R"({"nextButtonLabel": 7})", GameManager::kNextLevelLabel, 1},
      {R"({})", GameManager::kNextLevelLabel, 1},
      {"{ not json", GameManager::kNextLevelLabel, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(GameContent::ParseNextButtonLabel(c.json, &problems), c.label) << c.json;
    EXPECT_EQ(problems.size(), c.problems) << c.json;
  }
  EXPECT_NE(GameContent::ParseNextButtonLabel(Shipped(GameContent::kLevelCompleteFile), nullptr),
            GameManager::kNextLevelLabel)
      << "the shipped game offers bonus levels";
}

}  // namespace
}  // namespace lumo::test
