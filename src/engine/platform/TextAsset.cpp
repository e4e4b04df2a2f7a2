// Loading text assets from files, at once or on first use.
#include "engine/platform/TextAsset.h"

#include "engine/platform/FileStorage.h"

namespace engine {

std::string TextAsset::NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "levels/a.b.json" gives "a.b". A dot in first place is kept, so
  // ".hidden" does not end up as an empty name.
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

const std::string& TextAsset::Text() const {
  // An asset made by Load has no path, so even an empty text is returned as it is, without a file
  // read.
  if (path.empty() || !text.empty()) return text;
  // A failed read is stored as an empty string too, so it is not tried again on the next call.
  if (!deferredText) deferredText = FileStorage::ReadAllText(path, maxBytes).value_or(std::string());
  return *deferredText;
}

std::optional<TextAsset> TextAsset::Load(const std::string& path, size_t maxBytes) {
  std::optional<std::string> text = FileStorage::ReadAllText(path, maxBytes);
  if (!text) return std::nullopt;
  return TextAsset{NameOf(path), std::move(*text)};
}

std::shared_ptr<const TextAsset> TextAsset::Deferred(const std::string& path, size_t maxBytes) {
  auto asset = std::make_shared<TextAsset>();
  asset->name = NameOf(path);
  asset->path = path;
  asset->maxBytes = maxBytes;
  return asset;
}

}  // namespace engine
