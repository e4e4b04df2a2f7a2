// The whole game scene for the menus' tests.
#include "MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"
#include "ui/ScreenManager.h"

namespace lumo::test {

// The order matters: the window size and, with `render`, the font measurer are in place before the
// scene is built, so the build already sees both. If the renderer can't be made, the failure is
// recorded and the scene is still built, with `renderer_` left null.
MenuFixture::MenuFixture(int width, int height, const std::string& contentRoot, bool render) {
  engine::Screen::SetSize(width, height);
  if (render) {
    std::string error;
    renderer_ = engine::OffscreenRenderer::Create(width, height, &error);
    EXPECT_TRUE(renderer_) << error;
    if (renderer_) renderer_->InstallFontMeasurer();
  }
  GameOptions options;
  options.contentRoot = contentRoot;
  options.offline = true;
  GameScene::Build(h_.scene(), options);
  h_.StepFrames(2);
  EXPECT_TRUE(GameManager::Exists());
}

std::vector<engine::GameObject*> MenuFixture::Named(const std::string& name) {
  std::vector<engine::GameObject*> found;
  // On screen: its centre inside the window (a list that slid away keeps its rows active).
  auto onScreen = [](engine::RectTransform* r) {
    // The centre decides, and the right and top edges are exclusive: at width 540 a centre at x =
    // 540 counts as off screen, one at 0 as on.
    const engine::Vector2 c = engine::testing::ScreenCenterOf(r);
    return c.x >= 0 && c.y >= 0 && c.x < engine::Screen::width() && c.y < engine::Screen::height();
  };
  for (engine::RectTransform* r : h_.scene().FindObjectsOfType<engine::RectTransform>())
    if (r->gameObject()->name == name && r->gameObject()->activeInHierarchy() && onScreen(r))
      found.push_back(r->gameObject());
  // World y grows upwards, so it is negated for an ascending sort: tops at 900 and 800 give -900
  // and -800, and the higher one comes first. The left edge decides only when the tops are exactly
  // equal.
  auto top = [](engine::GameObject* go) {
    const auto c = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::pair(-c[1].y, c[0].x);  // from the top, then from the left
  };
  std::sort(found.begin(), found.end(), [&](auto* a, auto* b) { return top(a) < top(b); });
  return found;
}

bool MenuFixture::Tap(const std::string& name, int k) {
  const auto found = Named(name);
  if (k >= static_cast<int>(found.size())) return false;
  // `k` counts what is on screen at this call, so the same number can mean another object after a
  // scroll. The screens settle whether or not the tap reached its target.
  const bool reached = engine::testing::Tap(h_, found[static_cast<size_t>(k)]);
  Settle();
  return reached;
}

std::string MenuFixture::CurrentScreen() {
  return ScreenManager::Exists() ? ScreenManager::Instance()->CurrentScreenId() : "";
}

void MenuFixture::SavePng(const std::string& file) {
  // Ends only this function; the calling test goes on.
  ASSERT_TRUE(renderer_);
  h_.Step();
  renderer_->Draw(engine::SceneRenderList::Build(h_.scene(), renderer_->width(), renderer_->height()));
  std::string error;
  EXPECT_TRUE(renderer_->SavePng(file, &error)) << error;
}

}  // namespace lumo::test
