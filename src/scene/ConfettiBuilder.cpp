// The confetti: small tumbling strips in the line colours.
#include "scene/ConfettiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ConfettiBlast.h"
#include "scene/GameContent.h"
#include "scene/SceneParts.h"

namespace lumo::pathgrid {

namespace {
// Creates a fixed set of 70 pieces up front, so a burst can reuse them instead of creating
// objects. The pieces are children of one full-screen root, and ConfettiBlast on that root holds
// their rectangles and the line colours. The root is switched off last and handed on through
// parts.
constexpr int kPieces = 70;
constexpr float kPieceWidth = 20.0f;
constexpr float kPieceHeight = 34.0f;
}  // namespace

void ConfettiBuilder::Build(SceneParts& parts) {
  engine::GameObject* root = parts.FullScreen("confettiBlastVfx", parts.effectLayer);
  auto* blast = root->AddComponent<ConfettiBlast>();
  blast->colors = parts.content.boardStyle.lineColors;
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject* piece = parts.scene.CreateGameObject<engine::RectTransform>("Confetti", root->transform());
    auto* rect = piece->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({kPieceWidth, kPieceHeight});
    // The pieces lie over the screens, so they must not catch touches meant for the buttons below.
    piece->AddComponent<engine::Image>()->raycastTarget = false;
    blast->pieces.emplace_back(rect);
  }
  root->SetActive(false);
  parts.confettiBlastVfx = engine::Ref<engine::GameObject>(root);
}

}  // namespace lumo::pathgrid
