// Where audio sources make sound: the SDL back end installs a real mixer; without one (tests,
// tools) every voice is silent. Sources keep their own playback clock, so whether a source
// "is playing" never depends on the device.
#pragma once

#include <memory>

namespace engine {

class AudioClip;

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  // Starts sounding `clip` from `offsetSeconds`; returns a voice id >= 0, or -1 when nothing
  // sounds (no device, no free channel). The clip outlives the voice: the source keeps it.
  virtual int StartVoice(const AudioClip& clip, float volume, bool loop, float offsetSeconds) = 0;
  // Ends a voice at once; unknown or finished ids are ignored.
  virtual void StopVoice(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  // Application pause: hold every voice, or let them go on.
  virtual void SetPaused(bool paused) = 0;

  // The installed mixer, or the silent one.
  static AudioMixer& Current();
  // Replaces the mixer (null goes back to silence). Voices of the old mixer are forgotten.
  static void Install(std::unique_ptr<AudioMixer> mixer);
  // Grows with every Install, so a source never stops a voice id of an earlier mixer.
  static int generation();
};

}  // namespace engine
