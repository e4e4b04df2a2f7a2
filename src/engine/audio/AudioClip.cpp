// PCM sound data.
#include "engine/audio/AudioClip.h"

namespace engine {

// Stores interleaved samples, or a function that makes them once on first read, and derives frame
// count and length from them.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::function<std::vector<float>()> make,
                     int frames)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), make_(std::move(make)), frames_(frames) {
  // An empty function counts as already made, so samples() returns an empty vector instead of
  // calling it.
  made_ = !make_;
}

const std::vector<float>& AudioClip::samples() const {
  // Sources on more than one thread may be the first to ask.
  if (made_) return samples_;
  std::call_once(makeOnce_, [this] {
    samples_ = make_();
    make_ = nullptr;
    // Set last, so the unlocked check above cannot pass before samples_ is filled.
    made_ = true;
  });
  return samples_;
}

int AudioClip::frameCount() const {
  if (channels_ <= 0) return 0;
  if (!made_ && frames_ >= 0) return frames_;
  // Eight stereo samples make 4 frames.
  return static_cast<int>(samples().size()) / channels_;
}

float AudioClip::length() const {
  if (frequency_ <= 0) return 0.0f;
  return static_cast<float>(frameCount()) / static_cast<float>(frequency_);
}

}  // namespace engine
