// A room copy's data: its id (the key of its saved progress), its name and its furniture
// groups, whose objects are pictures inside the copy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "home/FurnitureGroup.h"

class Room : public engine::Behaviour {
 public:
  std::string roomID;
  std::string roomName;
  std::vector<FurnitureGroup> furnitureGroups;

  int GroupCount() const { return static_cast<int>(furnitureGroups.size()); }
  // Each group's prerequisite, in group order.
  std::vector<int> Prerequisites() const;
  // Switches on every piece of the given groups, without animation (indices outside the room
  // are skipped).
  void ShowGroups(const std::vector<int>& groups);
  void ShowAllGroups();
};
