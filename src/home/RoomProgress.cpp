// The rules of decorating one room, on plain data: what is built, how much of it in words and
// bar units, which tasks are offered, which room is shown, and whether a purchase goes ahead.
#include "home/RoomProgress.h"

#include <algorithm>
#include <cmath>

// Example: saved 2, 2, 7, 0 in a room of 3 groups gives built 2, 0 and ignored 2, 7.
std::vector<int> RoomProgress::Built(const std::vector<int>& saved, int groupCount, std::vector<int>* ignored) {
  std::vector<int> built;
  // A negative count is raised to 0, since cast to size_t it would ask for an enormous vector.
  std::vector<bool> seen(static_cast<size_t>(std::max(groupCount, 0)), false);
  for (int index : saved) {
    // The range tests come first, so `seen` is read only at indices it has.
    if (index < 0 || index >= groupCount || seen[static_cast<size_t>(index)]) {
      if (ignored) ignored->push_back(index);
      continue;
    }
    seen[static_cast<size_t>(index)] = true;
    built.push_back(index);
  }
  return built;
}

// A room with no groups counts as finished, since 0 >= 0.
bool RoomProgress::IsFinished(const std::vector<int>& saved, int groupCount) {
  // Counted over distinct real groups: a repeated or stale index must not finish a room early.
  return static_cast<int>(Built(saved, groupCount).size()) >= groupCount;
}

std::string RoomProgress::PercentText(int builtCount, int groupCount) {
  // Avoids dividing by zero and agrees with IsFinished, for which a room without groups is
  // complete.
  if (groupCount <= 0) return "100%";
  const float q = static_cast<float>(builtCount) / static_cast<float>(groupCount) * 100.0f;
  float whole = std::floor(q);
  const float rest = q - whole;
  // Rounds to nearest by hand, with a tie going up only from an odd number: 3 of 8 is 37.5 and
  // gives "38%", 1 of 8 is 12.5 and stays "12%".
  if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return std::to_string(static_cast<int>(whole)) + "%";
}

float RoomProgress::BarWidth(int builtCount, int groupCount) {
  // A full bar for a room without groups, matching the "100%" of PercentText.
  if (groupCount <= 0) return kBarWidth;
  return static_cast<float>(builtCount) / static_cast<float>(groupCount) * kBarWidth;
}

// Collects the plan's prerequisites and leaves the choice to the overload below, so both forms
// follow one rule.
std::vector<int> RoomProgress::Offered(const RoomPlan& room, const std::vector<int>& built) {
  std::vector<int> prerequisites;
  for (const RoomPlan::Group& g : room.furnitureGroups) prerequisites.push_back(g.dependOnIndex);
  return Offered(prerequisites, built);
}

std::vector<int> RoomProgress::Offered(const std::vector<int>& dependOnIndex, const std::vector<int>& built) {
  auto isBuilt = [&built](int i) { return std::find(built.begin(), built.end(), i) != built.end(); };
  std::vector<int> offered;
  const int groups = static_cast<int>(dependOnIndex.size());
  // Stops as soon as kMaxOfferedTasks are found. With prerequisites -1, 0, 0, -1 and nothing built
  // it offers 0 and 3; once 0 is built it offers 1 and 2, and 3 has to wait.
  for (int i = 0; i < groups && static_cast<int>(offered.size()) < kMaxOfferedTasks; ++i) {
    if (isBuilt(i)) continue;
    const int dep = dependOnIndex[static_cast<size_t>(i)];
    if (dep == -1 || isBuilt(dep)) offered.push_back(i);
  }
  return offered;
}

RoomProgress::Shown RoomProgress::RoomToShow(const std::vector<RoomPlan>& rooms,
                                             const std::map<std::string, std::vector<int>>& progress) {
  // The first unfinished room in list order is shown; a room with no saved entry counts as
  // unfinished.
  for (size_t i = 0; i < rooms.size(); ++i) {
    auto entry = progress.find(rooms[i].roomID);
    if (entry == progress.end() || !IsFinished(entry->second, rooms[i].GroupCount()))
      return {static_cast<int>(i), false};
  }
  // Reached when no room is unfinished. For an empty list it gives index -1 and false, so having
  // no rooms is not taken for having finished them all.
  return {static_cast<int>(rooms.size()) - 1, !rooms.empty()};
}

RoomProgress::Purchase RoomProgress::Decide(bool networkReachable, int starCurrency, int price) {
  if (!networkReachable) return Purchase::NoNetwork;
  // Having exactly the price is enough: 3 stars buy a task costing 3.
  if (starCurrency < price) return Purchase::NotEnoughStars;
  return Purchase::Bought;
}
