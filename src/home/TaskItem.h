// One offered decoration task: the first furniture picture, the description, the price and
// the button that buys it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/FurnitureGroup.h"
#include "ui/ClickableListItem.h"

class HomeScreen;
class Room;

class TaskItem : public lumo::ClickableListItem {
 public:
  static constexpr float kIconSize = 100.0f;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> taskDescription;
  engine::Ref<engine::Text> starsCost;
  engine::Ref<engine::Button> addFurnitureButton;
  engine::Ref<HomeScreen> homeScreen;

  void Setup(std::shared_ptr<engine::Sprite> iconSprite, const FurnitureGroup& furGroup, const std::string& roomID,
             HomeScreen* sceneRef, int furGroupIndex, Room* currentRoomScript);
  // Buys the task: the network first, then the price; on success the furniture appears and
  // the screen's task rows are rebuilt.
  void AddFurniture(const FurnitureGroup& furGroup, const std::string& roomID, int furGroupIndex,
                    Room* currentRoomScript);
  // Sizes the image to its sprite's aspect with the longer side `target` units.
  static void SetSpriteToOriginalSize(engine::Image* image, float target);
};
