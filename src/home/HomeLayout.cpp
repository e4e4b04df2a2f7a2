// Places the home screen's panel and rewarded button below the room or beside it.
#include "home/HomeLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void HomeLayout::Update() {
  Apply();
  PlaceRooms();
}

// The screen puts each room it builds at the stage's standard place; the layout's place wins.
void HomeLayout::PlaceRooms() {
  if (!stage || lastSize_.x < 0.0f) return;
  engine::Transform* holder = stage->transform();
  for (int i = 0; i < holder->childCount(); ++i) {
    engine::Transform* room = holder->GetChild(i);
    const engine::Vector3 at = room->position();
    if (std::abs(at.x - roomPosition_.x) + std::abs(at.y - roomPosition_.y) > 1e-4f) room->SetPosition(roomPosition_);
  }
}

void HomeLayout::Apply() {
  const engine::Camera* camera = engine::Camera::main();
  if (!screenRect || !panel || !camera) return;
  const engine::Vector2 size = screenRect->rect().size();
  // The room's scale before any growth asked here.
  const float scale = stage ? stage->ScaleFor(camera->screenSize().x * camera->unitsPerPixel()) : 1.0f;
  if (size.x == lastSize_.x && size.y == lastSize_.y && scale == lastScale_) return;
  lastSize_ = size;
  lastScale_ = scale;
  // The camera's view spans the screen's height: canvas units per world unit.
  const float perUnit = size.y / (2.0f * camera->orthographicSize);
  float roomHalfWidth = roomSize.x * 0.5f * scale * perUnit;
  float roomHalfHeight = roomSize.y * 0.5f * scale * perUnit;
  beside_ = size.x * 0.5f >= roomHalfWidth + gap + panelWidth + gap;
  float grow = 1.0f;
  const float panelHeight = panel->sizeDelta().y;
  const float rewardedHeight = rewardedButton ? rewardedButton->sizeDelta().y + rewardedGap : 0.0f;
  if (beside_) {
    // Room and panel side by side, centred together in the room between the bars; the panel
    // grows with the bars as far as the window has width and height for it.
    const float bars = barScale ? barScale(size.x, size.y) : 1.0f;
    const float bandBottom = bottomBar * bars, bandTop = std::max(bandBottom, size.y - topBar * bars);
    const float widthFit = (size.x - 2.0f * roomHalfWidth - 3.0f * gap) / panelWidth;
    const float heightFit = (bandTop - bandBottom - gap) / (panelHeight + rewardedHeight);
    const float k = std::max(1.0f, std::min({bars, widthFit, heightFit}));
    // The room grows as far as the bars do, in the height between them and the width the
    // panel leaves.
    const float roomHeightFit = (bandTop - bandBottom - 2.0f * gap) / (2.0f * roomHalfHeight);
    const float roomWidthFit = (size.x - 4.0f * gap - panelWidth * k) / (2.0f * roomHalfWidth);
    grow = std::max(1.0f, std::min({bars, roomHeightFit, roomWidthFit}));
    roomHalfWidth *= grow;
    roomHalfHeight *= grow;
    const float groupWidth = 2.0f * roomHalfWidth + gap + panelWidth * k;
    const float roomX = -groupWidth * 0.5f + roomHalfWidth;
    const float centreY = std::max((bandBottom + bandTop) * 0.5f, bandBottom + roomHalfHeight);
    roomPosition_ = {roomX / perUnit, (centreY - size.y * 0.5f) / perUnit, 0.0f};
    const float panelX = roomX + roomHalfWidth + gap;
    // The panel and the button under it, centred on the room's height as one block.
    const float blockTop = centreY + (panelHeight + rewardedHeight) * k * 0.5f;
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel->SetPivot({0.0f, 1.0f});
    panel->SetLocalScale({k, k, 1.0f});
    panel->SetAnchoredPosition({panelX, blockTop});
    if (rewardedButton) {
      rewardedButton->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
      rewardedButton->SetPivot({0.5f, 1.0f});
      rewardedButton->SetLocalScale({k, k, 1.0f});
      rewardedButton->SetAnchoredPosition({panelX + panelWidth * k * 0.5f, blockTop - (panelHeight + rewardedGap) * k});
    }
  } else {
    roomPosition_ = {0.0f, roomCentreY, 0.0f};
    const float roomBottom = size.y * 0.5f + (roomCentreY - roomSize.y * 0.5f * scale) * perUnit;
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel->SetPivot({0.5f, 1.0f});
    panel->SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->SetAnchoredPosition({0.0f, roomBottom - gap * 0.3f});
    if (rewardedButton) {
      rewardedButton->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
      rewardedButton->SetPivot({0.5f, 0.0f});
      rewardedButton->SetLocalScale({1.0f, 1.0f, 1.0f});
      rewardedButton->SetAnchoredPosition({0.0f, rewardedBottom});
    }
  }
  if (stage) {
    stage->enlarge = grow;
    stage->transform()->SetLocalScale({scale * grow, scale * grow, 1.0f});
  }
  PlaceRooms();
}
