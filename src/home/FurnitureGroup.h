// One decoration task of a room: its description and price, the furniture it switches on
// (the first one's picture is the task's icon) and the group that must be built first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct FurnitureGroup {
  std::string taskDescription;
  int starsRequired = 0;
  // Pictures inside the room copy, inactive until the group is built.
  std::vector<engine::Ref<engine::GameObject>> furnitures;
  // -1: no prerequisite.
  int dependOnIndex = -1;
};
