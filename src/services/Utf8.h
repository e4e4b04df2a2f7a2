// UTF-8 checks shared by the save writer and the save file reader.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumo {

// Length of the well-formed UTF-8 sequence that starts at text[index], or 0 when it is
// broken (overlong forms, surrogates and code points above U+10FFFF count as broken).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t index);

}  // namespace lumo
