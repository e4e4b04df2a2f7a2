// A sound as PCM samples (synthesised at start-up or loaded); shared by every source playing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // samples are interleaved floats in [-1, 1], `channels` per frame.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
  static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
  }

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  int frameCount() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
  // Seconds; 0 for a clip without samples or with a bad format.
  float length() const;

  // Slot for the back end's converted copy (e.g. a mixer chunk); the engine never reads it.
  mutable std::shared_ptr<void> backendData;

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
