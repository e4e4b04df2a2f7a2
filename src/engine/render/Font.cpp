// Typefaces and text measurement.
#include "engine/render/Font.h"

namespace engine {

namespace {

// DejaVu Sans: an average advance of about 0.55 em, ascent plus descent about 1.16 em.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kLineHeight = 1.16f;
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Font::Measurer& InstalledMeasurer() {
  static Font::Measurer measurer;
  return measurer;
}

}  // namespace

Font::Font(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = Create("DejaVuSans", kDefaultFontPath);
  return font;
}

float Font::MeasureWidth(std::string_view text, int fontSize) const {
  if (auto& measurer = InstalledMeasurer()) return measurer(*this, text, fontSize);
  int codePoints = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++codePoints;  // count UTF-8 lead bytes only
  }
  return static_cast<float>(codePoints) * kEstimatedAdvance * static_cast<float>(fontSize);
}

float Font::LineHeight(int fontSize) const { return kLineHeight * static_cast<float>(fontSize); }

void Font::SetMeasurer(Measurer measurer) { InstalledMeasurer() = std::move(measurer); }

}  // namespace engine
