// A UI label: a string (with rich-text colour tags when richText is set), font, size, colour,
// alignment and overflow rules. Lines() gives the renderer the text broken into lines of
// coloured runs, wrapped to the rectangle's width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  std::shared_ptr<Font> font;  // null: Font::Default()
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  void SetText(std::string value) { text = std::move(value); }
  const std::shared_ptr<Font>& effectiveFont() const;
  // The text split into runs (one plain run when richText is off).
  std::vector<TextRun> runs() const;
  // The characters that are shown (tags removed).
  std::string displayedText() const;
  // Lines of runs: explicit line breaks, and word wrapping at `width` when wrapping is on
  // (a negative width wraps nothing). A word longer than the width gets a line of its own.
  std::vector<std::vector<TextRun>> Lines(float width) const;
  // Lines wrapped to the current rectangle.
  std::vector<std::vector<TextRun>> Lines() const;

  // Unwrapped width of the longest line; height of the lines at the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
};

}  // namespace engine
