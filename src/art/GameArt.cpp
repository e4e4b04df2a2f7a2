// The game's pictures as sprites, drawn by code: the cell pieces, the finger cursor and a
// rounded panel for buttons and bars. Each picture's pixels are made when a back end first
// draws it, read from the build's prebuilt folder when it has them.
#include "art/GameArt.h"

#include "art/PrebuiltAssets.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace lumo::pathgrid {

namespace {

constexpr int kPanelPixels = 96;
constexpr float kPanelRadius = 36.0f;
constexpr float kPanelBorder = 40.0f;  // a multiple of 8: the slices fall on pixels of the smaller copies

std::vector<uint8_t> DrawPanel() {
  engine::PixelBuffer panel(kPanelPixels, kPanelPixels);
  const float s = static_cast<float>(kPanelPixels);
  panel.Fill(
      [s](engine::Vector2 p) {
        return engine::PixelBuffer::Box(p, {0, 0}, {s, s}, kPanelRadius);
      },
      engine::Color::white());
  return panel.bytes();
}

std::shared_ptr<engine::Sprite> ToSprite(const GameArt::Picture& picture) {
  auto texture = engine::Texture::Create(picture.name, picture.width, picture.height);
  texture->SetPixelSource([picture] {
    if (auto prebuilt = PrebuiltAssets::ReadPicture(picture.name, picture.width, picture.height))
      return std::move(*prebuilt);
    return picture.draw();
  });
  return engine::Sprite::Create(picture.name, texture);
}

}  // namespace

std::vector<GameArt::Picture> GameArt::Pictures() {
  std::vector<Picture> pictures;
  for (int i = 0; i < static_cast<int>(CellArt::Piece::Count); ++i) {
    const auto piece = static_cast<CellArt::Piece>(i);
    pictures.push_back({CellArt::Name(piece), kCellPixels, kCellPixels,
                        [piece] { return CellArt::Draw(piece, kCellPixels).bytes(); }});
  }
  pictures.push_back({"panel", kPanelPixels, kPanelPixels, &DrawPanel});
  return pictures;
}

const GameArt& GameArt::Shared() {
  static const GameArt art;
  return art;
}

GameArt::GameArt() {
  const std::vector<Picture> pictures = Pictures();
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = ToSprite(pictures[i]);
  panel_ = ToSprite(pictures.back());
  panel_->borderLeft = panel_->borderRight = panel_->borderTop = panel_->borderBottom = kPanelBorder;
}

}  // namespace lumo::pathgrid
