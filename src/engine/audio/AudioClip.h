// A sound as PCM samples (synthesised or loaded, at once or on first use); shared by every
// source playing it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

  // The samples are made by `make` when they are first read. `frames`, when known (else -1),
  // answers frameCount() and length() without making them.
  AudioClip(std::string name, int frequency, int channels, std::function<std::vector<float>()> make, int frames);
  static std::shared_ptr<AudioClip> CreateLazy(std::string name, int frequency, int channels,
                                               std::function<std::vector<float>()> make, int frames = -1) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(make), frames);
  }

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const;
  // False while the samples of a clip made on first use are still to be made.
  bool samplesMade() const { return made_; }
  int frameCount() const;
  // Seconds; 0 for a clip without samples or with a bad format.
  float length() const;

  // Slot for the back end's converted copy (e.g. a mixer chunk); the engine never reads it.
  mutable std::shared_ptr<void> backendData;

 private:
  std::string name_;
  int frequency_;
  int channels_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
  mutable std::once_flag makeOnce_;
  mutable std::atomic<bool> made_{true};
  int frames_ = -1;  // known before the samples are made
};

}  // namespace engine
