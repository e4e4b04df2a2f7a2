// SDL2_mixer behind the engine's audio mixer: clips become mixer chunks, voices mixer channels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioMixer : public AudioMixer {
 public:
  // Opens the audio device; null (and the reason in `error`) when there is none, and the game
  // then plays silently.
  static std::unique_ptr<SdlAudioMixer> Open(std::string* error);
  ~SdlAudioMixer() override;

  int StartVoice(const AudioClip& clip, float volume, bool loop, float offsetSeconds) override;
  void StopVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetPaused(bool paused) override;

  bool IsVoicePlaying(int voice) const;

 private:
  struct Channel {
    int voice = -1;
    std::shared_ptr<Mix_Chunk> chunk;  // keeps a chunk alive while its channel may play it
  };
  SdlAudioMixer() = default;
  std::shared_ptr<Mix_Chunk> ChunkOf(const AudioClip& clip, float offsetSeconds);
  int ChannelOf(int voice) const;

  int frequency_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  std::vector<Channel> mixChannels_;
  int nextVoice_ = 0;
};

}  // namespace engine
