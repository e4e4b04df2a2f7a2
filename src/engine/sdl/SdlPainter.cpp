// Draws a RenderList with an SDL_Renderer: textured quads (rotated, tinted, clipped) and
// SDL2_ttf text with colour runs, caching textures per picture and per string.
#include "engine/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kForgetAfterFrames = 600;  // a picture or label unused this long is freed
// A label drawn on fewer frames than this, and a font, go once unused this long.
constexpr int kTransientFrames = 4;
constexpr int kForgetTransientAfterFrames = 60;
constexpr size_t kFontBytes = 256 * 1024;        // about what an open face holds
constexpr int kMostOpenFonts = 8;                // font sizes kept open at once
constexpr size_t kTrimAfterBytes = 1024 * 1024;  // freed before memory goes back to the system
constexpr int kSmallestLevel = 4;
constexpr int kWhiteSize = 16;
constexpr size_t kMaxKeptWidths = 16384;  // measured strings kept, then forgotten all at once

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Gives fully transparent pixels the colour of their visible neighbours, so that linear
// filtering does not pull dark fringes in from (0, 0, 0, 0) around white art.
void BleedColour(std::vector<uint8_t>& px, int w, int h) {
  std::vector<uint8_t> out = px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
      if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* q = &px[(static_cast<size_t>(ny) * w + nx) * 4];
          if (q[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += q[c];
          ++n;
        }
      if (n > 0)
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
    }
  px.swap(out);
}

// Half the size in each direction, averaging in premultiplied alpha so colours stay true
// (integer sums: a colour is the alpha-weighted mean of the four, the alpha their rounded mean).
std::vector<uint8_t> Halve(const std::vector<uint8_t>& px, int w, int h, int& ow, int& oh) {
  ow = std::max(1, (w + 1) / 2);
  oh = std::max(1, (h + 1) / 2);
  std::vector<uint8_t> out(static_cast<size_t>(ow) * oh * 4);
  for (int y = 0; y < oh; ++y) {
    const uint8_t* rows[2] = {&px[static_cast<size_t>(std::min(h - 1, 2 * y)) * w * 4],
                              &px[static_cast<size_t>(std::min(h - 1, 2 * y + 1)) * w * 4]};
    for (int x = 0; x < ow; ++x) {
      const int cols[2] = {std::min(w - 1, 2 * x) * 4, std::min(w - 1, 2 * x + 1) * 4};
      uint32_t acc[3] = {0, 0, 0}, alpha = 0;
      for (const uint8_t* row : rows)
        for (int col : cols) {
          const uint8_t* q = row + col;
          for (int c = 0; c < 3; ++c) acc[c] += static_cast<uint32_t>(q[c]) * q[3];
          alpha += q[3];
        }
      uint8_t* p = &out[(static_cast<size_t>(y) * ow + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = alpha > 0 ? static_cast<uint8_t>(std::min<uint32_t>(255, acc[c] / alpha)) : 0;
      p[3] = static_cast<uint8_t>((alpha + 2) / 4);
    }
  }
  return out;
}

// The smallest rectangle holding every pixel that is not fully transparent (empty when none),
// and whether every pixel is opaque.
Rect VisibleBounds(const std::vector<uint8_t>& px, int w, int h, bool& opaque) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  opaque = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
      if (a != 255) opaque = false;
      if (a == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (x1 < 0) return Rect();
  return Rect::MinMaxRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 + 1),
                          static_cast<float>(y1 + 1));
}

SDL_Texture* Upload(SDL_Renderer* renderer, const std::vector<uint8_t>& px, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  // 16 x 16 rather than 1 x 1: the software renderer drops a clipped, scaled copy whose
  // clipped source would be less than a pixel.
  white_ = Upload(renderer_, std::vector<uint8_t>(kWhiteSize * kWhiteSize * 4, 255), kWhiteSize, kWhiteSize);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
  Forget(frame_ + 1);
  for (auto& [key, open] : fonts_)
    if (open.font) TTF_CloseFont(open.font);
  if (white_) SDL_DestroyTexture(white_);
  if (ttfStarted_) TTF_Quit();
}

