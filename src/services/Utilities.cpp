// The save writer: save values to compact JSON text.
#include "services/Utilities.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "services/Utf8.h"

namespace lumo {

namespace {

// List elements 0..99 as they are written after a comma (",7", ",42") and their length, four
// bytes in all: board positions, hint indices and counters are almost all small, and copying
// one word from a table beats branching on the number of digits.
struct SmallNumber {
  char text[3];          // the comma, then one or two digits (the third byte unused below 10)
  unsigned char length;  // with the comma
};
static_assert(sizeof(SmallNumber) == 4);
constexpr std::array<SmallNumber, 100> kSmallNumbers = [] {
  std::array<SmallNumber, 100> table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    const auto digit = [](std::size_t d) { return static_cast<char>('0' + d); };
    table[n] = n < 10 ? SmallNumber{{',', digit(n), '0'}, 2} : SmallNumber{{',', digit(n / 10), digit(n % 10)}, 3};
  }
  return table;
}();

// Longest text of one int32 ("-2147483648") and of one list element with its comma.
constexpr std::size_t kMaxIntLength = 11;
constexpr std::size_t kMaxElementLength = kMaxIntLength + 1;

[[gnu::noinline]] char* WriteLargeInt(char* at, int32_t value) {
  return std::to_chars(at, at + kMaxIntLength, value).ptr;
}

// Writes `value` at `at` (room for kMaxIntLength bytes) and returns the end of its text.
char* WriteInt(char* at, int32_t value) {
  if (static_cast<uint32_t>(value) < kSmallNumbers.size()) {
    const SmallNumber& small = kSmallNumbers[static_cast<std::size_t>(value)];
    std::memcpy(at, small.text + 1, 2);
    return at + small.length - 1;
  }
  return WriteLargeInt(at, value);
}

// Writes "," and `value` at `at` (room for kMaxElementLength bytes; a small number stores a
// whole table entry, whose spare bytes the next piece overwrites). Inlined into the list
// loop; a large or negative number takes the call.
[[gnu::always_inline]] inline char* WriteElement(char* at, int32_t value) {
  if (static_cast<uint32_t>(value) < kSmallNumbers.size()) {
    const SmallNumber& small = kSmallNumbers[static_cast<std::size_t>(value)];
    std::memcpy(at, &small, sizeof small);
    return at + small.length;
  }
  *at = ',';
  return WriteLargeInt(at + 1, value);
}

// Bytes that cannot stand as they are inside a JSON string: quote, backslash, control
// characters, and everything above ASCII (checked as UTF-8 on the slow path).
constexpr std::array<bool, 256> kNeedsEscaping = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
  return table;
}();

// Length of the start of `text` that is written as it is (all of it for a plain id).
std::size_t PlainPrefixLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !kNeedsEscaping[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

// Collects output in a local block and hands it to the string in large pieces: a save is
// hundreds of thousands of small pieces, and string appends one by one cost most of the time.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Put(char c) {
    if (used_ == kBlockSize) Flush();
    block_[used_++] = c;
  }
  void Put(std::string_view text) {
    if (text.size() > kBlockSize - used_) {
      Flush();
      if (text.size() > kBlockSize) {
        out_.append(text);
        return;
      }
    }
    std::memcpy(block_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void PutInt(int32_t value) {
    if (kBlockSize - used_ < kMaxIntLength) Flush();
    used_ = static_cast<std::size_t>(WriteInt(block_ + used_, value) - block_);
  }
  // "[a,b,c]" for a flat list, the hot path of a save. Every element goes out with a comma
  // before it and the first comma becomes the "["; elements go in runs that surely fit the
  // block, so the loop checks no space.
  void PutIntList(const SaveIntList& list) {
    if (list.empty()) {
      Put(std::string_view("[]"));
      return;
    }
    const int32_t* next = list.data();
    const int32_t* const last = next + list.size();
    bool opened = false;
    while (next != last) {
      std::size_t room = (kBlockSize - used_) / kMaxElementLength;
      if (room == 0) {
        Flush();
        room = kBlockSize / kMaxElementLength;
      }
      const int32_t* const stop = static_cast<std::size_t>(last - next) > room ? next + room : last;
      char* const start = block_ + used_;
      char* at = start;
      for (; next != stop; ++next) at = WriteElement(at, *next);
      if (!opened) {
        *start = '[';  // still in the block: nothing was flushed since
        opened = true;
      }
      used_ = static_cast<std::size_t>(at - block_);
    }
    Put(']');
  }
  void Flush() {
    out_.append(block_, used_);
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBlockSize = 16 * 1024;
  std::string& out_;
  char block_[kBlockSize];
  std::size_t used_ = 0;
};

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
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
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

// A key or string value with its quotes. The plain start goes out as it is (for an id, the
// whole string, in one scan); escaping only begins at the first byte that needs it, and
// since the plain bytes escape to themselves the result is the same as escaping everything.
void PutQuoted(JsonWriter& out, std::string_view text, bool addQuoteEscapes) {
  const std::string_view quote = addQuoteEscapes ? "\\\"" : "\"";
  out.Put(quote);
  const std::size_t plain = PlainPrefixLength(text);
  out.Put(text.substr(0, plain));
  if (plain != text.size()) {
    std::string escaped;
    AppendEscaped(escaped, text.substr(plain));
    if (addQuoteEscapes) {
      // Escaped once for the inner JSON and once more for the string it is embedded in.
      std::string twice;
      AppendEscaped(twice, escaped);
      escaped.swap(twice);
    }
    out.Put(escaped);
  }
  out.Put(quote);
}

void PutValue(JsonWriter& out, const SaveValue& data, bool addQuoteEscapes);

void PutDictionary(JsonWriter& out, const SaveDictionary& dictionary, bool addQuoteEscapes) {
  out.Put('{');
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    if (i != 0) out.Put(',');
    PutQuoted(out, dictionary.KeyAt(i), addQuoteEscapes);
    out.Put(':');
    PutValue(out, dictionary.ValueAt(i), addQuoteEscapes);
  }
  out.Put('}');
}

void PutValue(JsonWriter& out, const SaveValue& data, bool addQuoteEscapes) {
  if (data.IsDictionary()) {
    PutDictionary(out, data.AsDictionary(), addQuoteEscapes);
  } else if (data.IsIntList()) {
    out.PutIntList(data.AsIntList());
  } else if (data.IsList()) {
    const SaveList& list = data.AsList();
    out.Put('[');
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i != 0) out.Put(',');
      PutValue(out, list[i], addQuoteEscapes);
    }
    out.Put(']');
  } else if (data.IsString()) {
    PutQuoted(out, data.AsString(), addQuoteEscapes);
  } else if (data.IsBool()) {
    out.Put(data.AsBool() ? std::string_view("true") : std::string_view("false"));
  } else {
    out.PutInt(data.AsInt());
  }
}

}  // namespace

void Utilities::AppendJsonString(std::string& out, const SaveValue& data, bool addQuoteEscapes) {
  JsonWriter writer(out);
  PutValue(writer, data, addQuoteEscapes);
}

void Utilities::AppendJsonString(std::string& out, const SaveDictionary& data, bool addQuoteEscapes) {
  JsonWriter writer(out);
  PutDictionary(writer, data, addQuoteEscapes);
}

std::string Utilities::ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes) {
  std::string out;
  AppendJsonString(out, data, addQuoteEscapes);
  return out;
}

std::string Utilities::ConvertToJsonString(const SaveDictionary& data, bool addQuoteEscapes) {
  std::string out;
  AppendJsonString(out, data, addQuoteEscapes);
  return out;
}

}  // namespace lumo
