// A typeface for labels: the file the back end renders with, and text measurement. Without a
// back end measurer the widths are an estimate (a fixed advance per character), enough for
// layouts in tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font {
 public:
  Font(std::string name, std::string path);
  static std::shared_ptr<Font> Create(std::string name, std::string path) {
    return std::make_shared<Font>(std::move(name), std::move(path));
  }
  // The font labels use when none is set (DejaVu Sans where installed).
  static const std::shared_ptr<Font>& Default();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }

  // Width of one line of plain text (no tags, no line breaks) at a font size, in canvas units.
  float MeasureWidth(std::string_view text, int fontSize) const;
  // Distance between two baselines at a font size.
  float LineHeight(int fontSize) const;

  // Installed by a back end that can measure real glyphs; null restores the estimate.
  using Measurer = std::function<float(const Font&, std::string_view text, int fontSize)>;
  static void SetMeasurer(Measurer measurer);

  // Slot for the back end's loaded faces; the engine never reads it.
  mutable std::shared_ptr<void> backendData;

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
