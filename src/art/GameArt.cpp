// The game's pictures as sprites, drawn once by code: the cell pieces, the finger cursor and
// a rounded panel for buttons and bars.
#include "art/GameArt.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace lumo::pathgrid {

namespace {

constexpr int kPanelPixels = 96;
constexpr float kPanelRadius = 36.0f;
constexpr float kPanelBorder = 40.0f;  // a multiple of 8: the slices fall on pixels of the smaller copies

std::shared_ptr<engine::Sprite> ToSprite(const char* name, const engine::PixelBuffer& pixels) {
  auto texture = engine::Texture::Create(name, pixels.width(), pixels.height());
  texture->SetPixels(pixels.bytes());
  return engine::Sprite::Create(name, texture);
}

}  // namespace

const GameArt& GameArt::Shared() {
  static const GameArt art;
  return art;
}

GameArt::GameArt() {
  for (size_t i = 0; i < cells_.size(); ++i) {
    const auto piece = static_cast<CellArt::Piece>(i);
    cells_[i] = ToSprite(CellArt::Name(piece), CellArt::Draw(piece, kCellPixels));
  }
  engine::PixelBuffer panel(kPanelPixels, kPanelPixels);
  const float s = static_cast<float>(kPanelPixels);
  panel.Fill(
      [s](engine::Vector2 p) {
        return engine::PixelBuffer::Box(p, {0, 0}, {s, s}, kPanelRadius);
      },
      engine::Color::white());
  panel_ = ToSprite("panel", panel);
  panel_->borderLeft = panel_->borderRight = panel_->borderTop = panel_->borderBottom = kPanelBorder;
}

}  // namespace lumo::pathgrid
