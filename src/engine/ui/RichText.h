// Splits label text with <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> tags into coloured runs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class RichText {
 public:
  // Tags may nest. A tag that does not parse, a closing tag without an opening one and an
  // opening tag that is never closed are kept as plain text. Adjacent runs of the same colour
  // are merged; an empty text gives no runs.
  static std::vector<TextRun> Parse(std::string_view text);
  // The text without the tags that Parse honours (what a layout measures).
  static std::string StripTags(std::string_view text);
  // "#RRGGBB" or "#RRGGBBAA" (either case); anything else is none.
  static std::optional<Color> ParseHexColor(std::string_view hex);
};

}  // namespace engine
