// Rect layout: anchors, pivots, offsets, scale, rotation and nesting against hand-computed
// corners; parenting with and without keeping the world position; screen-to-local conversion
// on a scaled overlay canvas.
#include <gtest/gtest.h>

#include <array>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace lumo::test {
using namespace engine;
namespace {

// Checks rect layout against numbers worked out by hand. The table kCases is run through the
// setters and compared by size, local position and the bounds of the world corners; the later
// tests take up rotation, offsets, resizing, reparenting, position writes and screen-to-local
// conversion in turn. Rects and canvases come from the UiTestScene helpers, and y points up in
// both world and screen coordinates. This helper compares x and y within 0.001 and leaves z
// unchecked.
void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

using RectTransformTest = UiTestScene;

// A 400 x 300 root centred on the world origin; each case places one child (or a child of a
// child) and names the corners and local position worked out by hand.
struct LayoutCase {
  const char* name;
  // Anchors and pivot are fractions from (0, 0) at the bottom-left to (1, 1) at the top-right. The
  // size is the anchor span times the parent's size plus sizeDelta: a full stretch with -20 in a
  // parent 400 wide gives 380.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector3 scale;
  float rotation;
  bool nestedInInset;  // under a stretched parent inset 50 on every side (300 x 200)
  // localPosition is the pivot's place measured from the parent's pivot. The two corners are the
  // bounds in the world, whichever corners of the rect end up there after a turn.
  Vector2 rectSize, localPosition, worldBottomLeft, worldTopRight;
};

// Off-centre pivot, traced: the width is 400 - 40 = 360. The anchors span -200 to 200, a quarter
// along is -100, and 5 more gives -95. The left edge is -95 - 0.25 * 360 = -185 and the right edge
// 175. In the turned case 100 x 50 is scaled to 200 x 100, and a quarter turn about the
// bottom-left makes it reach 100 to the left and 200 up.
const LayoutCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {1, 1, 1},
     0,
     false,
     {100, 50},
     {10, 20},
     {-40, -5},
     {60, 45}},
    {"stretched both ways",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {1, 1, 1},
     0,
     false,
     {380, 260},
     {0, 0},
     {-190, -130},
     {190, 130}},
    {"top-left anchor and pivot",
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -10},
     {50, 50},
     {1, 1, 1},
     0,
     false,
     {50, 50},
     {-190, 140},
     {-190, 90},
     {-140, 140}},
    {"stretched horizontally, off-centre pivot",
     {0, 0.5f},
     {1, 0.5f},
     {0.25f, 0},
     {5, 0},
     {-40, 40},
     {1, 1, 1},
     0,
     false,
     {360, 40},
     {-95, 0},
     {-185, 0},
     {175, 40}},  // 10 in on the left, 30 on the right, then 5 right
    {"scaled twice, turned a quarter",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 50},
     {2, 2, 1},
     90,
     false,
     {100, 50},
     {0, 0},
     {-100, 0},
     {0, 200}},
    {"top-right corner of an inset parent",
     {1, 1},
     {1, 1},
     {1, 1},
     {-5, -5},
     {20, 20},
     {1, 1, 1},
     0,
     true,
     {20, 20},
     {145, 95},
     {125, 75},
     {145, 95}},
    {"stretched in an inset parent",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 10},
     {0, 30},
     {1, 1, 1},
     0,
     true,
     {300, 30},
     {0, -90},
     {-150, -90},
     {150, -60}},
};

TEST_F(RectTransformTest, LayoutCasesMatchHandComputedCorners) {
  RectTransform* root = Rect("root", nullptr, {400, 300});
  RectTransform* inset = Rect("inset", root);
  inset->SetAnchors({0, 0}, {1, 1});
  // A full stretch with -100 leaves 300 x 200 centred in the root, so the inset spans (-150, -100)
  // to (150, 100).
  inset->SetSizeDelta({-100, -100});
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // In the inset, the top-right case puts its pivot at (150 - 5, 100 - 5) = (145, 95), and its
    // 20 x 20 rect reaches back to (125, 75).
    RectTransform* rt = Rect(c.name, c.nestedInInset ? inset : root);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetLocalScale(c.scale);
    rt->SetLocalEulerZ(c.rotation);

    // rect() leaves out scale and rotation: the turned case expects 100 x 50 here, though its
    // bounds in the world are 100 x 200.
    EXPECT_NEAR(rt->rect().width, c.rectSize.x, 1e-3f);
    EXPECT_NEAR(rt->rect().height, c.rectSize.y, 1e-3f);
    ExpectNear(rt->localPosition(), c.localPosition, "local position");
    std::array<Vector3, 4> corners = rt->GetWorldCorners();
    // With a quarter turn the corners rotate too: compare the bounding box.
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& p : corners) lo = Vector2::Min(lo, Vector2(p)), hi = Vector2::Max(hi, Vector2(p));
    ExpectNear(Vector3(lo), c.worldBottomLeft, "bottom-left");
    ExpectNear(Vector3(hi), c.worldTopRight, "top-right");
  }
}

