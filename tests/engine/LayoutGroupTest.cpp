// Layout groups and size fitters against hand-computed placements; forced rebuilds against the
// per-frame pass that leaves animated children alone until the layout's inputs change.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace lumo::test {
using namespace engine;
namespace {

class LayoutGroupTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    // 400 x 600, centred on the world origin: its top-left corner is (-200, 300).
    container = Rect("container", nullptr, {400, 600});
  }
  Vector2 TopLeft(RectTransform* rt) { return Vector2(rt->GetWorldCorners()[1]); }
  Vector2 Size(RectTransform* rt) { return rt->rect().size(); }

  RectTransform* container = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
  auto* group = container->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  RectTransform* a = Rect("a", container, {100, 50});
  RectTransform* b = Rect("b", container, {200, 80});

  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  EXPECT_EQ(TopLeft(a), Vector2(-190, 270));
  EXPECT_EQ(TopLeft(b), Vector2(-190, 215));           // 50 + 5 further down
  EXPECT_FLOAT_EQ(group->totalPreferredSize(1), 205);  // 30 + 50 + 5 + 80 + 40
  EXPECT_FLOAT_EQ(group->totalPreferredSize(0), 230);  // 10 + 200 + 20

  // Centred: the block of 135 sits in the middle of the inner 530, each child centred in the inner 370.
  group->childAlignment = TextAnchor::MiddleCenter;
  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  EXPECT_EQ(TopLeft(a), Vector2(-55, 72.5f));
  EXPECT_EQ(TopLeft(b), Vector2(-105, 17.5f));
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheSurplus) {
  auto* group = container->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  group->childControlWidth = group->childControlHeight = true;
  RectTransform* a = Rect("a", container);
  RectTransform* b = Rect("b", container);
  RectTransform* fixed = Rect("fixed", container);
  auto* element = fixed->gameObject()->AddComponent<LayoutElement>();
  element->preferredHeight = 100;
  element->flexibleHeight = 0;
  group->childForceExpandHeight = false;
  a->gameObject()->AddComponent<LayoutElement>()->flexibleHeight = 1;
  b->gameObject()->AddComponent<LayoutElement>()->flexibleHeight = 3;

  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  // 600 - 70 padding - 10 spacing - 100 fixed = 420 shared 1 : 3.
  EXPECT_EQ(Size(a), Vector2(370, 105));
  EXPECT_EQ(Size(b), Vector2(370, 315));
  EXPECT_EQ(Size(fixed), Vector2(370, 100));
  EXPECT_EQ(TopLeft(fixed), Vector2(-190, 300 - 30 - 105 - 5 - 315 - 5));
}

TEST_F(LayoutGroupTest, HorizontalGroupSplitsTheWidthAndCentresVertically) {
  auto* group = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = true;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleRight;
  RectTransform* cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = Rect("cell" + std::to_string(i), container, {50, 60});
  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  // (400 - 2 * 10) / 3 wide each, left to right; heights kept and centred in the 600.
  EXPECT_NEAR(Size(cells[0]).x, 380.0f / 3, 1e-3f);
  EXPECT_EQ(TopLeft(cells[0]), Vector2(-200, 30));
  EXPECT_NEAR(TopLeft(cells[2]).x, -200 + 2 * (380.0f / 3 + 10), 1e-3f);
  EXPECT_FLOAT_EQ(Size(cells[2]).y, 60);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheChosenCorner) {
  container->SetSizeDelta({400, 400});
  auto* grid = container->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = Rect("cell" + std::to_string(i), container, {7, 7});
  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  // Three columns fit (3 * 110 - 10 = 320 <= 400).
  EXPECT_EQ(TopLeft(cells[0]), Vector2(-200, 200));
  EXPECT_EQ(TopLeft(cells[2]), Vector2(20, 200));
  EXPECT_EQ(TopLeft(cells[3]), Vector2(-200, 90));
  EXPECT_EQ(Size(cells[4]), Vector2(100, 100));

  grid->startCorner = GridLayoutGroup::Corner::LowerRight;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  // Two columns, three rows: a 210 x 320 block, still aligned to the upper left, filled from
  // its lower-right cell leftwards and upwards.
  EXPECT_EQ(TopLeft(cells[0]), Vector2(-90, -20));
  EXPECT_EQ(TopLeft(cells[1]), Vector2(-200, -20));
  EXPECT_EQ(TopLeft(cells[4]), Vector2(-90, 200));
}

TEST_F(LayoutGroupTest, FitterSizesContentToItsRowsAndLabelsToTheirText) {
  RectTransform* content = Rect("content", container, {0, 0});
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding.top = 10;
  group->padding.bottom = 10;
  group->spacing = 5;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Rect("row" + std::to_string(i), content, {400, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_FLOAT_EQ(content->rect().height, 330);  // 10 + 3 * 100 + 2 * 5 + 10

  RectTransform* labelRect = Rect("label", container, {10, 10});
  auto* label = labelRect->gameObject()->AddComponent<Text>();
  label->text = "<color=#FF0000>Hello</color>";
  label->fontSize = 20;
  labelRect->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(labelRect);
  EXPECT_FLOAT_EQ(labelRect->rect().width, 5 * 0.55f * 20);  // five characters, tags not counted
}

TEST_F(LayoutGroupTest, FramePassLeavesAnimatedChildrenUntilTheLayoutChanges) {
  Canvas* canvas = OverlayCanvas();
  RectTransform* list = Rect("list", canvas->transform(), {400, 600});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  RectTransform* a = Rect("a", list, {400, 100});
  RectTransform* b = Rect("b", list, {400, 100});
  Step();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -150);  // laid out by the frame, no forcing needed

  a->SetAnchoredPosition({a->anchoredPosition().x, 500});  // as an animation would
  Step();
  EXPECT_FLOAT_EQ(a->anchoredPosition().y, 500);

  b->SetSizeDelta({400, 200});  // an input changed: the group places every child again
  Step();
  EXPECT_FLOAT_EQ(a->anchoredPosition().y, -50);
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -200);

  b->gameObject()->SetActive(false);
  RectTransform* c = Rect("c", list, {400, 100});
  Step();
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, -150);  // takes the place of the hidden child
}

// The frame pass keeps the canvas's layout components between frames: ones that arrive, wake
// or move in later are found on the next frame.
TEST_F(LayoutGroupTest, FramePassFindsLayoutComponentsThatArriveLater) {
  Canvas* canvas = OverlayCanvas();
  RectTransform* list = Rect("list", canvas->transform(), {400, 600});
  RectTransform* a = Rect("a", list, {400, 100});
  RectTransform* b = Rect("b", list, {400, 100});
  RectTransform* loose = Rect("loose", nullptr, {400, 600});
  RectTransform* c = Rect("c", loose, {400, 100});
  Rect("d", loose, {400, 100});
  Step();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, 0);  // no group yet

  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  Step();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -150) << "a group added to a live canvas";

  group->SetEnabled(false);
  Step();
  b->SetSizeDelta({400, 200});
  group->SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -200) << "a group switched on again";

  auto* other = loose->gameObject()->AddComponent<VerticalLayoutGroup>();
  other->childForceExpandHeight = false;
  Step();
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 0) << "outside every canvas: not laid out by the frame";
  loose->SetParent(canvas->transform(), false);
  Step();
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, -50) << "a subtree moved into the canvas";
  EXPECT_FLOAT_EQ(a->anchoredPosition().y, -50);
}

}  // namespace
}  // namespace lumo::test
