// ICU's character database and normaliser: letters and marks "of any script" need Unicode's own
// tables, which a hand-written list would get wrong for most scripts.
#include "server/DisplayName.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <vector>

namespace lumo::server {
namespace {

// Of the spaces only U+0020 passes; a tab or no-break space inside a name is refused. Digits are
// decimal digits of any script, so a fraction sign such as U+00BD is not one.
bool Allowed(UChar32 c) {
  if (c == ' ' || c == '_' || c == '-' || c == '.') return true;
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

}  // namespace

DisplayName::Result DisplayName::Normalize(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length16 = 0;
  // Measure first; a strict conversion fails on any ill-formed byte sequence.
  u_strFromUTF8(nullptr, 0, &length16, text.data(), static_cast<int32_t>(text.size()), &status);
  // With no buffer, an overflow error is the expected outcome for non-empty text; any other
  // failure means bad input.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {std::nullopt, "display_name is not valid UTF-8"};
  // ICU functions do nothing when status already holds a failure, so the expected overflow must be
  // cleared before the real conversion.
  status = U_ZERO_ERROR;
  std::vector<UChar> utf16(static_cast<size_t>(length16) + 1);
  u_strFromUTF8(utf16.data(), length16 + 1, &length16, text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {std::nullopt, "display_name is not valid UTF-8"};

  // Trim white space (any script's) at both ends, by code point.
  int32_t begin = 0, end = length16;
  // U16_NEXT reads a surrogate pair as one character, and begin moves only once that character
  // proves to be white space. Text of nothing but white space ends with begin equal to end and
  // fails the length check.
  while (begin < end) {
    UChar32 c;
    int32_t next = begin;
    U16_NEXT(utf16.data(), next, end, c);
    if (!u_isUWhiteSpace(c)) break;
    begin = next;
  }
  while (end > begin) {
    UChar32 c;
    int32_t previous = end;
    U16_PREV(utf16.data(), begin, previous, c);
    if (!u_isUWhiteSpace(c)) break;
    end = previous;
  }

  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return {std::nullopt, "display_name cannot be normalised"};
  // NFC can lengthen UTF-16 text up to three times (U+FB2C becomes three units). The extra unit
  // leaves room for the terminator.
  std::vector<UChar> composed(static_cast<size_t>(end - begin) * 3 + 1);
  int32_t composedLength = unorm2_normalize(nfc, utf16.data() + begin, end - begin, composed.data(),
                                            static_cast<int32_t>(composed.size()), &status);
  if (U_FAILURE(status)) return {std::nullopt, "display_name cannot be normalised"};

  // Counts code points after composition, so "e" followed by U+0301 counts once, as does a
  // surrogate pair.
  int characters = 0;
  for (int32_t i = 0; i < composedLength;) {
    UChar32 c;
    U16_NEXT(composed.data(), i, composedLength, c);
    if (U_IS_SURROGATE(c) || !Allowed(c))
      return {std::nullopt, "display_name may hold only letters, marks, digits, spaces, '_', '-' and '.'"};
    ++characters;
  }
  // Tested after the loop, so "a!" is refused for its character rather than its length.
  if (characters < kMinLength || characters > kMaxLength)
    return {std::nullopt, "display_name must be 3 to 24 characters long"};

  std::string utf8;
  int32_t length8 = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &length8, composed.data(), composedLength, &status);
  // The measuring call overflows by design, so its status is cleared again.
  status = U_ZERO_ERROR;
  // Sized in bytes, not characters: "Zoé" needs 4. No room is left for a terminator, which ICU
  // reports as a warning and not as a failure.
  utf8.resize(static_cast<size_t>(length8));
  u_strToUTF8(utf8.data(), length8, &length8, composed.data(), composedLength, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    return {std::nullopt, "display_name cannot be normalised"};
  return {utf8, ""};
}

}  // namespace lumo::server