TEST_F(RectTransformTest, RotationTurnsCornersCounterClockwiseAroundThePivot) {
  RectTransform* root = Rect("root", nullptr, {400, 300});
  RectTransform* rt = Rect("turned", root, {100, 50});
  rt->SetPivot({0, 0});
  // A quarter turn counter-clockwise takes (x, y) to (-y, x), so the top-left (0, 50) goes to
  // (-50, 0) and the top-right (100, 50) to (-50, 100).
  rt->SetLocalEulerZ(90);
  auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  ExpectNear(c[0], {0, 0}, "bottom-left stays on the pivot");
  ExpectNear(c[1], {-50, 0}, "top-left");
  ExpectNear(c[2], {-50, 100}, "top-right");
  ExpectNear(c[3], {0, 100}, "bottom-right");
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform* root = Rect("root", nullptr, {400, 300});
  RectTransform* rt = Rect("bar", root);
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  // offsetMin is the lower-left corner measured from the lower-left anchor, and offsetMax the
  // upper-right corner from the upper-right anchor, so a negative x in offsetMax is an inset.
  rt->SetOffsetMin({10, -20});
  rt->SetOffsetMax({-30, 20});
  // The size is offsetMax minus offsetMin: -30 - 10 = -40 and 20 + 20 = 40. With a centred pivot
  // the anchored position is their midpoint, (10 - 30) / 2 = -10.
  EXPECT_EQ(rt->sizeDelta(), Vector2(-40, 40));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, 0));
  auto c = rt->GetWorldCorners();
  ExpectNear(c[0], {-190, -20}, "left edge 10 in from the parent's");
  ExpectNear(c[2], {170, 20}, "right edge 30 in from the parent's");

  // Holding the lower corner takes a change of both stored values: sizeDelta becomes (-10, 70) and
  // the anchored position (5, 15).
  rt->SetOffsetMax({0, 50});
  c = rt->GetWorldCorners();
  ExpectNear(c[0], {-190, -20}, "lower corner kept");
  ExpectNear(c[2], {200, 50}, "upper corner moved");
  EXPECT_EQ(rt->offsetMin(), Vector2(10, -20));
}

TEST_F(RectTransformTest, ChildKeepsItsAnchoredPlacementWhenTheParentResizes) {
  RectTransform* root = Rect("root", nullptr, {400, 300});
  RectTransform* corner = Rect("corner", root, {50, 50});
  corner->SetAnchors({0, 1}, {0, 1});
  corner->SetPivot({0, 1});
  corner->SetAnchoredPosition({10, -10});
  RectTransform* fill = Rect("fill", root);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -20});

  // The root grows about its centre, so its top-left corner moves from (-200, 150) to (-400, 300).
  // The corner child lands 10 in from there, and the fill child becomes 800 - 20 by 600 - 20.
  root->SetSizeDelta({800, 600});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(10, -10));
  ExpectNear(corner->localPosition(), {-390, 290}, "still 10 in from the top-left corner");
  EXPECT_NEAR(fill->rect().width, 780, 1e-3f);
  EXPECT_NEAR(fill->rect().height, 580, 1e-3f);
}

TEST_F(RectTransformTest, SetParentKeepsWorldPlacementOrAnchoredValues) {
  RectTransform* a = Rect("a", nullptr, {400, 300});
  RectTransform* b = Rect("b", nullptr, {200, 200});
  b->SetAnchoredPosition({100, 0});
  b->SetLocalScale({2, 2, 1});

  RectTransform* kept = Rect("kept", a, {40, 40});
  kept->SetAnchoredPosition({50, 60});
  kept->SetParent(b, true);
  ExpectNear(kept->position(), {50, 60}, "world position kept");
  // b sits at x = 100 with scale 2, so the world point (50, 60) is ((50 - 100) / 2, 60 / 2) in b.
  // The local scale 0.5 cancels b's 2 and keeps the size in the world.
  EXPECT_EQ(kept->anchoredPosition(), Vector2(-25, 30));
  EXPECT_NEAR(kept->localScale().x, 0.5f, 1e-5f);

  RectTransform* local = Rect("local", a, {40, 40});
  local->SetAnchors({1, 1}, {1, 1});
  local->SetAnchoredPosition({-20, -20});
  // With false the anchors, anchored position and size are carried over unchanged, and the world
  // position is whatever they give in b.
  local->SetParent(b, false);
  EXPECT_EQ(local->anchoredPosition(), Vector2(-20, -20));
  EXPECT_EQ(local->sizeDelta(), Vector2(40, 40));
  // b's top-right corner is (100, 100) locally, so the child sits at (80, 80) in b: (260, 160) in the world.
  ExpectNear(local->position(), {260, 160}, "placed by its anchors in the new parent");
}

