// Save file reader: one pass over the text, building the nlohmann tree directly.
#include "services/SaveFileReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/Utf8.h"

namespace lumo {

namespace {

// Parses JSON by recursive descent, moving one cursor over the text and writing each value
// straight into its place in the tree. ParseValue picks a method by the first character; that
// method starts on its token and leaves the cursor just past it. Arrays are first tried as plain
// integers and, if that does not work out, read again from their opening bracket by the general
// path. Any error throws, so a caller never receives a partial tree.
constexpr int kMaxDepth = 256;  // arrays and objects around a value, as the engine's reader allows

// Wider than JSON whitespace, and used only to decide whether the whole text is blank: a lone form
// feed gives the empty node, while a form feed before a 1 is an invalid number.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

class Reader {
 public:
  // The text is only viewed and must outlive the reader. begin_ is set from p_, which works
  // because p_ is declared first.
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()), begin_(p_) {}

  nlohmann::json Document() {
    // A byte-order mark is skipped, as the engine's reader does.
    if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
      // No JSON value can start with the byte 0xEF, so seeing it already commits to a full
      // three-byte mark.
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
        Fail("invalid BOM");
      p_ += 3;
    }
    nlohmann::json value;
    ParseValue(value, 0);
    SkipWhitespace();
    // Like the engine's reader, a NUL byte ends the document: what follows it is ignored.
    if (p_ != end_ && *p_ != '\0') Fail("unexpected text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    // The offset counts from the start of the text, byte-order mark included, to where the cursor
    // stood.
    throw engine::JsonError(std::string("syntax error at byte ") + std::to_string(p_ - begin_) + ": " + what);
  }

  void SkipWhitespace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  void Expect(std::string_view word) {
    // The length is compared first, so the view cannot run past the end. Text glued to the word,
    // as in truex, is left for the caller to reject.
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      Fail("invalid literal");
    p_ += word.size();
  }

  // `depth` counts the arrays and objects around this value.
  void ParseValue(nlohmann::json& out, int depth) {
    // A number inside 256 arrays has depth 256 and passes; inside 257 it fails.
    if (depth > kMaxDepth) Fail("nesting too deep");
    SkipWhitespace();
    if (p_ == end_) Fail("unexpected end of input");
    switch (*p_) {
      case '{':
        ParseObject(out, depth + 1);
        return;
      case '[':
        ParseArray(out, depth + 1);
        return;
      case '"': {
        std::string text;
        ParseString(text);
        out = std::move(text);
        return;
      }
      case 't':
        Expect("true");
        out = true;
        return;
      case 'f':
        Expect("false");
        out = false;
        return;
      case 'n':
        Expect("null");
        out = nullptr;
        return;
      default:
        ParseNumber(out);
        return;
    }
  }

