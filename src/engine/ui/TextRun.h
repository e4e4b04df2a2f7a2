// A stretch of a label's text drawn in one colour (from rich-text colour tags).
#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;           // the tag's colour; meaningful only when colored is set
  bool colored = false;  // false: drawn in the label's own colour

  bool operator==(const TextRun& o) const {
    return text == o.text && colored == o.colored && (!colored || color == o.color);
  }
};

}  // namespace engine