void SdlPainter::Draw(const RenderList& list) {
  ++frame_;
  const Color& bg = list.background;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderClear(renderer_);
  for (const RenderItem& item : list.items) {
    if (item.color.a <= 0.0f) continue;
    if (item.clipped) {
      const SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
                          static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (item.kind == RenderItem::Kind::Quad)
      DrawQuad(item);
    else
      DrawText(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 120 == 0) Forget(frame_ - kForgetAfterFrames);
}

void SdlPainter::Forget(int olderThan) {
  size_t freed = 0;  // bytes of pixels given back
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.lastUsed < olderThan || it->second.owner.expired()) {
      for (SDL_Texture* t : it->second.levels) {
        if (!t) continue;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        freed += static_cast<size_t>(w) * h * 4;
        SDL_DestroyTexture(t);
      }
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  // A label seen on a few frames only was a step of a zoom or a pulse: it goes soon.
  const int transientBefore = std::max(olderThan, frame_ - kForgetTransientAfterFrames);
  const auto stale = [&](int lastUsed, int framesUsed) {
    return lastUsed < olderThan || (framesUsed < kTransientFrames && lastUsed < transientBefore);
  };
  for (auto it = texts_.begin(); it != texts_.end();) {
    const Label& label = it->second;
    if (stale(label.lastUsed, label.framesUsed)) {
      freed += static_cast<size_t>(label.width) * label.height * 4;
      SDL_DestroyTexture(label.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // Every size a zoom passes through opens a font of its own; those no longer used close.
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    const OpenFont& open = it->second;
    if (open.font && stale(open.lastUsed, open.framesUsed)) {
      TTF_CloseFont(it->second.font);
      freed += kFontBytes;
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
#ifdef __GLIBC__
  // The allocator keeps freed pixels for later unless asked; a screen left behind should not
  // go on counting against the game's resident memory.
  if (freed >= kTrimAfterBytes) malloc_trim(0);
#endif
}

SdlPainter::Picture* SdlPainter::PictureFor(const std::shared_ptr<Texture>& texture) {
  Picture& pic = pictures_[texture.get()];
  // A texture freed and another allocated at the same address must not reuse the old copy.
  const bool stale = pic.owner.lock() != texture || pic.version != texture->version();
  if (stale) {
    for (SDL_Texture* t : pic.levels)
      if (t) SDL_DestroyTexture(t);
    pic.levels.clear();
    pic.visible.clear();
    pic.opaque.clear();
    pic.solidWhite.clear();
    pic.owner = texture;
    pic.version = texture->version();
    // The sizes are known now; each copy is made when first drawn at its size, so a large
    // picture shown small costs no uploads of the sizes it is never drawn at.
    int count = 1;
    for (int w = std::max(texture->width(), 1), h = std::max(texture->height(), 1);
         w > kSmallestLevel && h > kSmallestLevel; ++count)
      w = std::max(1, (w + 1) / 2), h = std::max(1, (h + 1) / 2);
    pic.levels.assign(static_cast<size_t>(count), nullptr);
    pic.visible.assign(static_cast<size_t>(count), Rect());
    pic.opaque.assign(static_cast<size_t>(count), false);
  }
  pic.lastUsed = frame_;
  return pic.levels.empty() ? nullptr : &pic;
}

bool SdlPainter::MakeLevel(Picture& pic, const Texture& texture, int level) {
  if (pic.levels[static_cast<size_t>(level)]) return true;
  int w = texture.width(), h = texture.height();
  std::vector<uint8_t> px = texture.pixels();
  if (w <= 0 || h <= 0 || px.size() != static_cast<size_t>(w) * h * 4) {
    // A texture without pixels on this side (sized only) shows as plain white.
    w = std::max(w, 1);
    h = std::max(h, 1);
    px.assign(static_cast<size_t>(w) * h * 4, 255);
  }
  for (int l = 0; l < level; ++l) {
    int nw = 0, nh = 0;
    px = Halve(px, w, h, nw, nh);
    w = nw;
    h = nh;
  }
  BleedColour(px, w, h);
  SDL_Texture* t = Upload(renderer_, px, w, h);
  if (!t) return false;
  bool opaque = false;
  pic.visible[static_cast<size_t>(level)] = VisibleBounds(px, w, h, opaque);
  pic.opaque[static_cast<size_t>(level)] = opaque;
  pic.levels[static_cast<size_t>(level)] = t;
  return true;
}

bool SdlPainter::FillUpright(const Vector2 c[4], const Color& color) {
  const bool upright = std::fabs(c[0].y - c[1].y) < 1e-3f && std::fabs(c[0].x - c[3].x) < 1e-3f &&
                       std::fabs(c[2].x - c[1].x) < 1e-3f && std::fabs(c[2].y - c[3].y) < 1e-3f;
  if (!upright) return false;
  // Edges snap to whole pixels as upright pictures do, so fills tile with them.
  const int x0 = static_cast<int>(std::lround(std::min(c[0].x, c[2].x)));
  const int x1 = static_cast<int>(std::lround(std::max(c[0].x, c[2].x)));
  const int y0 = static_cast<int>(std::lround(std::min(c[0].y, c[2].y)));
  const int y1 = static_cast<int>(std::lround(std::max(c[0].y, c[2].y)));
  if (x1 <= x0 || y1 <= y0) return true;
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderFillRect(renderer_, &r);
  return true;
}

bool SdlPainter::SolidWhite(Picture& pic, const Texture& texture, const Rect& source) {
  const int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  if (x != source.x || y != source.y || w != source.width || h != source.height) return false;
  const auto key = std::make_tuple(x, y, w, h);
  if (auto found = pic.solidWhite.find(key); found != pic.solidWhite.end()) return found->second;
  const std::vector<uint8_t>& px = texture.pixels();
  const int tw = texture.width(), th = texture.height();
  bool solid =
      w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= tw && y + h <= th && px.size() == static_cast<size_t>(tw) * th * 4;
  // Source regions and pixel rows both count from the top.
  for (int row = y; solid && row < y + h; ++row)
    for (int col = x; solid && col < x + w; ++col) {
      const uint8_t* p = &px[(static_cast<size_t>(row) * tw + col) * 4];
      solid = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
    }
  pic.solidWhite.emplace(key, solid);
  return solid;
}

void SdlPainter::DrawQuad(const RenderItem& item) {
  if (!item.texture) {
    // A plain rectangle (a popup's dimmed backdrop) is filled: the software renderer blends a
    // fill several times faster than it stretches and tints a texture.
    if (!FillUpright(item.corners, item.color))
      DrawTexture(white_, Rect(0, 0, kWhiteSize, kWhiteSize), item.corners, item.color);
    return;
  }
  Picture* pic = PictureFor(item.texture);
  if (!pic) return;
  // The opaque white middle of a sliced panel or button is its tint, filled.
  if (SolidWhite(*pic, *item.texture, item.source) && FillUpright(item.corners, item.color)) return;
  // Draw from the smallest copy that is still at least as large as the picture on screen.
  const float shownW = Length(item.corners[1] - item.corners[0]);
  const float shownH = Length(item.corners[3] - item.corners[0]);
  const float factor =
      std::min(item.source.width / std::max(shownW, 1.0f), item.source.height / std::max(shownH, 1.0f));
  int level = factor > 1.0f ? static_cast<int>(std::floor(std::log2(factor))) : 0;
  level = std::clamp(level, 0, static_cast<int>(pic->levels.size()) - 1);
  // A region must fall on whole pixels of the smaller copy (the pieces of a sliced sprite).
  auto aligned = [&item](int l) {
    const float step = static_cast<float>(1 << l);
    for (float v : {item.source.x, item.source.y, item.source.width, item.source.height})
      if (std::fmod(v, step) != 0.0f) return false;
    return true;
  };
  while (level > 0 && !aligned(level)) --level;
  while (level >= 0 && !MakeLevel(*pic, *item.texture, level)) --level;
  if (level < 0) return;
  const float scale = 1.0f / static_cast<float>(1 << level);
  const Rect src(item.source.x * scale, item.source.y * scale, item.source.width * scale, item.source.height * scale);
  // Only the part of the region that has visible pixels is drawn: most cell pictures (grid
  // lines, borders, line pieces) are largely transparent, and blending nothing costs as much
  // as blending something. The drawn corners shrink in proportion.
  const Rect& visible = pic->visible[level];
  const float x0 = std::max(src.xMin(), visible.xMin()), x1 = std::min(src.xMax(), visible.xMax());
  const float y0 = std::max(src.yMin(), visible.yMin()), y1 = std::min(src.yMax(), visible.yMax());
  if (x1 <= x0 || y1 <= y0) return;
  const float u0 = (x0 - src.x) / src.width, u1 = (x1 - src.x) / src.width;
  const float v0 = (y0 - src.y) / src.height, v1 = (y1 - src.y) / src.height;
  const Vector2* c = item.corners;
  auto at = [c](float u, float v) { return c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v; };
  const Vector2 corners[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
  SDL_Texture* texture = pic->levels[level];
  // Opaque pictures in an opaque colour are copied, not blended.
  const bool copy = pic->opaque[level] && item.color.a >= 1.0f && !item.clipped;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  DrawTexture(texture, Rect::MinMaxRect(x0, y0, x1, y1), corners, item.color);
}

void SdlPainter::DrawTexture(SDL_Texture* texture, const Rect& source, const Vector2 c[4], const Color& color) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  const Vector2 across = c[1] - c[0], down = c[3] - c[0];
  const float w = Length(across), h = Length(down);
  if (w < 1e-3f || h < 1e-3f) return;
  const bool rectangle = std::fabs(across.x * down.x + across.y * down.y) < 1e-3f * w * h &&
                         Length(c[2] - (c[1] + down)) < 0.01f * (w + h);
  if (rectangle) {
    const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const bool mirrored = across.x * down.y - across.y * down.x < 0;
    const double angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
    if (!mirrored && std::fabs(angle) < 0.01) {
      // Upright pictures snap their edges to whole pixels, each edge on its own, so that
      // neighbours sharing an edge (board cells, the pieces of a sliced panel) tile without
      // gaps or double-drawn seams whatever the scale.
      const int x0 = static_cast<int>(std::lround(dst.x)), x1 = static_cast<int>(std::lround(dst.x + dst.w));
      const int y0 = static_cast<int>(std::lround(dst.y)), y1 = static_cast<int>(std::lround(dst.y + dst.h));
      if (x1 <= x0 || y1 <= y0) return;
      const SDL_Rect snapped{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderCopy(renderer_, texture, &src, &snapped);
    } else {
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    return;
  }
  // A sheared quad: two triangles (the software renderer's slow path, rarely needed).
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float u0 = source.x / tw, v0 = source.y / th, u1 = source.xMax() / tw, v1 = source.yMax() / th;
  const SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  const SDL_Vertex v[4] = {{{c[0].x, c[0].y}, col, {u0, v0}},
                           {{c[1].x, c[1].y}, col, {u1, v0}},
                           {{c[2].x, c[2].y}, col, {u1, v1}},
                           {{c[3].x, c[3].y}, col, {u0, v1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

TTF_Font* SdlPainter::FontFor(const Font& font, int size, bool bold) {
  size = std::clamp(size, 1, 512);
  auto key = std::make_tuple(font.path(), size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    if (it->second.lastUsed != frame_) ++it->second.framesUsed;
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  if (!ttfStarted_) {
    if (TTF_Init() != 0) return nullptr;
    ttfStarted_ = true;
  }
  // SDL2_ttf opens the file by name: a FIFO would hold the frame, a huge file fill memory.
  TTF_Font* f = nullptr;
  if (const std::string fault = FileStorage::RegularFileFault(font.path(), FileCaps::kFont); !fault.empty())
    Log::Warning("[SdlPainter] the font " + font.path() + " " + fault + "; its text is not drawn");
  else
    f = TTF_OpenFont(font.path().c_str(), size);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f) CloseLeastRecentFont();
  fonts_[key] = {f, frame_, 1};  // a font that fails to open stays null and is not retried every frame
  return f;
}

void SdlPainter::CloseLeastRecentFont() {
  // Each open size holds its own copy of the face's tables and glyphs (some hundreds of KB):
  // beyond a handful, the one unused longest closes (never one this frame still uses).
  int open = 0;
  auto oldest = fonts_.end();
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (!it->second.font) continue;
    ++open;
    if (it->second.lastUsed < frame_ && (oldest == fonts_.end() || it->second.lastUsed < oldest->second.lastUsed))
      oldest = it;
  }
  if (open <= kMostOpenFonts || oldest == fonts_.end()) return;
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

float SdlPainter::MeasureWidth(const Font& font, std::string_view text, int fontSize) {
  // Wrapped labels are measured word by word on every frame they are laid out; the widths
  // are kept, so a still screen asks the font library nothing.
  // The key is built in a kept buffer: a hit allocates nothing.
  widthKey_.assign(font.path());
  widthKey_ += '\x1f';
  widthKey_ += std::to_string(fontSize);
  widthKey_ += '\x1f';
  widthKey_ += text;
  if (auto it = widths_.find(widthKey_); it != widths_.end()) return it->second;
  TTF_Font* f = FontFor(font, fontSize, false);
  int w = 0;
  if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, nullptr) != 0) return 0.0f;
  if (widths_.size() >= kMaxKeptWidths) widths_.clear();
  widths_.emplace(widthKey_, static_cast<float>(w));
  return static_cast<float>(w);
}

float SdlPainter::LineHeight(const Font& font, int fontSize) {
  TTF_Font* f = FontFor(font, fontSize, false);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(fontSize);
}

SdlPainter::Label* SdlPainter::LabelFor(const RenderItem& item) {
  // The key: everything that changes the label's pixels (its alpha is applied when drawn).
  char head[96];
  std::snprintf(head, sizeof head, "%d|%d|%d|%.3f|%02x%02x%02x|", item.fontPixels, item.bold ? 1 : 0,
                static_cast<int>(item.hAlign), item.lineSpacing, Byte(item.color.r), Byte(item.color.g),
                Byte(item.color.b));
  std::string key = item.font->path() + "|" + head;
  for (const auto& line : item.lines) {
    for (const TextRun& run : line) {
      char colour[24] = "";
      if (run.colored)
        std::snprintf(colour, sizeof colour, "\x1f%02x%02x%02x%02x\x1f", Byte(run.color.r), Byte(run.color.g),
                      Byte(run.color.b), Byte(run.color.a));
      key += colour;
      key += run.text;
    }
    key += '\n';
  }
  if (auto it = texts_.find(key); it != texts_.end()) {
    if (it->second.lastUsed != frame_) ++it->second.framesUsed;
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = FontFor(*item.font, item.fontPixels, item.bold);
  if (!font) return nullptr;

  // Each line: its runs rendered side by side, then the lines stacked and aligned.
  std::vector<std::vector<SDL_Surface*>> rendered(item.lines.size());
  std::vector<int> widths(item.lines.size(), 0);
  for (size_t l = 0; l < item.lines.size(); ++l)
    for (const TextRun& run : item.lines[l]) {
      if (run.text.empty()) continue;
      const Color c = run.colored ? run.color : Color(item.color.r, item.color.g, item.color.b, 1.0f);
      SDL_Surface* glyphs =
          TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255});
      if (!glyphs) continue;
      // A run's own alpha fades only its glyphs.
      if (run.colored && c.a < 1.0f) SDL_SetSurfaceAlphaMod(glyphs, Byte(c.a));
      rendered[l].push_back(glyphs);
      widths[l] += glyphs->w;
    }
  const int lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * item.lineSpacing)));
  const int blockW = std::max(1, widths.empty() ? 1 : *std::max_element(widths.begin(), widths.end()));
  const int blockH = std::max(1, lineSkip * static_cast<int>(item.lines.size()));
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (size_t l = 0; l < rendered.size(); ++l) {
    int x = item.hAlign == RenderItem::HAlign::Left     ? 0
            : item.hAlign == RenderItem::HAlign::Center ? (blockW - widths[l]) / 2
                                                        : blockW - widths[l];
    for (SDL_Surface* glyphs : rendered[l]) {
      if (block) {
        // Runs sit side by side: copy them, as blending onto transparent pixels darkens edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, static_cast<int>(l) * lineSkip, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, block, &at);
      }
      x += glyphs->w;
      SDL_FreeSurface(glyphs);
    }
  }
  if (!block) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, block);
  SDL_FreeSurface(block);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Label& label = texts_[key];
  label = Label{texture, blockW, blockH, frame_, 1};
  return &label;
}

void SdlPainter::DrawText(const RenderItem& item) {
  if (!item.font || item.lines.empty() || item.fontPixels <= 0) return;
  const Vector2 across = item.corners[1] - item.corners[0], down = item.corners[3] - item.corners[0];
  const float boxW = Length(across), boxH = Length(down);
  if (boxW < 1e-3f || boxH < 1e-3f) return;
  Label* label = LabelFor(item);
  if (!label) return;
  const Vector2 ax = across / boxW, ay = down / boxH;
  const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  const float x = item.hAlign == RenderItem::HAlign::Left     ? 0.0f
                  : item.hAlign == RenderItem::HAlign::Center ? (boxW - w) * 0.5f
                                                              : boxW - w;
  const float y = item.vAlign == RenderItem::VAlign::Top      ? 0.0f
                  : item.vAlign == RenderItem::VAlign::Middle ? (boxH - h) * 0.5f
                                                              : boxH - h;
  // Whole pixels keep glyphs sharp when the box is upright.
  Vector2 origin = item.corners[0] + ax * x + ay * y;
  if (std::fabs(ax.y) < 1e-4f && ax.x > 0) origin = Vector2(std::round(origin.x), std::round(origin.y));
  const Vector2 corners[4] = {origin, origin + ax * w, origin + ax * w + ay * h, origin + ay * h};
  const Color tint(1, 1, 1, item.color.a);  // the colours are in the glyphs already
  DrawTexture(label->texture, Rect(0, 0, w, h), corners, tint);
}

}  // namespace engine
