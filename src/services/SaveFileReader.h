// A fast strict JSON reader for the save file: the same documents and the same verdicts as
// engine::Json::Parse (nlohmann's parser), several times quicker on the number-heavy level
// records that make up most of a save.
#pragma once

#include <string_view>

#include "engine/core/Json.h"

namespace lumo {

class SaveFileReader {
 public:
  // Like engine::Json::Parse: blank text gives the empty node; malformed text, numbers out of
  // double range and nesting deeper than 256 throw engine::JsonError.
  static engine::Json Parse(std::string_view text);
};

}  // namespace lumo
