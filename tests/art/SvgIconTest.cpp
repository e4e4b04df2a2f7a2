// The shipped SVG icons, drawn at the sizes they are shown at, and what a broken icon does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "art/IconSet.h"
#include "art/SvgIcon.h"
#include "art/SvgImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Screen.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Share of the picture's pixels that are at least half covered, and whether every covered
// pixel is white (icons are white and tinted where they are shown).
struct Coverage {
  float share = 0;
  bool white = true;
};
Coverage Measure(const SvgIcon::Pixels& p) {
  Coverage c;
  int covered = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    if (p.rgba[i + 3] < 128) continue;
    ++covered;
    if (p.rgba[i] < 240 || p.rgba[i + 1] < 240 || p.rgba[i + 2] < 240) c.white = false;
  }
  c.share = static_cast<float>(covered) / static_cast<float>(p.width * p.height);
  return c;
}

const IconSet& Shipped() {
  static const IconSet set = IconSet::Load(PATHGRID_SOURCE_DIR);
  return set;
}

TEST(SvgIcon, EveryIconTheMenusUseIsShippedAndDrawsAtTheSizeAsked) {
  // Icons with a dark outline (the hand, drawn over bright tiles) are not all white.
  struct Case {
    const char* name;
    bool white;
  };
  const Case cases[] = {{"star", true},  {"lock", true},   {"play", true}, {"check", true}, {"hand", false},
                        {"crown", true}, {"gear", true},   {"home", true}, {"back", true},  {"next", true},
                        {"undo", true},  {"reset", true},  {"hint", true}, {"skip", true},  {"grid", true},
                        {"close", true}, {"trophy", true}, {"sofa", true}};
  for (const Case& c : cases) {
    auto icon = Shipped().Get(c.name);
    ASSERT_TRUE(icon) << c.name;
    const auto text =
        engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/content/icons/" + c.name + ".svg");
    ASSERT_TRUE(text);
    for (int size : {16, 48, 160, 512}) {
      const auto pixels = SvgIcon::Rasterise(*text, size, size);
      ASSERT_TRUE(pixels) << c.name << " at " << size;
      // Drawn at the size itself, not scaled from another: crisp at every window size.
      EXPECT_EQ(pixels->width, size) << c.name;
      EXPECT_EQ(pixels->height, size) << c.name;
      const Coverage cover = Measure(*pixels);
      EXPECT_GT(cover.share, 0.08f) << c.name << " at " << size << " is almost empty";
      EXPECT_LT(cover.share, 0.9f) << c.name << " at " << size << " is a plain square";
      if (c.white) EXPECT_TRUE(cover.white) << c.name;
    }
  }
}

TEST(SvgIcon, SizeStepsNeverDrawSmallerThanAskedNorMuchLarger) {
  for (int pixels = 1; pixels <= 1024; ++pixels) {
    const int step = SvgIcon::SizeStep(pixels);
    ASSERT_GE(step, std::max(pixels, 8)) << pixels;
    ASSERT_LE(step, std::max(pixels, 8) * 9 / 8) << pixels;
  }
  EXPECT_EQ(SvgIcon::SizeStep(5000), 1024);  // a huge request draws at the largest size
}

TEST(SvgIcon, BrokenOrMissingIconsAreLeftOutWithOneWarning) {
  engine::testing::TempFolder folder;
  const std::string icons = folder / "content/icons";
  std::filesystem::create_directories(icons);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(icons + "/good.svg",
                                                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2 2\">"
                                                "<rect width=\"1\" height=\"1\" fill=\"#fff\"/></svg>"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(icons + "/text.svg", "this is no picture"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(icons + "/notes.txt", "<svg/> not an icon file"));
  engine::testing::LogCapture log;
  const IconSet set = IconSet::Load(folder.path());
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(set.Get("good"));
  EXPECT_EQ(log.Count("[SvgIcon]"), 1);
  EXPECT_TRUE(log.Has("text.svg holds no SVG picture"));
  // A name asked for again and again warns once.
  EXPECT_FALSE(set.Get("missing"));
  EXPECT_FALSE(set.Get("missing"));
  EXPECT_EQ(log.Count("[IconSet] There is no icon named missing"), 1);
  // A content folder without icons gives an empty set and a warning, not a crash.
  engine::testing::TempFolder empty;
  EXPECT_EQ(IconSet::Load(empty.path()).size(), 0u);
  EXPECT_TRUE(log.Has("[IconSet]"));
}

class SvgImageTest : public engine::testing::SceneTest {
 protected:
  // A 1080 x 1920 reference canvas with a 100 x 100 icon in it.
  SvgImage* MakeIcon() {
    engine::GameObject* root = scene().CreateGameObject<engine::RectTransform>("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    root->GetComponent<engine::Canvas>()->FitToScreen();
    engine::GameObject* go = scene().CreateGameObject<engine::RectTransform>("star", root->transform());
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    image = go->AddComponent<engine::Image>();
    auto* svg = go->AddComponent<SvgImage>();
    svg->SetIcon(Shipped().Get("star"));
    return svg;
  }
  engine::Image* image = nullptr;
};

TEST_F(SvgImageTest, IconIsDrawnAgainWhenTheWindowShowsItLargerOrMuchSmaller) {
  engine::Screen::SetSize(540, 960);
  SvgImage* svg = MakeIcon();
  Step();
  // 100 reference units are 50 window pixels at half the reference size.
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(50));
  const auto small = image->sprite;

  engine::Screen::SetSize(2160, 3840);  // a larger window: drawn again, sharp
  Step();
  Step();
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(200));
  EXPECT_EQ(image->sprite->texture()->width(), SvgIcon::SizeStep(200));

  engine::Screen::SetSize(1620, 2880);  // a little smaller: the larger copy does
  Step();
  Step();
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(200));

  engine::Screen::SetSize(540, 960);  // far smaller: drawn again, and the small copy is reused
  Step();
  Step();
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(50));
  EXPECT_EQ(image->sprite, small);
  engine::Screen::ResetForTests();
}

TEST_F(SvgImageTest, AnIconThatOnlyGrowsKeepsItsSizeThroughAZoomAndAnotherIcon) {
  engine::Screen::SetSize(540, 960);
  SvgImage* svg = MakeIcon();
  svg->growOnly = true;
  Step();
  ASSERT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(50));
  const auto drawn = image->sprite;
  // A popup's zoom from nothing back to full size draws nothing again.
  engine::Transform* t = svg->transform();
  for (float scale : {0.0f, 0.05f, 0.3f, 0.7f, 1.0f}) {
    t->SetLocalScale({scale, scale, 1});
    Step();
    EXPECT_EQ(image->sprite, drawn) << scale;
  }
  // Another icon (a new rank's badge) takes the size the old one was drawn at, even while
  // the panel is still small.
  t->SetLocalScale({0.1f, 0.1f, 1});
  svg->SetIcon(Shipped().Get("crown"));
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(50));
  // A larger window still draws it larger.
  t->SetLocalScale({1, 1, 1});
  engine::Screen::SetSize(2160, 3840);
  Step();
  Step();
  EXPECT_EQ(svg->drawnPixels(), SvgIcon::SizeStep(200));
  engine::Screen::ResetForTests();
}

TEST_F(SvgImageTest, NoIconShowsNothingRatherThanAWhiteSquare) {
  SvgImage* svg = MakeIcon();
  svg->SetIcon(nullptr);
  Step();
  EXPECT_FALSE(image->sprite);
  EXPECT_EQ(image->color.a, 0.0f);
}

}  // namespace
}  // namespace lumo::test
