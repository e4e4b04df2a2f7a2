// The rules for a player's display name: trimmed, in Unicode's composed form (NFC), 3 to 24
// characters, each a letter or combining mark of any script, a digit, a space, "_", "-" or ".".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumo::server {

class DisplayName {
 public:
  static constexpr int kMinLength = 3;
  static constexpr int kMaxLength = 24;

  struct Result {
    std::optional<std::string> name;  // the form to store, when the text is acceptable
    std::string refusal;              // why not, otherwise
  };
  // Trims white space at both ends, composes, then checks length (in characters) and every
  // character. Invalid UTF-8 is refused, never repaired.
  static Result Normalize(std::string_view text);
};

}  // namespace lumo::server
