// The device's unique identifier: a random id made on first use and kept in the data folder,
// so it stays the same across runs (the game backend knows the player by it).
#pragma once

#include <string>

namespace engine {

class Device {
 public:
  // 32 lower-case hexadecimal digits.
  static std::string UniqueIdentifier();
  // Forgets the id held in memory (the file stays); the next call reads the data folder again.
  static void ResetForTests();
};

}  // namespace engine
