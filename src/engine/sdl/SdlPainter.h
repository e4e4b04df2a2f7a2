// Draws a RenderList with an SDL_Renderer: textured quads (rotated, tinted, clipped) and
// SDL2_ttf text with colour runs, caching textures per picture and per string.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;
class Texture;

class SdlPainter {
 public:
  // Draws with `renderer`, which must outlive the painter (the painter frees its textures).
  explicit SdlPainter(SDL_Renderer* renderer);
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;
  ~SdlPainter();

  // Clears to the list's background and draws every item; the caller presents or reads back.
  void Draw(const RenderList& list);
  // Width of one line of plain text with the real glyphs, in font-size pixels.
  float MeasureWidth(const Font& font, std::string_view text, int fontSize);
  float LineHeight(const Font& font, int fontSize);

  size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct Picture {  // one texture in several sizes, halving each time; null until first drawn
    std::weak_ptr<Texture> owner;
    int version = -1;
    std::vector<SDL_Texture*> levels;
    // Per size: the rectangle holding every visible pixel, and whether all are opaque.
    std::vector<Rect> visible;
    std::vector<bool> opaque;
    // Regions of the full-size picture (x, y, w, h) found to be all opaque white or not: the
    // middle of a sliced panel is filled rather than stretched and tinted.
    std::map<std::tuple<int, int, int, int>, bool> solidWhite;
    int lastUsed = 0;
  };
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int lastUsed = 0;
    int framesUsed = 0;
  };
  struct OpenFont {
    TTF_Font* font = nullptr;  // null: the file could not be opened (not tried again)
    int lastUsed = 0;
    int framesUsed = 0;
  };

  void DrawQuad(const RenderItem& item);
  // Fills the upright rectangle of four corners; false (nothing drawn) when it is not upright.
  bool FillUpright(const Vector2 corners[4], const Color& color);
  bool SolidWhite(Picture& pic, const Texture& texture, const Rect& source);
  void DrawText(const RenderItem& item);
  // Draws `source` of `texture` over the four corners (rotated rectangle or free quad).
  void DrawTexture(SDL_Texture* texture, const Rect& source, const Vector2 corners[4], const Color& color);
  Picture* PictureFor(const std::shared_ptr<Texture>& texture);
  // Makes the copy of `texture` at `level` (halved that many times) unless it is there.
  bool MakeLevel(Picture& pic, const Texture& texture, int level);
  Label* LabelFor(const RenderItem& item);
  TTF_Font* FontFor(const Font& font, int size, bool bold);
  void CloseLeastRecentFont();
  void Forget(int olderThan);

  SDL_Renderer* renderer_;
  SDL_Texture* white_ = nullptr;  // a white texture for plain colour quads
  std::unordered_map<const Texture*, Picture> pictures_;
  std::unordered_map<std::string, Label> texts_;
  std::unordered_map<std::string, float> widths_;  // font path, size and text -> width
  std::string widthKey_;                           // the key being looked up
  std::map<std::tuple<std::string, int, bool>, OpenFont> fonts_;
  int frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace engine
