// A save section's dictionary: string keys to save values, kept in the order they were added.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo {

class SaveValue;

class SaveDictionary {
 public:
  SaveDictionary();
  // Entries in list order; a repeated key keeps its first value (as Add does).
  SaveDictionary(std::initializer_list<std::pair<std::string, SaveValue>> entries);
  SaveDictionary(const SaveDictionary& other);
  SaveDictionary(SaveDictionary&& other) noexcept;
  SaveDictionary& operator=(const SaveDictionary& other);
  SaveDictionary& operator=(SaveDictionary&& other) noexcept;
  ~SaveDictionary();

  // Appends the entry. A key that is already present is a caller error: the first value is
  // kept and false is returned.
  bool Add(std::string key, SaveValue value);
  bool ContainsKey(std::string_view key) const;
  // The value under `key`, or null.
  const SaveValue* Find(std::string_view key) const;

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  // Keys in the order they were added; KeyAt(i) goes with ValueAt(i).
  const std::vector<std::string>& Keys() const { return keys_; }
  const std::string& KeyAt(std::size_t index) const { return keys_[index]; }
  const SaveValue& ValueAt(std::size_t index) const;

  bool operator==(const SaveDictionary& other) const;

 private:
  std::vector<std::string> keys_;
  std::vector<SaveValue> values_;
};

}  // namespace lumo
