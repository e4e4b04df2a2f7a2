// Strict reads of the values in a save section: integers that are whole numbers in a range,
// and the "_"-joined integer strings. What a hand edit or a cut-off write leaves behind is
// refused rather than read as something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Json;
}

namespace lumo::pathgrid {

class SaveFields {
 public:
  // A JSON number that is a whole number within [min, max]; none for anything else (a
  // string, a fraction, a number out of range).
  static std::optional<int32_t> Int(const engine::Json& node, int64_t min, int64_t max);
  // A JSON string; none for anything else.
  static std::optional<std::string> String(const engine::Json& node);
  // "0_2_1" as 0, 2, 1: decimal parts without signs or leading zeros, each within
  // [min, max]; none when any part is not, or the text is empty.
  static std::optional<std::vector<int32_t>> JoinedInts(std::string_view text, int32_t min, int32_t max);
  static std::string Join(const std::vector<int32_t>& values);
};

}  // namespace lumo::pathgrid
