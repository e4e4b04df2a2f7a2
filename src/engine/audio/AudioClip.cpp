// PCM sound data.
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {}

float AudioClip::length() const {
  if (frequency_ <= 0) return 0.0f;
  return static_cast<float>(frameCount()) / static_cast<float>(frequency_);
}

}  // namespace engine
