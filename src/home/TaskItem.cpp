// One offered decoration task: the first furniture picture, the description, the price and
// the button that buys it.
#include "home/TaskItem.h"

#include "engine/platform/Network.h"
#include "game/GameManager.h"
#include "home/HomeScreen.h"
#include "home/Room.h"
#include "home/RoomProgress.h"
#include "ui/PopupManager.h"

namespace {
constexpr const char* kNoInternetPopup = "no_internet";
constexpr const char* kNotEnoughStarsPopup = "not_enough_stars_currency";
}  // namespace

void TaskItem::Setup(std::shared_ptr<engine::Sprite> iconSprite, const FurnitureGroup& furGroup,
                     const std::string& roomID, HomeScreen* sceneRef, int furGroupIndex, Room* currentRoomScript) {
  homeScreen = sceneRef;
  if (icon) {
    icon->sprite = std::move(iconSprite);
    icon->preserveAspect = true;
    SetSpriteToOriginalSize(icon.get(), kIconSize);
    icon->SetEnabled(icon->sprite != nullptr);  // no white box for a missing picture
  }
  if (taskDescription) taskDescription->text = furGroup.taskDescription;
  if (starsCost) starsCost->text = std::to_string(furGroup.starsRequired);
  if (addFurnitureButton) {
    // The row's click is the purchase: the list-item base reports the button's clicks.
    uiButton = addFurnitureButton;
    Index = furGroupIndex;
    Data = roomID;
    // The group lives in the room copy's Room component, which outlives this row.
    engine::Ref<Room> room = currentRoomScript;
    const FurnitureGroup* group = &furGroup;
    engine::Ref<TaskItem> self = this;
    OnListItemClicked = [self, group, roomID, room](int index, const std::any&) {
      if (self && room) self->AddFurniture(*group, roomID, index, room.get());
    };
  }
}

void TaskItem::AddFurniture(const FurnitureGroup& furGroup, const std::string& roomID, int furGroupIndex,
                            Room* currentRoomScript) {
  auto* game = lumo::pathgrid::GameManager::Instance();
  if (!game || !homeScreen) return;
  switch (RoomProgress::Decide(engine::Network::IsReachable(), game->StarCurrency, furGroup.starsRequired)) {
    case RoomProgress::Purchase::NoNetwork:
      if (auto* popups = lumo::PopupManager::Instance()) popups->Show(kNoInternetPopup);
      return;
    case RoomProgress::Purchase::NotEnoughStars:
      if (auto* popups = lumo::PopupManager::Instance()) popups->Show(kNotEnoughStarsPopup);
      return;
    case RoomProgress::Purchase::Bought:
      break;
  }
  for (const engine::Ref<engine::GameObject>& piece : furGroup.furnitures) {
    if (!piece) continue;
    piece->SetActive(true);
    homeScreen->StartAnimateFurniture(piece.get());
  }
  homeScreen->PlayFurniturePlacedSound();
  std::vector<int>& progress = game->homeDecorationProgress[roomID];
  progress.push_back(furGroupIndex);
  game->StarCurrency -= furGroup.starsRequired;
  homeScreen->SetStarCurrencyText();
  game->SaveSoon();
  // Rebuilds the rows (this one goes) and, with nothing left to offer, completes the room.
  HomeScreen* screen = homeScreen.get();
  screen->SetupTaskList(currentRoomScript, progress, currentRoomScript->GroupCount(), roomID, false);
}

void TaskItem::SetSpriteToOriginalSize(engine::Image* image, float target) {
  if (!image || !image->sprite) return;
  const engine::Rect r = image->sprite->rect();
  const float w = r.width, h = r.height;
  if (w <= 0 || h <= 0) return;
  engine::RectTransform* rt = image->rectTransform();
  if (!rt) return;
  if (h > w)
    rt->SetSizeDelta({w * target / h, target});
  else
    rt->SetSizeDelta({target, target / w * h});
}
