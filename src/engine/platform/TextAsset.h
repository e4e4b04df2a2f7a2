// A read-only text resource shipped with the game (a level file, a configuration file).
#pragma once

#include <optional>
#include <string>

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;

  // The file's whole text, named after the file without folder and extension; nullopt when
  // it cannot be read.
  static std::optional<TextAsset> Load(const std::string& path);
};

}  // namespace engine
