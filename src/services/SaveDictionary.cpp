// Ordered string-keyed dictionary of save values.
#include "services/SaveDictionary.h"

#include <algorithm>

#include "services/SaveValue.h"

namespace lumo {

namespace {
// Stores entries in two parallel vectors, where the key at an index belongs to the value at the
// same index, so both must change together. Lookups scan the keys from the front, which also lets
// Add refuse duplicates without a separate index.
constexpr std::size_t kFirstCapacity = 4;
}  // namespace

// Defaulted here and not in the header, where SaveValue is only declared and the vector of values
// could not be copied or destroyed.
SaveDictionary::SaveDictionary() = default;
SaveDictionary::SaveDictionary(const SaveDictionary& other) = default;
SaveDictionary::SaveDictionary(SaveDictionary&& other) noexcept = default;
SaveDictionary& SaveDictionary::operator=(const SaveDictionary& other) = default;
SaveDictionary& SaveDictionary::operator=(SaveDictionary&& other) noexcept = default;
SaveDictionary::~SaveDictionary() = default;

SaveDictionary::SaveDictionary(std::initializer_list<std::pair<std::string, SaveValue>> entries) {
  for (const auto& [key, value] : entries) Add(key, value);
}

bool SaveDictionary::Add(std::string key, SaveValue value) {
  if (ContainsKey(key)) return false;
  if (keys_.empty()) {
    // Sections are mostly small records: room for a few entries at once instead of
    // growing 1, 2, 4 (thousands of records per save).
    keys_.reserve(kFirstCapacity);
    values_.reserve(kFirstCapacity);
  }
  keys_.push_back(std::move(key));
  values_.push_back(std::move(value));
  return true;
}

bool SaveDictionary::ContainsKey(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// The pointer leads into the value vector, so a later Add may leave it dangling.
const SaveValue* SaveDictionary::Find(std::string_view key) const {
  auto it = std::find(keys_.begin(), keys_.end(), key);
  return it == keys_.end() ? nullptr : &values_[static_cast<std::size_t>(it - keys_.begin())];
}

// Unchecked: the index must be below size().
const SaveValue& SaveDictionary::ValueAt(std::size_t index) const { return values_[index]; }

// Order counts: a, b and b, a with the same values are unequal.
bool SaveDictionary::operator==(const SaveDictionary& other) const {
  return keys_ == other.keys_ && values_ == other.values_;
}

}  // namespace lumo
