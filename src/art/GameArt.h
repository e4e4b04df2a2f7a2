// The game's pictures as sprites, drawn by code: the cell pieces, the finger cursor and a
// rounded panel for buttons and bars. A picture is made when a back end first draws it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/CellArt.h"
#include "engine/render/Sprite.h"

namespace lumo::pathgrid {

class GameArt {
 public:
  // Cell pictures are drawn at this many pixels a side; the back ends keep smaller copies,
  // so cells stay crisp from a phone's full-screen 5 x 5 board down to a 15 x 15 one.
  static constexpr int kCellPixels = 256;

  // The shared pictures (immutable; each drawn on first use).
  static const GameArt& Shared();

  // Every picture by name, with its size and its drawing (RGBA rows from the top): the cell
  // pieces in their order, then the panel. The build makes them once from this table.
  struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::function<std::vector<uint8_t>()> draw;
  };
  static std::vector<Picture> Pictures();

  const std::shared_ptr<engine::Sprite>& Cell(CellArt::Piece piece) const { return cells_[static_cast<size_t>(piece)]; }
  // A white rounded rectangle with nine-slice borders.
  const std::shared_ptr<engine::Sprite>& Panel() const { return panel_; }

 private:
  GameArt();
  std::array<std::shared_ptr<engine::Sprite>, static_cast<size_t>(CellArt::Piece::Count)> cells_;
  std::shared_ptr<engine::Sprite> panel_;
};

}  // namespace lumo::pathgrid
