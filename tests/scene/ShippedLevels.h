// The shipped catalogue's levels as program tests play them: a level of the first pack, and the
// script command that draws one of its lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"

namespace lumo::test {

// The first pack of the first bundle, as content/catalogue.json lists it.
inline engine::Json FirstPack() {
  const std::string catalogue = std::string(PATHGRID_SOURCE_DIR) + "/content/catalogue.json";
  return engine::Json::Parse(engine::FileStorage::ReadAllText(catalogue).value_or("{}"))["bundles"][0]["packs"][0];
}

// Level `index` of the first pack as the catalogue ships it; null when it cannot be read.
inline std::shared_ptr<pathgrid::LevelData> FirstPackLevel(int index) {
  const engine::Json pack = FirstPack();
  auto asset =
      engine::TextAsset::Load(std::string(PATHGRID_SOURCE_DIR) + "/content/" + pack["levelFiles"][index].AsString());
  if (!asset) return nullptr;
  return std::make_shared<pathgrid::LevelData>(std::make_shared<const engine::TextAsset>(*asset),
                                               pack["packId"].AsString(), index);
}

// "draw R C R C ...": a drag over the line's cells.
inline std::string DrawCommand(const std::vector<pathgrid::CellPos>& line) {
  std::string draw = "draw";
  for (const pathgrid::CellPos& cell : line) draw += " " + std::to_string(cell.row) + " " + std::to_string(cell.col);
  return draw;
}

}  // namespace lumo::test
