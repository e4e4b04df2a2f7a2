// Strict reads of save values.
#include "game/SaveFields.h"

#include <cmath>

#include "engine/core/Json.h"

namespace lumo::pathgrid {

// A whole value written with a decimal point, such as 3.0, is read as 3, while 3.5 is refused.
// Both paths end in a narrowing cast, so min and max must themselves lie within the int32_t range.
std::optional<int32_t> SaveFields::Int(const engine::Json& node, int64_t min, int64_t max) {
  const nlohmann::json* raw = node.raw();
  if (!raw || !raw->is_number()) return std::nullopt;
  if (raw->is_number_integer()) {
    // Unsigned numbers beyond the signed range are out of any range asked for here.
    if (raw->is_number_unsigned() && raw->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    const int64_t v = raw->get<int64_t>();
    if (v < min || v > max) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  const double d = raw->get<double>();
  if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
    return std::nullopt;
  return static_cast<int32_t>(d);
}

std::optional<std::string> SaveFields::String(const engine::Json& node) {
  if (!node.IsString()) return std::nullopt;
  return node.AsString();
}

std::optional<std::vector<int32_t>> SaveFields::JoinedInts(std::string_view text, int32_t min, int32_t max) {
  std::vector<int32_t> values;
  if (text.empty()) return std::nullopt;
  size_t start = 0;
  // The bound includes text.size() so that a trailing separator yields one more, empty part: "1_"
  // is refused, while "0_2" ends with start at 4, past its length of 3.
  while (start <= text.size()) {
    size_t end = text.find('_', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    // Ten digits hold every int32_t value and keep the sum below 10^10, so the int64_t arithmetic
    // cannot overflow before the range check.
    if (part.empty() || part.size() > 10 || (part.size() > 1 && part[0] == '0')) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    values.push_back(static_cast<int32_t>(value));
    start = end + 1;
  }
  return values;
}

// An empty list gives an empty text, which JoinedInts refuses, so callers must treat that case
// separately.
std::string SaveFields::Join(const std::vector<int32_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += '_';
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace lumo::pathgrid