TEST_F(RectTransformTest, LocalPositionWritesBecomeAnchoredPosition) {
  RectTransform* root = Rect("root", nullptr, {400, 300});
  RectTransform* rt = Rect("child", root);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetLocalPosition({0, 0, 5});
  // The anchor is the root's bottom-left corner, at (-200, -150) from its centre, so the centre
  // lies (200, 150) away from it.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 150));
  EXPECT_FLOAT_EQ(rt->localPosition().z, 5);
  // The root is unscaled at the world origin, so world and local agree here: -100 + 200 = 100 and
  // 0 + 150 = 150.
  rt->SetPosition({-100, 0, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 150));

  // A plain object given a rect transform later stays where it was.
  GameObject* plain = scene().CreateGameObject("plain", root);
  plain->transform()->SetLocalPosition({10, 20, 3});
  plain->AddComponent<RectTransform>();
  // The transform is fetched again after the component was added, since only now does it give a
  // RectTransform.
  auto* converted = dynamic_cast<RectTransform*>(plain->transform());
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->localPosition(), Vector3(10, 20, 3));
  EXPECT_EQ(converted->anchoredPosition(), Vector2(10, 20));
  root->SetSizeDelta({800, 600});  // and from then on follows its anchors as usual
  // Its anchors are at the root's centre, which does not move when the root grows, so the position
  // stays the same.
  EXPECT_EQ(converted->localPosition(), Vector3(10, 20, 3));
}

// The reference 1080 x 1920 canvas on a 540 x 1200 window (another aspect): fitted by height
// the canvas is 864 x 1920 at scale 0.625; expanded it is 1080 x 2400 at scale 0.5.
TEST_F(RectTransformTest, ScreenToLocalOnAScaledOverlayCanvas) {
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvasSize, local;
  };
  // By height the scale is 1200 / 1920 = 0.625 and the width 540 / 0.625 = 864. Expand takes the
  // smaller of 540 / 1080 = 0.5 and 0.625, so the height is 1200 / 0.5 = 2400.
  const Case cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.625f, {864, 1920}, {120, -220}},
      {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 0.5f, {1080, 2400}, {160, -300}},
  };
  Screen::SetSize(540, 1200);
  for (const Case& c : cases) {
    Canvas* canvas = OverlayCanvas("Canvas", c.mode);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    // Fits again with the match value just set; the scale and size checked next depend on it.
    canvas->FitToScreen();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), c.canvasSize);

    RectTransform* panel = Rect("panel", canvas->transform(), {200, 100});
    panel->SetAnchors({0, 1}, {0, 1});
    panel->SetPivot({0, 1});
    panel->SetAnchoredPosition({40, -100});
    Vector2 local;
    // The point is 100 right of and 200 below the window's top-left. At scale 0.625 that is (160,
    // -320) in canvas units, and less the panel's (40, -100) it is (120, -220). At 0.5 it is (200,
    // -400), which leaves (160, -300). The camera is null because this is an overlay canvas.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {100, 1000}, nullptr, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
    // The panel's own top-left corner is at screen (40, 1200 - 100) scaled.
    Vector2 corner;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {40 * c.scale, 1200 - 100 * c.scale}, nullptr,
                                                             corner);
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
    // Takes this canvas out of the scene before the next case builds its own.
    Destroy(canvas->gameObject());
    Step();
  }
}

TEST_F(RectTransformTest, ScreenToLocalThroughACameraCanvas) {
  Screen::SetSize(540, 960);
  GameObject* camGo = scene().CreateGameObject("Camera");
  auto* camera = camGo->AddComponent<Camera>();
  // The size is half the view's height, so 2 * 9.6 units are spread over 960 pixels.
  camera->orthographicSize = 9.6f;  // 0.02 world units per pixel
  camGo->transform()->SetPosition({1, 2, -10});
  Canvas* canvas = OverlayCanvas();
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // The mode and camera have to be set before this call, which places the canvas by them.
  canvas->FitToScreen();
  // Scale 0.5 canvas units per pixel: canvas 1080 x 1920, centred in front of the camera.
  EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1080, 1920));
  ExpectNear(canvas->transform()->position(), {1, 2}, "in front of the camera");

  RectTransform* panel = Rect("panel", canvas->transform(), {200, 200});
  Vector2 local;
  // The point is 50 pixels right of and 25 below the screen centre (270, 480). The canvas has 1080
  // units across 540 pixels, 2 per pixel, which gives (100, -50).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {270 + 50, 480 - 25}, camera, local));
  EXPECT_NEAR(local.x, 100, 1e-2f);
  EXPECT_NEAR(local.y, -50, 1e-2f);
  // The panel's 200 units cover 100 pixels, so its right edge is 50 pixels from the centre: 49 is
  // inside, 51 outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {270 + 49, 480}, camera));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {270 + 51, 480}, camera));
}

}  // namespace
}  // namespace lumo::test
