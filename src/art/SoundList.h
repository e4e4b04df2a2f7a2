// The game's sound list, read from content/sounds.json: id, synthesised clip, kind, whether
// it loops from the start, volume.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo::pathgrid {

struct SoundListEntry {
  std::string id;
  std::string synth;  // a GameSounds name
  bool music = false;
  bool playAndLoopOnStart = false;
  float clipVolume = 1.0f;
};

class SoundList {
 public:
  static constexpr const char* kFile = "content/sounds.json";

  // The entries of `json`; an entry without an id or with an unknown synth is left out with a
  // line in `problems`.
  static std::vector<SoundListEntry> Parse(std::string_view json, std::vector<std::string>* problems);
  static std::vector<SoundListEntry> Load(const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
