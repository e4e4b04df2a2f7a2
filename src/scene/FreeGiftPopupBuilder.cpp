// Builds the "free_gift" popup: a gift of hints at the start of every tenth level.
#include "scene/FreeGiftPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/GameContent.h"
#include "scene/PopupKit.h"
#include "screens/ButtonAnimation.h"
#include "screens/FreeGiftPopup.h"
#include "screens/ScaleAnimation.h"

namespace lumo::pathgrid {

// Puts the gift popup together from PopupKit parts: title, pulsing box, message and two ways to
// close. The popup returned by Create is passed to the later kit calls and finally wrapped in the
// PopupInfo under the same id. The message starts empty and is exposed through messageText for
// FreeGiftPopup to fill.
PopupManager::PopupInfo FreeGiftPopupBuilder::Build(SceneParts& parts) {
  const IconSet& icons = parts.content.menuStyle.icons;
  auto* popup =
      PopupKit::Create<FreeGiftPopup>(parts.scene, parts.popupLayer, "free_gift", {PopupKit::kPanelWidth, 900.0f});
  PopupKit::Title(parts.scene, popup, "FREE GIFT!");
  engine::Transform* panel = PopupKit::PanelOf(popup);
  engine::Image* base =
      PopupKit::Icon(parts.scene, panel, "giftBase", icons, "gift_base", engine::Color::white(), {0, 110}, {230, 230});
  // The lid is a child of the base, so the pulse between 0.95 and 1.05 scales both as one box.
  PopupKit::Icon(parts.scene, base->transform(), "giftTop", icons, "gift_lid", engine::Color::white(), {0, 0},
                 {230, 230});
  auto* pulse = base->gameObject()->AddComponent<ScaleAnimation>();
  pulse->startScale = 0.95f;
  pulse->endScale = 1.05f;
  pulse->time = 0.6f;
  popup->messageText = PopupKit::Body(parts.scene, popup, "", 500.0f, 150.0f);
  engine::Button* collect = PopupKit::MainButton(parts.scene, popup, "collectButton", "COLLECT", 0.0f, 60.0f, 420.0f);
  collect->gameObject()->AddComponent<ButtonAnimation>();
  // Collecting passes no action of its own, so this wiring just cancels the popup.
  PopupKit::Cancels(collect, popup);
  PopupKit::CloseButton(parts.scene, popup);
  return PopupKit::Info("free_gift", popup);
}

}  // namespace lumo::pathgrid
