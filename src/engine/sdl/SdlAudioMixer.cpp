// SDL2_mixer behind the engine's audio mixer: clips become mixer chunks, voices mixer channels.
#include "engine/sdl/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kMixChannels = 32;  // one-shot effects overlap freely; the music takes one

// The clip in the device's format, owning its bytes.
struct ConvertedClip {
  std::vector<Uint8> bytes;
  int frameBytes = 0;
};

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Starts SDL's audio with a driver that can reach a device. Unless the environment names one,
// only the sound servers and system audio are tried, and ALSA only when there is a sound
// device: the other drivers' libraries (sndio, JACK, ALSA without a card) print their own
// complaints before failing, and the player should see one warning, not a page.
bool StartAudio() {
  if (SDL_getenv("SDL_AUDIODRIVER")) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  static constexpr const char* kQuiet[] = {"pipewire",    "pulseaudio", "alsa",     "coreaudio", "wasapi",
                                           "directsound", "aaudio",     "openslES", "android"};
  const bool soundDevices = access("/dev/snd", F_OK) == 0;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (std::find(std::begin(kQuiet), std::end(kQuiet), name) == std::end(kQuiet)) continue;
    if (name == "alsa" && !soundDevices) continue;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  SDL_SetError("no audio device found");
  return false;
}

}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string* error) {
  if (!StartAudio()) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer());
  Mix_QuerySpec(&mixer->frequency_, &mixer->format_, &mixer->channels_);
  Mix_AllocateChannels(kMixChannels);
  mixer->mixChannels_.resize(kMixChannels);
  return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
  Mix_HaltChannel(-1);
  mixChannels_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Mix_Chunk> SdlAudioMixer::ChunkOf(const AudioClip& clip, float offsetSeconds) {
  // The converted copy is made once per clip and kept in the clip's back-end slot.
  auto converted = std::static_pointer_cast<ConvertedClip>(clip.backendData);
  if (!converted) {
    SDL_AudioCVT cvt;
    if (clip.channels() < 1 || clip.channels() > 2 ||
        SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
      return nullptr;
    const size_t inBytes = clip.samples().size() * sizeof(float);
    auto made = std::make_shared<ConvertedClip>();
    made->bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (inBytes > 0) std::memcpy(made->bytes.data(), clip.samples().data(), inBytes);
    cvt.buf = made->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    made->bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    made->frameBytes = channels_ * (SDL_AUDIO_BITSIZE(format_) / 8);
    clip.backendData = made;
    converted = made;
  }
  size_t skip = static_cast<size_t>(std::max(0.0f, offsetSeconds) * frequency_) * converted->frameBytes;
  if (skip >= converted->bytes.size()) return nullptr;
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(converted->bytes.data() + skip, static_cast<Uint32>(converted->bytes.size() - skip));
  if (!chunk) return nullptr;
  // The chunk only points into the converted bytes: hold them for as long as the chunk lives.
  return std::shared_ptr<Mix_Chunk>(chunk, [converted](Mix_Chunk* c) { Mix_FreeChunk(c); });
}

int SdlAudioMixer::StartVoice(const AudioClip& clip, float volume, bool loop, float offsetSeconds) {
  auto chunk = ChunkOf(clip, offsetSeconds);
  if (!chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
  if (channel < 0 || channel >= kMixChannels) return -1;
  Mix_Volume(channel, MixVolume(volume));
  mixChannels_[channel] = Channel{nextVoice_, std::move(chunk)};
  return nextVoice_++;
}

int SdlAudioMixer::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  for (size_t i = 0; i < mixChannels_.size(); ++i)
    if (mixChannels_[i].voice == voice) return static_cast<int>(i);
  return -1;
}

void SdlAudioMixer::StopVoice(int voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  mixChannels_[channel] = Channel{};
}

void SdlAudioMixer::SetVoiceVolume(int voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioMixer::SetPaused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool SdlAudioMixer::IsVoicePlaying(int voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
