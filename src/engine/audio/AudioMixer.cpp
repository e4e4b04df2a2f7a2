// The process-wide mixer slot and the silent default.
#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {

// Accepts every call and sounds nothing, returning -1 as the voice id; Current() falls back to it
// while the slot is empty. Install fills or empties the slot and raises the generation, by which
// sources recognise outdated ids.
class SilentMixer final : public AudioMixer {
 public:
  int StartVoice(const AudioClip&, float, bool, float) override { return -1; }
  void StopVoice(int) override {}
  void SetVoiceVolume(int, float) override {}
  void SetPaused(bool) override {}
};

std::unique_ptr<AudioMixer>& Slot() {
  static std::unique_ptr<AudioMixer> mixer;
  return mixer;
}

int& Generation() {
  static int generation = 0;
  return generation;
}

}  // namespace

AudioMixer& AudioMixer::Current() {
  static SilentMixer silent;
  auto& mixer = Slot();
  return mixer ? *mixer : silent;
}

void AudioMixer::Install(std::unique_ptr<AudioMixer> mixer) {
  Slot() = std::move(mixer);
  // Raised for a null mixer too.
  ++Generation();
}

int AudioMixer::generation() { return Generation(); }

}  // namespace engine
