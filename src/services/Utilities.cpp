// The save writer: save values to compact JSON text.
#include "services/Utilities.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "services/Utf8.h"

namespace lumo {

namespace {

// Collects output in a local block and hands it to the string in large pieces: a save is
// hundreds of thousands of small pieces, and string appends one by one cost most of the time.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Put(char c) {
    if (used_ == sizeof block_) Flush();
    block_[used_++] = c;
  }
  void Put(std::string_view text) {
    if (text.size() > sizeof block_ - used_) {
      Flush();
      if (text.size() > sizeof block_) {
        out_.append(text);
        return;
      }
    }
    std::memcpy(block_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void PutInt(int32_t value) {
    if (sizeof block_ - used_ < 11) Flush();
    used_ = static_cast<std::size_t>(std::to_chars(block_ + used_, block_ + sizeof block_, value).ptr - block_);
  }
  // "[a,b,c]" for a flat list, the hot path of a save.
  void PutIntList(const SaveIntList& list) {
    Put('[');
    std::size_t used = used_;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (sizeof block_ - used < 12) {
        used_ = used;
        Flush();
        used = 0;
      }
      if (i != 0) block_[used++] = ',';
      used = static_cast<std::size_t>(std::to_chars(block_ + used, block_ + sizeof block_, list[i]).ptr - block_);
    }
    used_ = used;
    Put(']');
  }
  void Flush() {
    out_.append(block_, used_);
    used_ = 0;
  }

 private:
  std::string& out_;
  char block_[16 * 1024];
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
void PutQuoted(JsonWriter& out, std::string_view text, bool addQuoteEscapes) {
  const std::string_view quote = addQuoteEscapes ? "\\\"" : "\"";
  out.Put(quote);
  if (!NeedsEscaping(text)) {
    out.Put(text);  // the common case: ids and numbers as text
  } else {
    std::string escaped;
    AppendEscaped(escaped, text);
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

void PutValue(JsonWriter& out, const SaveValue& data, bool addQuoteEscapes) {
  if (data.IsDictionary()) {
    const SaveDictionary& dictionary = data.AsDictionary();
    out.Put('{');
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      if (i != 0) out.Put(',');
      PutQuoted(out, dictionary.KeyAt(i), addQuoteEscapes);
      out.Put(':');
      PutValue(out, dictionary.ValueAt(i), addQuoteEscapes);
    }
    out.Put('}');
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

std::string Utilities::ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes) {
  std::string out;
  AppendJsonString(out, data, addQuoteEscapes);
  return out;
}

}  // namespace lumo
