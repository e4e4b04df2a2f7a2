// A room copy's data: its id, its name and its furniture groups.
#include "home/Room.h"

// Copies each group's dependOnIndex in order, so entry i of the result belongs to group i.
std::vector<int> Room::Prerequisites() const {
  std::vector<int> deps;
  for (const FurnitureGroup& g : furnitureGroups) deps.push_back(g.dependOnIndex);
  return deps;
}

void Room::ShowGroups(const std::vector<int>& groups) {
  for (int index : groups) {
    // The check comes before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= GroupCount()) continue;
    for (const engine::Ref<engine::GameObject>& piece : furnitureGroups[static_cast<size_t>(index)].furnitures)
      if (piece) piece->SetActive(true);
  }
}

void Room::ShowAllGroups() {
  for (const FurnitureGroup& g : furnitureGroups)
    for (const engine::Ref<engine::GameObject>& piece : g.furnitures)
      if (piece) piece->SetActive(true);
}
