// Lenient JSON reads over nlohmann::json.
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {
namespace {

// Deep enough for any file the game writes, shallow enough that printing or freeing a
// hostile document cannot exhaust the stack.
constexpr int kMaxDepth = 256;

// Also takes form feed and vertical tab, which JSON itself does not count as whitespace, so text
// made only of those is still blank to Parse.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's characters, so it must not outlive them. All-blank input gives
// an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Drops blanks around a number and one leading '+'; nullopt when nothing number-like is left.
std::optional<std::string_view> NumberText(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a leading '-' but no '+', so the plus is removed here. The second test
  // rejects "+-5", which would otherwise read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  return text;
}

// A number written as text, read whole by from_chars (no hex, no "inf", no "nan"): a
// double for decimals with fraction or exponent, an int64_t for whole numbers (which keeps
// every digit of large values).
template <class Number>
std::optional<Number> ParseNumberText(std::string_view text) {
  auto number = NumberText(text);
  if (!number) return std::nullopt;
  Number value{};
  const char* last = number->data() + number->size();
  auto [end, error] = std::from_chars(number->data(), last, value);
  // The whole text must be consumed: "12abc" fails, and so does "1.5" when Number is an integer. A
  // value out of range for Number fails too.
  if (error != std::errc() || end != last) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    // from_chars does parse the words "inf" and "nan" for floating types; this test is what turns
    // them away.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

std::optional<double> ParseDecimal(std::string_view text) { return ParseNumberText<double>(text); }
std::optional<int64_t> ParseWhole(std::string_view text) { return ParseNumberText<int64_t>(text); }

// NaN becomes 0, and the limits are tested before the cast because casting an out-of-range double
// to an integer is undefined. For example -2.9 gives -2, and 3e9 read as a 32-bit int gives
// 2147483647.
template <class Int>
Int Saturate(double value) {
  if (std::isnan(value)) return 0;
  double truncated = std::trunc(value);
  if (truncated <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  // For int64_t the maximum rounds up to 2^63 as a double, which no longer fits the type. The test
  // therefore has to be >=, so that exactly 2^63 saturates instead of reaching the cast.
  if (truncated >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(truncated);
}

// Clamps to the range of Int; when Int is int64_t neither test can be true and the value passes
// unchanged.
template <class Int>
Int Saturate(int64_t value) {
  if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
  if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

template <class Int>
Int ReadInteger(const nlohmann::json* node) {
  if (!node) return 0;
  // Must come before the is_number_integer() test, which is true for unsigned values as well: a
  // value above the int64_t maximum would turn negative when fetched as int64_t.
  if (node->is_number_unsigned()) {
    uint64_t v = node->get<uint64_t>();
    return v > static_cast<uint64_t>(std::numeric_limits<Int>::max()) ? std::numeric_limits<Int>::max()
                                                                      : static_cast<Int>(v);
  }
  if (node->is_number_integer()) return Saturate<Int>(node->get<int64_t>());
  if (node->is_number_float()) return Saturate<Int>(node->get<double>());
  if (node->is_string()) {
    const std::string& text = node->get_ref<const std::string&>();
    // Whole numbers are tried first because a double cannot hold every large integer:
    // "9007199254740993" would lose its last digit. Text that fails here goes on as a decimal, so
    // "1e3" gives 1000 and a 20-digit number saturates.
    if (auto whole = ParseWhole(text)) return Saturate<Int>(*whole);
    if (auto value = ParseDecimal(text)) return Saturate<Int>(*value);
  }
  return 0;
}

}  // namespace

Json Json::Parse(std::string_view text) {
  // The parser treats blank text as a syntax error, so it is caught before parsing.
  if (Trim(text).empty()) return Json();
  auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // JsonError does not derive from the library's exception type, so it passes the catch below
    // with its message unchanged.
    if (depth > kMaxDepth) throw JsonError("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  };
  try {
    auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.begin(), text.end(), limitDepth));
    // The raw pointer is taken before the shared pointer is moved from. It stays valid because
    // moving the owner does not move the document.
    const nlohmann::json* root = document.get();
    return Json(std::move(document), root);
  } catch (const nlohmann::json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " prefix: the reason is what matters.
    std::string reason = error.what();
    if (size_t close = reason.find("] "); !reason.empty() && reason.front() == '[' && close != std::string::npos)
      reason.erase(0, close + 2);
    throw JsonError(reason);
  }
}

Json Json::From(nlohmann::json value) {
  auto document = std::make_shared<const nlohmann::json>(std::move(value));
  const nlohmann::json* root = document.get();
  return Json(std::move(document), root);
}

Json Json::operator[](std::string_view key) const {
  if (!node_ || !node_->is_object()) return Json();
  // find leaves the document as it is and reports a missing key through end(); the library's const
  // operator[] requires the key to exist.
  auto it = node_->find(key);
  if (it == node_->end()) return Json();
  // The child shares ownership of the whole document, so it stays usable after the root node is
  // gone, and one small node keeps the entire document in memory.
  return Json(document_, &*it);
}

Json Json::operator[](int index) const {
  // The library does not range-check its const operator[], so bad indexes have to be stopped here.
  if (!node_ || !node_->is_array() || index < 0 || static_cast<size_t>(index) >= node_->size()) return Json();
  return Json(document_, &(*node_)[static_cast<size_t>(index)]);
}

bool Json::IsNull() const { return !node_ || node_->is_null(); }
bool Json::IsObject() const { return node_ && node_->is_object(); }
bool Json::IsArray() const { return node_ && node_->is_array(); }
bool Json::IsString() const { return node_ && node_->is_string(); }
bool Json::IsNumber() const { return node_ && node_->is_number(); }
bool Json::IsBool() const { return node_ && node_->is_boolean(); }

// True for a member whose value is JSON null, although IsNull() on that member is also true.
bool Json::HasKey(std::string_view key) const { return IsObject() && node_->find(key) != node_->end(); }

int Json::Count() const {
  // The library gives a scalar a size of 1, so the kind is tested first to make scalars count as
  // 0.
  if (!node_ || !(node_->is_array() || node_->is_object())) return 0;
  size_t size = node_->size();
  return size > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(size);
}

int Json::AsInt() const { return ReadInteger<int32_t>(node_); }
int64_t Json::AsLong() const { return ReadInteger<int64_t>(node_); }

double Json::AsDouble() const {
  if (!node_) return 0;
  if (node_->is_number()) return node_->get<double>();
  // Text that is not entirely a finite number, such as "abc" or "3px", reads as 0.
  if (node_->is_string()) return ParseDecimal(node_->get_ref<const std::string&>()).value_or(0.0);
  return 0;
}

bool Json::AsBool() const {
  if (!node_) return false;
  if (node_->is_boolean()) return node_->get<bool>();
  // Compared as a double so that fractions count: 0.5 is true here although AsInt() reads it as 0.
  if (node_->is_number()) return node_->get<double>() != 0;
  if (node_->is_string()) {
    // Works on a trimmed copy and lowers ASCII letters only. " TRUE " gives true, "0.0" gives
    // false, "2" gives true, and "yes" gives false because it is no number.
    std::string text(Trim(node_->get_ref<const std::string&>()));
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text == "true") return true;
    if (text == "false") return false;
    return ParseDecimal(text).value_or(0.0) != 0;
  }
  return false;
}

std::string Json::AsString() const {
  if (!node_) return std::string();
  // Strings are returned before dump() is reached, since dump() would add quotes and escapes.
  if (node_->is_string()) return node_->get<std::string>();
  if (node_->is_number() || node_->is_boolean()) return node_->dump();
  return std::string();
}

JsonArray Json::AsArray() const {
  // IsNull() also covers the empty node, so node_ is not null by the time the error message reads
  // its type name.
  if (IsNull() || IsArray()) return JsonArray(IsArray() ? *this : Json());
  throw JsonError(std::string("expected an array, found ") + node_->type_name());
}

// Keys come in the library's sorted order, not in the order they had in the text. Anything but an
// object gives an empty list.
std::vector<std::string> Json::Keys() const {
  std::vector<std::string> keys;
  if (IsObject())
    for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string Json::Dump() const {
  if (!node_) return std::string();
  // Invalid UTF-8 inside a string becomes U+FFFD instead of an exception.
  return node_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
