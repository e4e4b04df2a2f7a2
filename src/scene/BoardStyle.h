// The board's colours, read from content/board.json: the line palette and the cell pictures'
// tints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace lumo::pathgrid {

struct BoardStyle {
  std::vector<engine::Color> lineColors{engine::Color(0.5f, 0.5f, 0.5f, 1.0f)};
  engine::Color screenBackground{0.07f, 0.08f, 0.11f, 1.0f};
  engine::Color cellBackground{0.11f, 0.13f, 0.19f, 1.0f};
  engine::Color block{0.23f, 0.25f, 0.32f, 1.0f};
  engine::Color gridLine{0.17f, 0.2f, 0.27f, 1.0f};
  engine::Color border{0.35f, 0.4f, 0.5f, 1.0f};
  engine::Color hint{1.0f, 1.0f, 1.0f, 1.0f};
  float placedAlpha = 0.28f;
  // The letter shown on each line colour's dots when colour labels are on (same order as
  // lineColors); a colour past the list's end shows none.
  std::vector<std::string> lineLabels;

  static constexpr const char* kFile = "content/board.json";

  // The style in `json`; a missing or unreadable entry keeps its default and adds a line to
  // `problems` (the game goes on with the defaults).
  static BoardStyle Parse(std::string_view json, std::vector<std::string>* problems);
  // Reads the file below the content root; problems go to the log.
  static BoardStyle Load(const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
