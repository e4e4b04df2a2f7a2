// Places the home screen's panel and rewarded button below the room or beside it.
#include "home/HomeLayout.h"

#include "engine/render/Camera.h"

void HomeLayout::Apply() {
  const engine::Camera* camera = engine::Camera::main();
  if (!screenRect || !panel || !camera) return;
  const engine::Vector2 size = screenRect->rect().size();
  const float scale = stage ? stage->transform()->localScale().x : 1.0f;
  if (size.x == lastSize_.x && size.y == lastSize_.y && scale == lastScale_) return;
  lastSize_ = size;
  lastScale_ = scale;
  // The camera's view spans the screen's height: canvas units per world unit.
  const float perUnit = size.y / (2.0f * camera->orthographicSize);
  const float roomHalfWidth = roomSize.x * 0.5f * scale * perUnit;
  const float roomBottom = size.y * 0.5f + (roomCentreY - roomSize.y * 0.5f * scale) * perUnit;
  const float roomCentre = size.y * 0.5f + roomCentreY * perUnit;
  beside_ = size.x * 0.5f >= roomHalfWidth + gap + panelWidth + gap;
  const float panelHeight = panel->sizeDelta().y;
  if (beside_) {
    // Right of the room, centred on its height.
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel->SetPivot({0.0f, 0.5f});
    panel->SetAnchoredPosition({roomHalfWidth + gap, roomCentre});
    if (rewardedButton) {
      rewardedButton->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
      rewardedButton->SetPivot({0.5f, 1.0f});
      rewardedButton->SetAnchoredPosition(
          {roomHalfWidth + gap + panelWidth * 0.5f, roomCentre - panelHeight * 0.5f - rewardedGap});
    }
  } else {
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel->SetPivot({0.5f, 1.0f});
    panel->SetAnchoredPosition({0.0f, roomBottom - gap * 0.3f});
    if (rewardedButton) {
      rewardedButton->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
      rewardedButton->SetPivot({0.5f, 0.0f});
      rewardedButton->SetAnchoredPosition({0.0f, rewardedBottom});
    }
  }
}
