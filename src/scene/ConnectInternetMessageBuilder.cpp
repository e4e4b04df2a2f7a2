// Builds the no-connection notice the game manager raises at every level start.
#include "scene/ConnectInternetMessageBuilder.h"

#include "art/GameArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/GameContent.h"
#include "scene/MenuLayout.h"
#include "screens/BarFit.h"
#include "screens/ConnectInternetMessage.h"
#include "screens/GameScreenLayout.h"

namespace lumo::pathgrid {

namespace {
constexpr float kWidth = 620.0f;
constexpr float kHeight = 80.0f;
constexpr float kGap = 15.0f;  // between the top bar and the strip, and under the strip
const engine::Color kFace(0.55f, 0.16f, 0.22f, 0.94f);
}  // namespace

void ConnectInternetMessageBuilder::Build(SceneParts& parts) {
  auto* strip = parts.scene.CreateGameObject<engine::RectTransform>("connectInternetMessage", parts.effectLayer)
                    ->GetComponent<engine::RectTransform>();
  // Right under the top bar, growing with it in wide windows.
  auto* fit = strip->gameObject()->AddComponent<BarFit>();
  fit->top = true;
  fit->width = kWidth;
  fit->height = kHeight;
  fit->offset = MenuLayout::kTopBarHeight + kGap;
  auto* face = strip->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = kFace;
  face->raycastTarget = false;  // a notice: the board under it still answers
  auto* labelRect =
      parts.scene.CreateGameObject<engine::RectTransform>("Label", strip)->GetComponent<engine::RectTransform>();
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetOffsetMin({0, 0});
  labelRect->SetOffsetMax({0, 0});
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
  label->text = "No internet connection";
  label->font = parts.content.menuStyle.fonts.textBold;
  label->fontSize = 36;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  label->color = engine::Color::white();
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  strip->gameObject()->SetActive(false);
  strip->gameObject()->AddComponent<ConnectInternetMessage>();
  parts.connectInternetMessage = engine::Ref<engine::GameObject>(strip->gameObject());
  // While it shows, the game screen keeps the board and counters clear of it.
  if (auto* layout = parts.scene.FindObjectOfType<GameScreenLayout>()) {
    engine::Ref<engine::GameObject> shown = parts.connectInternetMessage;
    layout->config.noticeInset = [shown] { return shown && shown->activeSelf() ? kHeight + 2 * kGap : 0.0f; };
  }
}

}  // namespace lumo::pathgrid
