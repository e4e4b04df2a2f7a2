// The world-space holder of the home screen's room, scaled to fit narrow windows.
#include "home/RoomStage.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

float RoomStage::ScaleFor(float viewWidth) const {
  if (roomWidth <= 0.0f || viewWidth <= 0.0f) return 1.0f;
  return std::min(1.0f, viewWidth * widthShare / roomWidth);
}

void RoomStage::Fit() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float viewWidth = camera->screenSize().x * camera->unitsPerPixel();
  const float s = ScaleFor(viewWidth) * enlarge;
  if (transform()->localScale().x != s) transform()->SetLocalScale({s, s, 1.0f});
}
