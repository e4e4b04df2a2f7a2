// The save writer: save values to compact JSON text.
#include "services/Utilities.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumo {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is broken
// (overlong forms, surrogates and code points above U+10FFFF count as broken).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

// The contents of a JSON string for `text` (without the quotes).
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
}

bool NeedsEscaping(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return true;
  }
  return false;
}

// A key or string value with its quotes.
void AppendQuoted(std::string& out, std::string_view text, bool addQuoteEscapes) {
  const std::string_view quote = addQuoteEscapes ? "\\\"" : "\"";
  out += quote;
  if (!NeedsEscaping(text)) {
    out += text;  // the common case: ids and numbers as text
  } else if (!addQuoteEscapes) {
    AppendEscaped(out, text);
  } else {
    // Escaped once for the inner JSON and once more for the string it is embedded in.
    std::string inner;
    AppendEscaped(inner, text);
    AppendEscaped(out, inner);
  }
  out += quote;
}

}  // namespace

void Utilities::AppendJsonString(std::string& out, const SaveValue& data, bool addQuoteEscapes) {
  if (data.IsDictionary()) {
    const SaveDictionary& dictionary = data.AsDictionary();
    out += '{';
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      if (i != 0) out += ',';
      AppendQuoted(out, dictionary.KeyAt(i), addQuoteEscapes);
      out += ':';
      AppendJsonString(out, dictionary.ValueAt(i), addQuoteEscapes);
    }
    out += '}';
  } else if (data.IsList()) {
    const SaveList& list = data.AsList();
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i != 0) out += ',';
      AppendJsonString(out, list[i], addQuoteEscapes);
    }
    out += ']';
  } else if (data.IsString()) {
    AppendQuoted(out, data.AsString(), addQuoteEscapes);
  } else if (data.IsBool()) {
    out += data.AsBool() ? "true" : "false";
  } else {
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, data.AsInt());
    out.append(digits, result.ptr);
  }
}

std::string Utilities::ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes) {
  std::string out;
  AppendJsonString(out, data, addQuoteEscapes);
  return out;
}

}  // namespace lumo
