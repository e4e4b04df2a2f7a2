// The rules of decorating one room, on plain data: what is built, how much of it in words and
// bar units, which tasks are offered, which room is shown, and whether a purchase goes ahead.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "home/RoomPlan.h"

class RoomProgress {
 public:
  static constexpr float kBarWidth = 400.0f;
  static constexpr int kMaxOfferedTasks = 2;

  // The group indices of a saved list that name a group of the room, first occurrences only,
  // in building order. Every other entry goes to `ignored` (one each) and stays in the save.
  static std::vector<int> Built(const std::vector<int>& saved, int groupCount, std::vector<int>* ignored = nullptr);
  static bool IsFinished(const std::vector<int>& saved, int groupCount);

  // "38%": the built share as a whole percentage, a half going to the even neighbour.
  static std::string PercentText(int builtCount, int groupCount);
  static float BarWidth(int builtCount, int groupCount);

  // The lowest group indices not built whose prerequisite is built (or who have none), at
  // most kMaxOfferedTasks of them.
  // `dependOnIndex` holds each group's prerequisite in group order.
  static std::vector<int> Offered(const std::vector<int>& dependOnIndex, const std::vector<int>& built);
  static std::vector<int> Offered(const RoomPlan& room, const std::vector<int>& built);

  struct Shown {
    int roomIndex = -1;  // -1: there are no rooms
    // Every room is finished: the last one is shown complete and offers nothing.
    bool isOutOfLevels = false;
  };
  static Shown RoomToShow(const std::vector<RoomPlan>& rooms, const std::map<std::string, std::vector<int>>& progress);

  enum class Purchase { NoNetwork, NotEnoughStars, Bought };
  // The network is asked about first: without it nothing is bought, affordable or not.
  static Purchase Decide(bool networkReachable, int starCurrency, int price);
};
