// One value of a save section: a 32-bit integer, a boolean, a string, a list or a dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "services/SaveDictionary.h"

namespace lumo {

class SaveValue;
using SaveList = std::vector<SaveValue>;

class SaveValue {
 public:
  SaveValue() : value_(int32_t{0}) {}
  SaveValue(int32_t value) : value_(value) {}
  SaveValue(bool value) : value_(value) {}
  SaveValue(std::string value) : value_(std::move(value)) {}
  // Without this a text literal would turn into a bool.
  SaveValue(const char* value) : value_(std::string(value)) {}
  SaveValue(SaveList value) : value_(std::move(value)) {}
  SaveValue(SaveDictionary value) : value_(std::move(value)) {}
  // Any vector of convertible values becomes a list (lists of ints, lists of lists).
  template <class T>
    requires(!std::is_same_v<T, SaveValue> && std::is_constructible_v<SaveValue, const T&>)
  SaveValue(const std::vector<T>& values) : value_(SaveList(values.begin(), values.end())) {}
  // Other arithmetic types would convert silently to int32 or bool; say which is meant.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int32_t> && !std::is_same_v<T, bool>)
  SaveValue(T) = delete;

  bool IsDictionary() const { return std::holds_alternative<SaveDictionary>(value_); }
  bool IsList() const { return std::holds_alternative<SaveList>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInt() const { return std::holds_alternative<int32_t>(value_); }

  // Each of these needs the matching kind (std::bad_variant_access otherwise).
  const SaveDictionary& AsDictionary() const { return std::get<SaveDictionary>(value_); }
  const SaveList& AsList() const { return std::get<SaveList>(value_); }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  bool AsBool() const { return std::get<bool>(value_); }
  int32_t AsInt() const { return std::get<int32_t>(value_); }

  bool operator==(const SaveValue& other) const { return value_ == other.value_; }

 private:
  std::variant<int32_t, bool, std::string, SaveList, SaveDictionary> value_;
};

}  // namespace lumo
