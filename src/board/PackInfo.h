// A level pack: its catalogue values and the ordered level files it turns into levels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "board/PackUnlockType.h"

namespace engine {
struct TextAsset;
}

namespace lumo::pathgrid {

class PackInfo {
 public:
  // Configuration (from the catalogue); read, never written, by the game.
  std::string packId;
  std::string packName;
  std::string packDescription;
  PackUnlockType unlockType = PackUnlockType::None;
  int32_t unlockStarsAmount = 0;
  // Order defines each level's LevelIndex.
  std::vector<std::shared_ptr<const engine::TextAsset>> levelFiles;

  // The pack's levels, created on first use and kept (nothing is parsed then).
  const std::vector<std::shared_ptr<LevelData>>& LevelDatas();
  bool HasLevelDats() const { return levelDatas.has_value(); }

 private:
  void CreateLevelDatas();

  std::optional<std::vector<std::shared_ptr<LevelData>>> levelDatas;
};

}  // namespace lumo::pathgrid
