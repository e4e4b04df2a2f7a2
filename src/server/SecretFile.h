// The server's one piece of state of its own: the key under which custom ids are hashed.
#pragma once

#include <optional>
#include <string>

namespace lumo::server {

class SecretFile {
 public:
  // Reads the key from `path`, or makes a new random one there, readable by its owner only.
  // Nothing (with `error` set) when the file cannot be read or made, or holds too short a key.
  static std::optional<std::string> LoadOrCreate(const std::string& path, std::string& error);
};

}  // namespace lumo::server
