// One value of a save section: a 32-bit integer, a boolean, a string, a list or a dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "services/SaveDictionary.h"

namespace lumo {

class SaveValue;
using SaveList = std::vector<SaveValue>;
// Lists of integers (line positions, hint indices) are kept flat: they are most of a save.
using SaveIntList = std::vector<int32_t>;

class SaveValue {
 public:
  SaveValue() : value_(int32_t{0}) {}
  SaveValue(int32_t value) : value_(value) {}
  SaveValue(bool value) : value_(value) {}
  SaveValue(std::string value) : value_(std::move(value)) {}
  // Without this a text literal would turn into a bool.
  SaveValue(const char* value) : value_(std::string(value)) {}
  SaveValue(SaveList value) : value_(std::move(value)) {}
  SaveValue(SaveIntList value) : value_(std::move(value)) {}
  SaveValue(SaveDictionary value) : value_(std::move(value)) {}
  // Any other vector of convertible values becomes a list (lists of lists, of strings...).
  template <class T>
    requires(!std::is_same_v<T, SaveValue> && !std::is_same_v<T, int32_t> &&
             std::is_constructible_v<SaveValue, const T&>)
  SaveValue(const std::vector<T>& values) : value_(SaveList(values.begin(), values.end())) {}
  // Other arithmetic types would convert silently to int32 or bool; say which is meant.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int32_t> && !std::is_same_v<T, bool>)
  SaveValue(T) = delete;

  bool IsDictionary() const { return std::holds_alternative<SaveDictionary>(value_); }
  // Both list forms are lists; IsIntList tells the flat one.
  bool IsList() const { return IsIntList() || std::holds_alternative<SaveList>(value_); }
  bool IsIntList() const { return std::holds_alternative<SaveIntList>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInt() const { return std::holds_alternative<int32_t>(value_); }

  // Each of these needs the matching kind (std::bad_variant_access otherwise).
  const SaveDictionary& AsDictionary() const { return std::get<SaveDictionary>(value_); }
  const SaveList& AsList() const { return std::get<SaveList>(value_); }  // the general form only
  const SaveIntList& AsIntList() const { return std::get<SaveIntList>(value_); }
  // Elements of either list form (copied from a flat one).
  std::size_t ListSize() const;
  SaveValue ListElement(std::size_t index) const;
  const std::string& AsString() const { return std::get<std::string>(value_); }
  bool AsBool() const { return std::get<bool>(value_); }
  int32_t AsInt() const { return std::get<int32_t>(value_); }

  // By content: a flat integer list equals a general list of the same integers.
  bool operator==(const SaveValue& other) const;

 private:
  std::variant<int32_t, bool, std::string, SaveList, SaveIntList, SaveDictionary> value_;
};

}  // namespace lumo
