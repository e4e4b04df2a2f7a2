// Finds the levels the level runner plays: one level file, or the first pack of the shipped
// catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lumo::pathgrid {

class LevelData;

class ShippedLevels {
 public:
  // The level in one file; empty (with an error line) when it cannot be read.
  static std::vector<std::shared_ptr<LevelData>> FromFile(const std::string& path);
  // The levels of the catalogue's first pack, in order.
  static std::vector<std::shared_ptr<LevelData>> FirstPack(const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
