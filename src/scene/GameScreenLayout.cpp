// Arranges the game screen for the window's shape: in portrait the counters on top, the board
// in the middle and the buttons below; in landscape the board on the left and the counters
// and buttons beside it. The board keeps a fixed rectangle and is scaled to fit its area, so
// a resize never needs a new board layout.
#include "scene/GameScreenLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

using engine::Vector2;

void GameScreenLayout::Start() { Update(); }

void GameScreenLayout::Update() {
  auto* self = GetComponent<engine::RectTransform>();
  if (!self) return;
  const Vector2 size = self->rect().size();
  if (size == arranged_) return;
  Arrange(size);
}

void GameScreenLayout::Arrange(Vector2 size) {
  arranged_ = size;
  if (!hud || !buttons || !boardArea || !board) return;
  auto place = [](engine::RectTransform* r, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                  Vector2 offsetMax) {
    r->SetAnchors(anchorMin, anchorMax);
    r->SetOffsetMin(offsetMin);
    r->SetOffsetMax(offsetMax);
  };
  const float m = kMargin;
  Vector2 area;
  if (size.x <= size.y) {
    for (engine::RectTransform* r : {hud.get(), buttons.get()}) r->SetLocalScale(engine::Vector3(1, 1, 1));
    place(hud.get(), {0, 1}, {1, 1}, {m, -kBarHeight}, {-m, -m});
    place(buttons.get(), {0, 0}, {1, 0}, {m, m}, {-m, kBarHeight});
    place(boardArea.get(), {0, 0}, {1, 1}, {m, kBarHeight + m}, {-m, -kBarHeight - m});
    area = {size.x - 2 * m, size.y - 2 * kBarHeight - 2 * m};
  } else {
    // The board takes a square on the left as tall as the screen allows; the counters and the
    // buttons stand together, centred in the rest, enlarged to use the room there is.
    const float side = std::min(size.y - 2 * m, size.x * 0.62f);
    place(boardArea.get(), {0, 0}, {0, 1}, {m, m}, {side + m, -m});
    area = {side, size.y - 2 * m};
    const float left = side + 2 * m, width = size.x - left - m;
    const float group = 2 * kBarHeight + m;
    const float scale = std::clamp(std::min(width / kBoardSide, (size.y - 2 * m) / group), 0.5f, 1.8f);
    const Vector2 centre{left + width / 2, size.y / 2};
    auto stand = [&](engine::RectTransform* r, float dy) {
      r->SetAnchors({0, 0}, {0, 0});
      r->SetSizeDelta({width / scale, kBarHeight});
      r->SetAnchoredPosition({centre.x, centre.y + dy * scale});
      r->SetLocalScale(engine::Vector3(scale, scale, 1));
    };
    stand(hud.get(), (kBarHeight + m) / 2);
    stand(buttons.get(), -(kBarHeight + m) / 2);
  }
  const float scale = std::max(0.01f, std::min(area.x, area.y) / kBoardSide);
  board->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  board->SetSizeDelta({kBoardSide, kBoardSide});
  board->SetAnchoredPosition({0, 0});
  board->SetLocalScale(engine::Vector3(scale, scale, 1));
}

}  // namespace lumo::pathgrid
