// The rooms of content/rooms/rooms.json in decorating order. Faulty entries are reported and
// left out so that the rest still plays: a picture that does not exist, a prerequisite that
// names no group or closes a cycle (the prerequisite is dropped, the group kept, so that saved
// group indices keep their meaning).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "home/RoomPlan.h"

class RoomCatalogue {
 public:
  static constexpr const char* kFile = "content/rooms/rooms.json";
  static constexpr const char* kArtFolder = "content/rooms/art";

  // `pictureExists` answers whether a picture name can be drawn; problems get one line each.
  static RoomCatalogue Parse(std::string_view json, const std::function<bool(const std::string&)>& pictureExists,
                             std::vector<std::string>* problems);
  // Reads the file below the content root, the pictures being the .svg files of the art
  // folder; problems go to the log as warnings.
  static RoomCatalogue Load(const std::string& contentRoot);

  std::vector<RoomPlan> rooms;
};
