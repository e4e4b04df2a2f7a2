// From a scene to what the back ends draw: placement through rect transforms, tints and
// canvas-group alpha, clipping by masks, sliced sprites, labels, and change detection.
#include "engine/render/SceneRenderList.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lumo::test {
using namespace engine;
namespace {

constexpr int kWidth = 200, kHeight = 100;

void ExpectPoint(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

class SceneRenderListTest : public ::testing::Test {
 protected:
  SceneRenderListTest() {
    Screen::SetSize(kWidth, kHeight);
    GameObject* go = h.scene().CreateGameObject<RectTransform>("Canvas");
    go->AddComponent<Canvas>();  // overlay, scale 1: canvas units are window pixels
    canvas = go->GetComponent<RectTransform>();
  }
  RectTransform* Ui(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    auto* r = h.scene().CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
  }
  RenderList Build() {
    h.Step();
    return SceneRenderList::Build(h.scene(), kWidth, kHeight);
  }
  engine::testing::Harness h;
  RectTransform* canvas = nullptr;
};

TEST_F(SceneRenderListTest, PlacesImagesWithPivotRotationScaleAndGroupAlpha) {
  // 40 x 20 at 30 px right of the centre, pivot at its left edge, turned a quarter
  // counter-clockwise and doubled: it stands 80 px tall above and 40 px wide left of x = 130.
  RectTransform* r = Ui("Bar", canvas, {30, 0}, {40, 20});
  r->SetPivot({0, 0.5f});
  r->SetLocalEulerZ(90);
  r->SetLocalScale({2, 2, 1});
  auto* image = r->gameObject()->AddComponent<Image>();
  image->color = Color(1, 0, 0, 0.8f);
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

  const RenderList list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  const RenderItem& item = list.items[0];
  EXPECT_EQ(item.kind, RenderItem::Kind::Quad);
  EXPECT_FALSE(item.texture);
  EXPECT_NEAR(item.color.a, 0.4f, 1e-5f);
  // The picture's own top-left corner (local (0, 10)) lands left of the pivot, at the bottom.
  ExpectPoint(item.corners[0], {110, 50}, "top-left");
  ExpectPoint(item.corners[1], {110, -30}, "top-right");
  ExpectPoint(item.corners[2], {150, -30}, "bottom-right");
  ExpectPoint(item.corners[3], {150, 50}, "bottom-left");
}

TEST_F(SceneRenderListTest, MasksClipTheirSubtreeAndDisabledGraphicsAreLeftOut) {
  RectTransform* viewport = Ui("Viewport", canvas, {-50, 0}, {60, 40});
  viewport->gameObject()->AddComponent<RectMask2D>();
  Ui("Row", viewport, {0, 0}, {100, 10})->gameObject()->AddComponent<Image>();
  Ui("Outside", canvas, {50, 0}, {10, 10})->gameObject()->AddComponent<Image>();
  Ui("Hidden", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>()->SetEnabled(false);

  const RenderList list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_TRUE(list.items[0].clipped);
  EXPECT_EQ(list.items[0].clip, Rect(20, 30, 60, 40));  // window pixels from the top-left
  EXPECT_FALSE(list.items[1].clipped);
}

TEST_F(SceneRenderListTest, SlicedSpritesKeepTheirCornersAndLabelsBecomeLines) {
  auto texture = Texture::Create("panel", 30, 30);
  auto sprite = Sprite::Create("panel", texture);
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
  auto* panel = Ui("Panel", canvas, {0, 0}, {100, 60})->gameObject()->AddComponent<Image>();
  panel->sprite = sprite;
  panel->type = Image::Type::Sliced;
  auto* label = Ui("Label", canvas, {0, 0}, {100, 60})->gameObject()->AddComponent<Text>();
  label->text = "one\n<color=#00FF00FF>two</color>";
  label->fontSize = 20;
  label->alignment = TextAnchor::LowerRight;

  const RenderList list = Build();
  ASSERT_EQ(list.items.size(), 10u);
  // The top-left piece: 10 x 10 canvas units from texture pixels (0, 0)-(10, 10) at the top.
  const RenderItem& corner = list.items[6];
  EXPECT_EQ(corner.source, Rect(0, 0, 10, 10));
  ExpectPoint(corner.corners[0], {50, 20}, "top-left piece");
  ExpectPoint(corner.corners[2], {60, 30}, "top-left piece");
  const RenderItem& middle = list.items[4];
  EXPECT_EQ(middle.source, Rect(10, 10, 10, 10));
  ExpectPoint(middle.corners[0], {60, 30}, "middle piece");
  ExpectPoint(middle.corners[2], {140, 70}, "middle piece");

  const RenderItem& text = list.items[9];
  EXPECT_EQ(text.kind, RenderItem::Kind::Text);
  EXPECT_EQ(text.fontPixels, 20);
  EXPECT_EQ(text.hAlign, RenderItem::HAlign::Right);
  EXPECT_EQ(text.vAlign, RenderItem::VAlign::Bottom);
  ASSERT_EQ(text.lines.size(), 2u);
  ASSERT_EQ(text.lines[1].size(), 1u);
  EXPECT_TRUE(text.lines[1][0].colored);
  EXPECT_EQ(text.lines[1][0].text, "two");
}

TEST_F(SceneRenderListTest, WorldSpritesAndParticlesComeFirstThroughTheCamera) {
  // 100 px tall window, orthographic size 5: 10 px per world unit, the camera at (1, 0).
  auto* camera = h.scene().CreateGameObject("Camera")->AddComponent<Camera>();
  camera->transform()->SetPosition({1, 0, -10});
  camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
  auto sprite = Sprite::Create("square", Texture::Create("square", 100, 100));  // 1 x 1 world unit
  auto* front = h.scene().CreateGameObject("Front")->AddComponent<SpriteRenderer>();
  front->sprite = sprite;
  front->sortingOrder = 2;
  auto* back = h.scene().CreateGameObject("Back")->AddComponent<SpriteRenderer>();
  back->sprite = sprite;
  back->transform()->SetPosition({-2, 1, 0});
  back->flipX = true;
  auto* confetti = h.scene().CreateGameObject("Confetti")->AddComponent<ParticleEmitter>();
  confetti->sortingOrder = 1;
  confetti->Emit(3);
  Ui("Panel", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();

  const RenderList list = Build();
  EXPECT_EQ(list.background, Color(0.2f, 0.3f, 0.4f, 1));
  ASSERT_EQ(list.items.size(), 6u);  // back, three particles, front, then the canvas
  // The back sprite: centred 3 units left of the camera and 1 up, mirrored left to right.
  ExpectPoint(list.items[0].corners[0], {75, 35}, "mirrored top-left");
  ExpectPoint(list.items[0].corners[1], {65, 35}, "mirrored top-right");
  ExpectPoint(list.items[0].corners[2], {65, 45}, "mirrored bottom-right");
  EXPECT_FALSE(list.items[1].texture);  // particles without a sprite are plain squares
  ExpectPoint(list.items[4].corners[0], {85, 45}, "front top-left");
  ExpectPoint(list.items[4].corners[2], {95, 55}, "front bottom-right");
  ExpectPoint(list.items[5].corners[0], {95, 45}, "canvas image, an overlay over the world");
}

TEST_F(SceneRenderListTest, ConfettiInsideACanvasGoesOverTheUi) {
  RectTransform* panel = Ui("Panel", canvas, {0, 0}, {10, 10});
  panel->gameObject()->AddComponent<Image>();
  auto* confetti = h.scene().CreateGameObject("Confetti", panel)->AddComponent<ParticleEmitter>();
  confetti->transform()->SetPosition({30, 20, 0});  // overlay canvas: world units are pixels
  confetti->minSpeed = confetti->maxSpeed = 0;
  confetti->gravity = {0, 0};
  confetti->minSize = confetti->maxSize = 4;
  confetti->Emit(1);
  const RenderList list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_FALSE(list.items[0].texture);  // the panel first, then the particle over it
  const Vector2 centre = (list.items[1].corners[0] + list.items[1].corners[2]) * 0.5f;
  ExpectPoint(centre, {30, 80}, "particle centre, y down");
}

TEST_F(SceneRenderListTest, AnUnchangedSceneGivesAnEqualFrame) {
  RectTransform* r = Ui("Box", canvas, {0, 0}, {10, 10});
  auto* image = r->gameObject()->AddComponent<Image>();
  const RenderList first = Build();
  EXPECT_EQ(first, Build());
  r->SetAnchoredPosition({1, 0});
  const RenderList moved = Build();
  EXPECT_NE(first, moved);
  image->color = Color(0, 1, 0, 1);
  EXPECT_NE(moved, Build());
}

TEST_F(SceneRenderListTest, DrawnFrameShowsTheScene) {
  auto* backdrop = Ui("Backdrop", canvas, {0, 0}, {kWidth, kHeight})->gameObject()->AddComponent<Image>();
  backdrop->color = Color(0, 0, 1, 1);
  RectTransform* r = Ui("Box", canvas, {50, 0}, {20, 20});
  r->SetLocalEulerZ(45);
  r->gameObject()->AddComponent<Image>()->color = Color(1, 1, 0, 1);
  std::string error;
  auto renderer = OffscreenRenderer::Create(kWidth, kHeight, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(Build());
  const Color centre = renderer->GetPixel(150, 50), tip = renderer->GetPixel(150, 37),
              corner = renderer->GetPixel(141, 41);
  EXPECT_GT(centre.r, 0.99f);
  EXPECT_GT(tip.g, 0.99f);  // the diamond reaches 14 px up
  EXPECT_LT(corner.r, 0.01f);
  EXPECT_GT(corner.b, 0.99f);  // the square's corner turned away
}

}  // namespace
}  // namespace lumo::test
