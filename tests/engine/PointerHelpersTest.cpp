// The harness's gesture helpers reach UI elements by their centre, through overlay and camera
// canvases alike.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {
using namespace engine;
using namespace engine::testing;
namespace {

GameObject* MakeButton(Harness& h, Transform* parent, Vector2 anchoredPosition, int* clicks) {
  GameObject* go = h.scene().CreateGameObject<RectTransform>("button", parent);
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta({200, 100});
  rt->SetAnchoredPosition(anchoredPosition);
  go->AddComponent<Image>();
  go->AddComponent<Button>()->onClick.AddListener([clicks] { ++*clicks; });
  return go;
}

TEST(PointerHelpersTest, TapAndClickReachAButtonOnOverlayAndCameraCanvases) {
  Harness h;
  GameObject* canvasGo = h.scene().CreateGameObject<RectTransform>("canvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  int clicks = 0;
  GameObject* button = MakeButton(h, canvasGo->transform(), {-300, 500}, &clicks);
  EXPECT_TRUE(Tap(h, button));
  EXPECT_TRUE(Click(h, button));
  EXPECT_EQ(clicks, 2);

  GameObject* camGo = h.scene().CreateGameObject("camera");
  auto* camera = camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition({5, 5, -10});
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  EXPECT_TRUE(Tap(h, button));
  EXPECT_EQ(clicks, 3);

  // Something drawn over it takes the tap.
  GameObject* cover = h.scene().CreateGameObject<RectTransform>("cover", canvasGo->transform());
  dynamic_cast<RectTransform*>(cover->transform())->SetSizeDelta({2000, 2000});
  cover->AddComponent<Image>();
  EXPECT_FALSE(Tap(h, button));
  EXPECT_EQ(clicks, 3);

  // A drag that starts on the button and ends far away is no click.
  Destroy(cover);
  h.Step();
  Vector2 centre = ScreenCenterOf(dynamic_cast<RectTransform*>(button->transform()));
  Drag(h, kTouch, centre, centre + Vector2(0, 400));
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace lumo::test
