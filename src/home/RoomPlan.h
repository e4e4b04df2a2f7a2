// One room as the configuration gives it: id, name, background picture and the furniture
// groups with their prices, prerequisites and the pictures they place (plain data).
#pragma once

#include <string>
#include <vector>

struct RoomPlan {
  // A picture placed in the room: centre and size in world units from the room's centre, y up.
  struct Piece {
    std::string picture;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
  };
  struct Group {
    std::string taskDescription;
    int starsRequired = 0;
    // The group that must be built before this one is offered; -1: none.
    int dependOnIndex = -1;
    // The first piece's picture is the task's icon.
    std::vector<Piece> furnitures;
  };

  std::string roomID;
  std::string roomName;
  Piece background;
  std::vector<Group> furnitureGroups;

  int GroupCount() const { return static_cast<int>(furnitureGroups.size()); }
};
