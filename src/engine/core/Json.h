// Read-only JSON node over nlohmann::json with lenient reads: an absent member or element is
// an empty node, integer reads truncate toward zero and accept numbers written as strings,
// anything that is no number reads as 0. Nodes are cheap handles into a shared document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonError.h"

namespace engine {

class JsonArray;

class Json {
 public:
  // The empty node: what an absent member reads as.
  Json() = default;

  // Throws JsonError with the reader's reason. Blank text (empty or whitespace) gives the
  // empty node: there is no document in it.
  static Json Parse(std::string_view text);
  // A node owning its own copy of `value` (for building arguments and in tests).
  static Json From(nlohmann::json value);

  // Member by key; the empty node when this is no object or has no such member.
  Json operator[](std::string_view key) const;
  // Element by index; the empty node when this is no array or the index is out of range.
  Json operator[](int index) const;

  bool Exists() const { return node_ != nullptr; }  // present, even when it is JSON null
  bool IsNull() const;                              // absent, or JSON null
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  bool HasKey(std::string_view key) const;
  // Members of an object or elements of an array; 0 for anything else.
  int Count() const;

  // Numbers truncate toward zero and saturate at the type's limits; a string holding a
  // decimal number reads as that number; everything else reads 0.
  int AsInt() const;
  int64_t AsLong() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  // true/false; a number is true when not 0; the strings "true"/"false" (any case) and
  // numeric strings likewise; everything else false.
  bool AsBool() const;
  // A string as it is; a number or boolean as its JSON text; "" for anything else.
  std::string AsString() const;
  std::string Value() const { return AsString(); }

  // Elements of an array. Absent or null reads as an empty array; any other kind of node
  // throws JsonError, since the caller expected a list and got something else.
  JsonArray AsArray() const;
  // This node when it is an object, else the empty node.
  Json AsObject() const { return IsObject() ? *this : Json(); }
  std::vector<std::string> Keys() const;

  // Compact JSON text of the node; "" for the empty node.
  std::string Dump() const;
  // The underlying value, or null for the empty node; lives as long as any node of its document.
  const nlohmann::json* raw() const { return node_; }

 private:
  Json(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node)
      : document_(std::move(document)), node_(node) {}

  std::shared_ptr<const nlohmann::json> document_;
  const nlohmann::json* node_ = nullptr;
};

// View of an array node's elements; iterating yields Json nodes.
class JsonArray {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Json;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Json;

    Iterator() = default;
    Json operator*() const { return (*array_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++index_;
      return old;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    friend class JsonArray;
    Iterator(const Json* array, int index) : array_(array), index_(index) {}
    const Json* array_ = nullptr;
    int index_ = 0;
  };

  JsonArray() = default;
  int Count() const { return array_.Count(); }
  Json operator[](int index) const { return array_[index]; }
  Iterator begin() const { return Iterator(&array_, 0); }
  Iterator end() const { return Iterator(&array_, Count()); }

 private:
  friend class Json;
  explicit JsonArray(Json array) : array_(std::move(array)) {}
  Json array_;
};

}  // namespace engine
