// Playback clock and voice control of one source.
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

// Runs a Stopped, Delayed, Playing state machine whose clock moves in Advance, while StartVoice
// and StopVoice keep the mixer's voice in step.
AudioSource::~AudioSource() { StopVoice(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  // Another mixer may have given the same id to a different voice, so the generation must match.
  if (voice_ >= 0 && voiceGeneration_ == AudioMixer::generation())
    AudioMixer::Current().SetVoiceVolume(voice_, volume_);
}

void AudioSource::SetTime(float seconds) {
  float length = clip_ ? clip_->length() : 0.0f;
  time_ = seconds < 0.0f ? 0.0f : (seconds > length ? length : seconds);
  if (state_ == State::Playing) {
    StopVoice();
    StartVoice();
  }
}

void AudioSource::Play() {
  if (!clip_) return;
  // From Stopped, time_ is kept, so a SetTime before Play is honoured.
  if (state_ != State::Stopped) {
    StopVoice();
    time_ = 0.0f;
  }
  state_ = State::Playing;
  StartVoice();
}

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!clip_) return;
  if (delaySeconds <= 0.0f) {
    Play();
    return;
  }
  StopVoice();
  if (state_ != State::Stopped) time_ = 0.0f;
  state_ = State::Delayed;
  delay_ = delaySeconds;
}

void AudioSource::Stop() {
  StopVoice();
  state_ = State::Stopped;
  time_ = 0.0f;
  delay_ = 0.0f;
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

void AudioSource::Advance(float seconds) {
  if (state_ == State::Delayed) {
    delay_ -= seconds;
    if (delay_ > 0.0f) return;
    // A delay of 0.1 and a frame of 0.25 leave delay_ at -0.15, so the clip advances by 0.15.
    seconds = -delay_;  // the part of the frame after the start
    delay_ = 0.0f;
    state_ = State::Playing;
    StartVoice();
  }
  if (state_ != State::Playing || !clip_) return;
  float length = clip_->length();
  time_ += seconds;
  if (time_ < length) return;
  // An empty clip stops even when looping, since fmod by 0 gives NaN. With length 2, a time of 2.5
  // wraps to 0.5.
  if (loop && length > 0.0f) {
    time_ = std::fmod(time_, length);  // the mixer loops its voice by itself
  } else {
    Stop();
  }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::StartVoice() {
  voice_ = AudioMixer::Current().StartVoice(*clip_, volume_, loop, time_);
  voiceGeneration_ = AudioMixer::generation();
}

void AudioSource::StopVoice() {
  if (voice_ >= 0 && voiceGeneration_ == AudioMixer::generation()) AudioMixer::Current().StopVoice(voice_);
  // Forgetting the id makes repeated stops harmless, as when OnDisable, OnDestroy and the
  // destructor follow one another.
  voice_ = -1;
}

}  // namespace engine
