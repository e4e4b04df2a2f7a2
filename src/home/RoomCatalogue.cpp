// The rooms of content/rooms/rooms.json in decorating order, faulty entries reported and left
// out.
#include "home/RoomCatalogue.h"

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace {

// Reads one picture entry as it stands and checks nothing; Parse uses it for backgrounds and
// furniture alike and tests the picture name afterwards.
RoomPlan::Piece ReadPiece(const engine::Json& node) {
  RoomPlan::Piece p;
  p.picture = node["picture"].AsString();
  p.x = node["x"].AsFloat();
  p.y = node["y"].AsFloat();
  p.width = node["width"].AsFloat();
  p.height = node["height"].AsFloat();
  return p;
}

// Drops prerequisites that name no group, then breaks every cycle by dropping the
// prerequisite of the group whose walk first comes back to itself.
void CheckPrerequisites(RoomPlan& room, const std::function<void(std::string)>& problem) {
  const int n = room.GroupCount();
  for (int i = 0; i < n; ++i) {
    // A reference, so that setting dep to -1 below changes the plan itself.
    int& dep = room.furnitureGroups[static_cast<size_t>(i)].dependOnIndex;
    // -1 is the valid mark for "none", so it passes; any other negative index, or one at or past
    // n, names no group. With 3 groups, 3 and -2 are dropped while 2 stays.
    if (dep != -1 && (dep < 0 || dep >= n)) {
      problem("room \"" + room.roomID + "\": group " + std::to_string(i) + " depends on group " + std::to_string(dep) +
              ", which does not exist; it is offered without it");
      dep = -1;
    }
  }
  // Runs after the range check above, since the walk uses each prerequisite directly as an index.
  // Example: with 0 needing 1 and 1 needing 0, the walk from 0 goes 1, 0 and group 0 loses its
  // prerequisite; the walk from 1 then goes 0, -1 and group 1 keeps its own.
  for (int i = 0; i < n; ++i) {
    // A walk of more than n steps along prerequisites has met a cycle.
    int at = i, steps = 0;
    while (at != -1 && steps <= n) {
      at = room.furnitureGroups[static_cast<size_t>(at)].dependOnIndex;
      ++steps;
      if (at == i) break;
    }
    // True only when the walk came back to its start. A group that merely leads into a cycle
    // further on stops at the step limit with another index in hand and keeps its prerequisite;
    // the cycle is cut when the loop reaches one of its own members.
    if (at == i) {
      problem("room \"" + room.roomID + "\": group " + std::to_string(i) +
              "'s prerequisites go round in a cycle; it is offered without its own");
      room.furnitureGroups[static_cast<size_t>(i)].dependOnIndex = -1;
    }
  }
}

}  // namespace

// Builds the list room by room, and a fault costs only the smallest part it touches: a picture, a
// prerequisite, a price or one room. Only unparsable text or a missing room list gives an empty
// catalogue.
RoomCatalogue RoomCatalogue::Parse(std::string_view json, const std::function<bool(const std::string&)>& pictureExists,
                                   std::vector<std::string>* problems) {
  RoomCatalogue catalogue;
  // Lets the code below report without testing for a null `problems` each time.
  auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  engine::Json root;
  try {
    root = engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    problem(e.what());
    return catalogue;
  }
  if (!root["rooms"].IsArray()) {
    problem("there is no list of rooms");
    return catalogue;
  }
  // Tests and reports in one step; the caller decides what leaving out means: a background loses
  // its picture name, a furniture piece is not added.
  auto knownPicture = [&](const RoomPlan::Piece& piece, const std::string& roomID) {
    if (pictureExists(piece.picture)) return true;
    problem("room \"" + roomID + "\": no picture \"" + piece.picture + "\"; it is left out");
    return false;
  };
  for (const engine::Json item : root["rooms"].AsArray()) {
    RoomPlan room;
    room.roomID = item["roomID"].AsString();
    room.roomName = item["roomName"].AsString();
    if (room.roomID.empty()) {
      problem("a room has no roomID; it is left out");
      continue;
    }
    bool duplicate = false;
    // Compares with the rooms accepted so far, so the first of two equal ids wins. An earlier room
    // that was itself left out does not count as a duplicate.
    for (const RoomPlan& other : catalogue.rooms) duplicate = duplicate || other.roomID == room.roomID;
    if (duplicate) {
      problem("room \"" + room.roomID + "\" comes twice; the second is left out");
      continue;
    }
    room.background = ReadPiece(item["background"]);
    // An empty background name is allowed and raises no problem; only a name that is given but
    // unknown is reported and cleared.
    if (!room.background.picture.empty() && !knownPicture(room.background, room.roomID))
      room.background.picture.clear();
    if (!item["furnitureGroups"].IsArray()) problem("room \"" + room.roomID + "\" has no furniture groups");
    for (const engine::Json g : item["furnitureGroups"].AsArray()) {
      RoomPlan::Group group;
      group.taskDescription = g["taskDescription"].AsString();
      group.starsRequired = g["starsRequired"].AsInt();
      // 0 is a real group index, so a missing key has to become -1 explicitly rather than be read
      // as a number.
      group.dependOnIndex = g["dependOnIndex"].Exists() ? g["dependOnIndex"].AsInt() : -1;
      if (group.starsRequired < 0) {
        problem("room \"" + room.roomID + "\": \"" + group.taskDescription + "\" has a negative price; it costs 0");
        group.starsRequired = 0;
      }
      if (g["furnitures"].IsArray()) {
        for (const engine::Json f : g["furnitures"].AsArray()) {
          RoomPlan::Piece piece = ReadPiece(f);
          if (knownPicture(piece, room.roomID)) group.furnitures.push_back(piece);
        }
      }
      // The group is added even when all its pieces were left out, because dropping it would shift
      // the index of every later group and prerequisites refer to groups by index.
      room.furnitureGroups.push_back(std::move(group));
    }
    if (room.furnitureGroups.empty()) {
      problem("room \"" + room.roomID + "\" has no furniture groups; it is left out");
      continue;
    }
    // Waits until all groups are read, since a group may depend on one listed after it and the
    // range check needs the final count.
    CheckPrerequisites(room, problem);
    catalogue.rooms.push_back(std::move(room));
  }
  return catalogue;
}

RoomCatalogue RoomCatalogue::Load(const std::string& contentRoot) {
  const std::string path = contentRoot + "/" + kFile;
  const std::filesystem::path art = std::filesystem::path(contentRoot) / kArtFolder;
  auto pictureExists = [&art](const std::string& name) {
    // The name must be a plain file name without extension: "sofa" is looked up as sofa.svg
    // directly in the art folder, while an empty name or one with a slash or ".." counts as no
    // picture.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    // With an error code, is_regular_file returns false on a file system error instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(art / (name + ".svg"), ec);
  };
  std::vector<std::string> problems;
  RoomCatalogue catalogue;
  std::string fault;
  // If the file cannot be read, the catalogue stays empty and the reason joins the same list of
  // warnings as the parse problems.
  if (auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault))
    catalogue = Parse(*text, pictureExists, &problems);
  else
    problems.push_back(fault);
  for (const std::string& p : problems) engine::Log::Warning("[RoomCatalogue] " + path + ": " + p);
  return catalogue;
}
