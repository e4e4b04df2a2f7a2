// Save values: the two list forms read and compare alike.
#include "services/SaveValue.h"

namespace lumo {

std::size_t SaveValue::ListSize() const { return IsIntList() ? AsIntList().size() : AsList().size(); }

// `index` must be below ListSize(); neither form checks it.
SaveValue SaveValue::ListElement(std::size_t index) const {
  return IsIntList() ? SaveValue(AsIntList()[index]) : AsList()[index];
}

bool SaveValue::operator==(const SaveValue& other) const {
  // Variant equality is false across different alternatives, so mixed forms are compared element
  // by element: a flat 1, 2 equals a general 1, 2, and two empty lists match.
  if (IsList() && other.IsList() && IsIntList() != other.IsIntList()) {
    if (ListSize() != other.ListSize()) return false;
    for (std::size_t i = 0; i < ListSize(); ++i)
      if (!(ListElement(i) == other.ListElement(i))) return false;
    return true;
  }
  return value_ == other.value_;
}

}  // namespace lumo
