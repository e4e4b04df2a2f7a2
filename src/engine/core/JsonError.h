// The error a JSON read reports: text the reader rejects, or a node of the wrong kind.
#pragma once

#include <stdexcept>

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
