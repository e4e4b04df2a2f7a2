// Sound manager: playback by id, the three sound settings and their save section.
#include "services/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/SaveManager.h"
#include "services/SaveValue.h"

namespace lumo {

namespace {
constexpr const char* kSaveId = "sound_manager";
constexpr const char* kMusicKey = "is_music_on";
constexpr const char* kEffectsKey = "is_sound_effects_on";
constexpr const char* kHapticKey = "is_haptic_on";
constexpr const char* kSourcePrefix = "sound_";
}  // namespace

void SoundManager::Awake() {
  // A second manager would save a second section under the same id: it stays out.
  isInstance_ = SetInstance();
  if (!isInstance_) return;
  // Without a save manager (a setup error, reported by the look-up) the settings just are not kept.
  if (SaveManager* saves = SaveManager::Instance()) saves->Register(this);
  playingAudioSources.clear();
  loopingAudioSources.clear();
  if (!LoadSave()) IsMusicOn = IsSoundEffectsOn = IsHapticOn = true;
}

bool SoundManager::LoadSave() {
  SaveManager* saves = SaveManager::Instance();
  if (!saves) return false;
  engine::Json section = saves->LoadSave(*this);
  // A section that is no object, or an object holding none of the settings, holds no
  // settings: both get the first run's defaults (all on), never all-off.
  if (!section.IsObject()) return false;
  if (!section.HasKey(kMusicKey) && !section.HasKey(kEffectsKey) && !section.HasKey(kHapticKey)) return false;
  IsMusicOn = section[kMusicKey].AsBool();
  IsSoundEffectsOn = section[kEffectsKey].AsBool();
  IsHapticOn = section[kHapticKey].AsBool();
  return true;
}

void SoundManager::Start() {
  // It never read the saved settings: its music would play even when the player turned it off.
  if (!isInstance_) return;
  for (const SoundInfo& info : soundInfos)
    if (info.playAndLoopOnStart) Play(info.id, true, 0.0f);
}

void SoundManager::Update() {
  for (size_t i = 0; i < playingAudioSources.size();) {
    engine::AudioSource* source = playingAudioSources[i].audioSource.get();
    if (source && source->isPlaying()) {
      ++i;
      continue;
    }
    if (source) engine::Destroy(source->gameObject());
    playingAudioSources.erase(playingAudioSources.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
  const SoundInfo* info = GetSoundInfo(id);
  if (!info) {
    engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
    return;
  }
  if (!FlagOf(info->type)) return;
  PlayingSound playing{*info, CreateAudioSource(id)};
  engine::AudioSource* source = playing.audioSource.get();
  source->SetClip(info->audioClip);
  source->loop = loop;
  source->SetTime(0.0f);
  source->SetVolume(info->clipVolume);
  if (playDelay > 0.0f)
    source->PlayDelayed(playDelay);
  else
    source->Play();
  (loop ? loopingAudioSources : playingAudioSources).push_back(std::move(playing));
}

template <class Match>
void SoundManager::StopWhere(std::vector<PlayingSound>& list, Match match) {
  std::erase_if(list, [&](const PlayingSound& playing) {
    if (!match(playing.soundInfo)) return false;
    if (engine::AudioSource* source = playing.audioSource.get()) {
      source->Stop();
      engine::Destroy(source->gameObject());
    }
    return true;
  });
}

void SoundManager::StopAllSounds(const std::string& id, std::vector<PlayingSound>& list) {
  StopWhere(list, [&](const SoundInfo& info) { return info.id == id; });
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& list) {
  StopWhere(list, [&](const SoundInfo& info) { return info.type == type; });
}

void SoundManager::Stop(const std::string& id) {
  StopAllSounds(id, playingAudioSources);
  StopAllSounds(id, loopingAudioSources);
}

void SoundManager::Stop(SoundType type) {
  StopAllSounds(type, playingAudioSources);
  StopAllSounds(type, loopingAudioSources);
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
  bool& flag = FlagOf(type);
  if (flag == isOn) return;
  flag = isOn;
  SaveSettingSoon();
  if (isOn)
    PlayAtStart(type);
  else
    Stop(type);
}

void SoundManager::SetHapticOnOff(bool isOn) {
  if (IsHapticOn == isOn) return;
  IsHapticOn = isOn;
  SaveSettingSoon();
}

void SoundManager::SaveSettingSoon() {
  // A switch of the settings is kept like a move: on disk within a second, not only at exit.
  if (SaveManager::Exists()) SaveManager::Instance()->RequestSave();
}

void SoundManager::PlayAtStart(SoundType type) {
  for (const SoundInfo& info : soundInfos)
    if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0.0f);
}

const SoundManager::SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
  for (const SoundInfo& info : soundInfos)
    if (info.id == id) return &info;
  return nullptr;
}

engine::AudioSource* SoundManager::CreateAudioSource(const std::string& id) {
  engine::GameObject* host = scene()->CreateGameObject(kSourcePrefix + id, transform());
  return host->AddComponent<engine::AudioSource>();
}

std::string SoundManager::SaveId() const { return kSaveId; }

SaveDictionary SoundManager::Save() const {
  SaveDictionary section;
  section.Add(kMusicKey, IsMusicOn);
  section.Add(kEffectsKey, IsSoundEffectsOn);
  section.Add(kHapticKey, IsHapticOn);
  return section;
}

}  // namespace lumo