  void ParseObject(nlohmann::json& out, int depth) {
    ++p_;
    out = nlohmann::json::object();
    // Members are built in place through this reference, so out must not be assigned again while
    // the loop runs.
    auto& members = *out.get_ptr<nlohmann::json::object_t*>();
    SkipWhitespace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return;
    }
    std::string key;
    for (;;) {
      SkipWhitespace();
      // This also rejects a trailing comma, since after a comma only another name is accepted.
      if (p_ == end_ || *p_ != '"') Fail("expected a member name");
      // ParseString appends, so the reused buffer would otherwise still hold the previous name.
      key.clear();
      ParseString(key);
      SkipWhitespace();
      if (p_ == end_ || *p_ != ':') Fail("expected ':'");
      ++p_;
      ParseValue(members[key], depth);  // a repeated name keeps its last value
      SkipWhitespace();
      if (p_ == end_) Fail("unexpected end of input");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == '}') {
        ++p_;
        return;
      }
      Fail("expected ',' or '}'");
    }
  }

  // Arrays of plain integers (line positions, hints) are most of a save: read them into a
  // reused buffer first, so the array is made once at its final size. False (nothing
  // consumed) when the array holds anything else.
  bool ParseIntegerArray(nlohmann::json& out) {
    const char* start = p_;
    // One buffer serves all arrays, keeping its capacity. That works because this method never
    // recurses: a nested array makes it give up.
    integers_.clear();
    ++p_;
    SkipWhitespace();
    if (p_ != end_ && *p_ == ']') {
      p_ = start;
      return false;
    }
    for (;;) {
      SkipWhitespace();
      const char* number = p_;
      if (p_ != end_ && *p_ == '-') {
        ++p_;
        if (p_ != end_ && *p_ == '0') break;  // -0 stays a signed zero: the general path
      }
      // Anything that is not a plain integer leaves the loop without an error, so the general path
      // alone decides what is malformed. For 1, 2, 3.5 two numbers are read, then dropped, and all
      // three are parsed again.
      if (p_ == end_ || *p_ < '0' || *p_ > '9' || (*p_ == '0' && p_ + 1 != end_ && p_[1] >= '0' && p_[1] <= '9')) break;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) break;
      int64_t value = 0;
      // A number beyond the signed range also gives up: 9223372036854775808 does not fit here, but
      // the general path keeps it as unsigned.
      if (auto r = std::from_chars(number, p_, value); r.ec != std::errc() || r.ptr != p_) break;
      integers_.push_back(value);
      SkipWhitespace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        continue;
      }
      if (p_ != end_ && *p_ == ']') {
        ++p_;
        nlohmann::json::array_t elements;
        elements.reserve(integers_.size());
        // Not negative: unsigned, as the general path (and nlohmann) store them.
        for (int64_t v : integers_)
          if (v < 0)
            elements.emplace_back(v);
          else
            elements.emplace_back(static_cast<uint64_t>(v));
        out = nlohmann::json(std::move(elements));
        return true;
      }
      break;
    }
    p_ = start;
    return false;
  }

  void ParseArray(nlohmann::json& out, int depth) {
    // The integer path does not check depth, so an array past the limit must skip it. Its first
    // element then fails in ParseValue; only an empty array gets through at that level.
    if (depth <= kMaxDepth && ParseIntegerArray(out)) return;
    ++p_;
    out = nlohmann::json::array();
    auto& elements = *out.get_ptr<nlohmann::json::array_t*>();
    SkipWhitespace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return;
    }
    for (;;) {
      // The reference to the new element stays valid because nested values grow their own
      // containers, not this one. After a trailing comma the closing bracket is taken for a number
      // and rejected.
      ParseValue(elements.emplace_back(), depth);
      SkipWhitespace();
      if (p_ == end_) Fail("unexpected end of input");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == ']') {
        ++p_;
        return;
      }
      Fail("expected ',' or ']'");
    }
  }

  // JSON number grammar; integers that fit 64 bits stay integers (unsigned when not
  // negative), everything else is a double, and one out of double range is an error.
  void ParseNumber(nlohmann::json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    auto digit = [&] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
    // Any character that starts no other kind of value ends up here too, so a stray letter is
    // reported as an invalid number.
    if (!digit()) Fail("invalid number");
    // A leading zero stands alone: for 012 the cursor stops before the 1, and the caller rejects
    // what follows.
    if (*p_ == '0')
      ++p_;
    else
      while (digit()) ++p_;
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (!digit()) Fail("invalid number");
      while (digit()) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digit()) Fail("invalid number");
      while (digit()) ++p_;
    }
    if (integer) {
      // With a minus sign the result is a signed integer even for -0. An integer too large for its
      // 64-bit type falls through to the double below.
      if (negative) {
        int64_t value = 0;
        if (auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_) {
          out = value;
          return;
        }
      } else {
        uint64_t value = 0;
        if (auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_) {
          out = value;
          return;
        }
      }
    }
    // strtod needs a terminated string; numbers are short.
    const std::string token(start, p_);
    char* parsedEnd = nullptr;
    const double value = std::strtod(token.c_str(), &parsedEnd);
    // strtod follows the decimal point of the current C locale; if it stops short of the token's
    // end, the number is refused, not cut off.
    if (parsedEnd != token.c_str() + token.size()) Fail("invalid number");
    // 1e400 becomes infinity and is an error, while 1e-400 underflows to a finite value and is
    // kept.
    if (!std::isfinite(value)) Fail("number overflow");
    out = value;
  }

  static unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    // One above the largest digit, which ParseHex4 tests for.
    return 16;
  }

  unsigned ParseHex4() {
    if (end_ - p_ < 4) Fail("invalid \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned d = HexDigit(p_[i]);
      if (d > 15) Fail("invalid \\u escape");
      // The most significant digit comes first: 00e9 gives 0, 0, 14, then 14 * 16 + 9 = 233.
      value = value * 16 + d;
    }
    p_ += 4;
    return value;
  }

  // The lead byte tells the length and each later byte carries six bits: 233 (0xE9) becomes 0xC3
  // 0xA9. Surrogates must be combined or rejected before this call, as they would be encoded here
  // like any other code.
  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  void ParseString(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      // Runs of plain characters are copied in one go.
      const char* run = p_;
      // The run stops at whatever needs a decision: a quote, a backslash, a control character, a
      // non-ASCII byte or the end.
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      out.append(run, p_);
      if (p_ == end_) Fail("unterminated string");
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return;
      }
      if (c < 0x20) Fail("control character in a string");
      if (c >= 0x80) {
        const size_t length = Utf8SequenceLength(std::string_view(p_, static_cast<size_t>(end_ - p_)), 0);
        // Zero means no valid sequence starts here; it must fail, as the cursor would otherwise
        // never move on.
        if (length == 0) Fail("invalid UTF-8 in a string");
        out.append(p_, length);
        p_ += length;
        continue;
      }
      // A backslash escape.
      ++p_;
      if (p_ == end_) Fail("unterminated string");
      // The cursor is past the escape letter before the switch, so ParseHex4 starts right on the
      // digits.
      const char e = *p_++;
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t code = ParseHex4();
          if (code >= 0xDC00 && code <= 0xDFFF) Fail("lone low surrogate");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("lone high surrogate");
            p_ += 2;
            const uint32_t low = ParseHex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("lone high surrogate");
            // Each half carries ten bits: for D83D and DE00, 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The largest pair gives 0x10FFFF, so four bytes always suffice.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          Fail("invalid escape");
      }
    }
  }

  const char* p_;
  const char* end_;
  const char* begin_;
  std::vector<int64_t> integers_;
};

}  // namespace

engine::Json SaveFileReader::Parse(std::string_view text) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
  if (trimmed.empty()) return engine::Json();
  // The reader gets the untrimmed text, so error offsets match what the caller passed in. A text
  // holding just a byte-order mark is not blank and fails as an unexpected end.
  return engine::Json::From(Reader(text).Document());
}

}  // namespace lumo
