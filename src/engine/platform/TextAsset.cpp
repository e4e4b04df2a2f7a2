// Loading text assets from files.
#include "engine/platform/TextAsset.h"

#include "engine/platform/FileStorage.h"

namespace engine {

std::optional<TextAsset> TextAsset::Load(const std::string& path) {
  std::optional<std::string> text = FileStorage::ReadAllText(path);
  if (!text) return std::nullopt;
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return TextAsset{std::move(name), std::move(*text)};
}

}  // namespace engine
