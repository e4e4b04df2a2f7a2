// A read-only text resource shipped with the game (a level file, a configuration file).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FileCaps.h"

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;
  // Set for a deferred asset: the file whose text Text() reads on first use, and the largest
  // file it takes.
  std::string path{};
  size_t maxBytes = FileCaps::kContent;

  // The text; a deferred asset reads its file the first time (empty when it cannot be read).
  // Main thread only, as every asset user is.
  const std::string& Text() const;

  // The file's whole text, named after the file without folder and extension; nullopt when
  // it cannot be read or is no regular file of at most `maxBytes`.
  static std::optional<TextAsset> Load(const std::string& path, size_t maxBytes = FileCaps::kContent);
  // An asset named after the file that reads nothing until its text is first asked for: a
  // catalogue of thousands of level files costs no file reads at start-up.
  static std::shared_ptr<const TextAsset> Deferred(const std::string& path, size_t maxBytes = FileCaps::kContent);
  static std::string NameOf(const std::string& path);

  // What the deferred read found (kept public so that assets stay plain aggregates).
  mutable std::optional<std::string> deferredText{};
};

}  // namespace engine
