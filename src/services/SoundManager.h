// Plays every sound of the game by id (effects and looping music), keeps the music, effects
// and haptics settings, saves them in its own save section and applies them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "services/ISaveable.h"

namespace lumo {

class SoundManager : public engine::SingletonComponent<SoundManager>, public ISaveable {
 public:
  enum class SoundType { SoundEffect = 0, Music = 1 };

  // One configured sound.
  struct SoundInfo {
    std::string id;
    std::shared_ptr<engine::AudioClip> audioClip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;  // loops from the start, and again when its kind is switched back on
    float clipVolume = 1.0f;
  };

  // One playback: its sound and the source playing it (on a host object of its own).
  struct PlayingSound {
    SoundInfo soundInfo;
    engine::Ref<engine::AudioSource> audioSource;
  };

  SoundManager() = default;
  explicit SoundManager(std::vector<SoundInfo> soundInfos) : soundInfos(std::move(soundInfos)) {}

  std::vector<SoundInfo> soundInfos;              // configuration, set by the scene
  std::vector<PlayingSound> playingAudioSources;  // started without looping
  std::vector<PlayingSound> loopingAudioSources;  // started looping
  bool IsMusicOn = true;
  bool IsSoundEffectsOn = true;
  bool IsHapticOn = true;

  void Play(const std::string& id) { Play(id, false, 0.0f); }
  // A new playback each call, so one id may sound several times at once. Nothing plays when
  // the id is unknown (error line) or its kind is switched off (silently).
  void Play(const std::string& id, bool loop, float playDelay);
  void Stop(const std::string& id);
  void Stop(SoundType type);
  // The settings switches: switching a kind off stops what plays of it; switching it on
  // starts its start-looped sounds again from the beginning.
  void SetSoundTypeOnOff(SoundType type, bool isOn);
  void SetHapticOnOff(bool isOn);
  void PlayAtStart(SoundType type);
  void StopAllSounds(const std::string& id, std::vector<PlayingSound>& list);
  void StopAllSounds(SoundType type, std::vector<PlayingSound>& list);
  // The first sound with exactly that id, or null.
  const SoundInfo* GetSoundInfo(const std::string& id) const;
  // A new source on a new child object named "sound_" + id.
  engine::AudioSource* CreateAudioSource(const std::string& id);
  // Reads the three settings from the saved section; false when there is none.
  bool LoadSave();

  std::string SaveId() const override;
  SaveDictionary Save() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SaveSettingSoon();
  template <class Match>
  void StopWhere(std::vector<PlayingSound>& list, Match match);
  bool& FlagOf(SoundType type) { return type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn; }

  bool isInstance_ = false;  // a second manager never loads the settings, so it never starts sounds
};

}  // namespace lumo
