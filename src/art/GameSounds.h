// The game's sounds, synthesised into mono sample buffers when first played (or read from the
// build's prebuilt folder).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace lumo::pathgrid {

class GameSounds {
 public:
  static constexpr int kSampleRate = 44100;

  // Mono samples in [-1, 1] at kSampleRate for one of the synthesised sound names
  // (the names content/sounds.json refers to); empty for an unknown name.
  static std::vector<float> Synthesise(std::string_view name);
  static bool Knows(std::string_view name);
  // Every name Synthesise knows.
  static std::vector<std::string_view> Names();
  // The sound as a clip shared by every user, made on first use from the prebuilt folder's
  // file, else synthesised; null for an unknown name.
  static std::shared_ptr<engine::AudioClip> Clip(std::string_view name);

  static std::vector<float> SoftClick();      // a tile placed: short, soft, not tiring
  static std::vector<float> BrightChime();    // a level solved: a rising bell arpeggio
  static std::vector<float> Applause();       // a cheering crowd: a few seconds of claps
  static std::vector<float> GiftSparkle();    // a gift awarded: a quick glittering run
  static std::vector<float> CalmMusicLoop();  // looping music: soft pads over four chords
};

}  // namespace lumo::pathgrid
