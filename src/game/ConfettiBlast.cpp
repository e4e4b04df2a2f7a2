// Confetti pieces thrown from the bottom edge with the engine's random source.
#include "game/ConfettiBlast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

void ConfettiBlast::OnEnable() {
  motions_.assign(pieces.size(), {});
  auto* area = GetComponent<engine::RectTransform>();
  const engine::Vector2 size = area ? area->rect().size() : engine::Vector2(1080, 1920);
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::RectTransform* piece = pieces[i].get();
    if (!piece) continue;
    // From the bottom corners towards the middle, high enough to cross most of the screen.
    const bool left = i % 2 == 0;
    const float x = (left ? -0.5f : 0.5f) * size.x;
    piece->SetAnchoredPosition({x, -0.5f * size.y});
    piece->SetLocalEulerZ(engine::Random::Range(0.0f, 360.0f));
    motions_[i].velocity = {(left ? 1.0f : -1.0f) * engine::Random::Range(150.0f, 900.0f),
                            engine::Random::Range(1600.0f, 2900.0f)};
    motions_[i].spin = engine::Random::Range(-540.0f, 540.0f);
    if (!colors.empty())
      if (auto* image = piece->gameObject()->GetComponent<engine::Image>())
        image->color = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  }
}

void ConfettiBlast::Update() {
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < pieces.size() && i < motions_.size(); ++i) {
    engine::RectTransform* piece = pieces[i].get();
    if (!piece) continue;
    Motion& m = motions_[i];
    m.velocity.y += gravity * dt;
    m.velocity.x *= 1.0f - 0.8f * dt;  // the air slows them sideways
    piece->SetAnchoredPosition(piece->anchoredPosition() + m.velocity * dt);
    piece->SetLocalEulerZ(piece->localEulerZ() + m.spin * dt);
  }
}

}  // namespace lumo::pathgrid
