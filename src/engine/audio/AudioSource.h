// Plays one clip at a time: once or looping, at once or after a delay. The source keeps the
// playback clock itself, advanced by unscaled frame time, so a one-shot stops playing once
// its length has passed whether or not a device sounds it; the installed AudioMixer only
// makes it audible.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops what plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop = false;
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  // Play position in seconds; setting it while playing jumps there.
  float time() const { return time_; }
  void SetTime(float seconds);

  // From the play position (the start, after a Stop or a finished run). Playing again while
  // playing restarts the clip. Without a clip nothing happens.
  void Play();
  // Plays after `delaySeconds` of real time; isPlaying() is already true while it waits.
  void PlayDelayed(float delaySeconds);
  // Ends at once and rewinds.
  void Stop();
  bool isPlaying() const { return state_ != State::Stopped; }
  // Waiting for a PlayDelayed start.
  bool isWaitingToPlay() const { return state_ == State::Delayed; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Delayed, Playing };
  void StartVoice();
  void StopVoice();
  void Advance(float seconds);

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float time_ = 0.0f;
  float delay_ = 0.0f;
  State state_ = State::Stopped;
  int voice_ = -1;
  int voiceGeneration_ = -1;
};

}  // namespace engine
