// Save file: one line of compact JSON, one member per registered section.
#include "services/SaveManager.h"

#include <dirent.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Prefs.h"
#include "services/SaveFileReader.h"
#include "services/SaveValue.h"
#include "services/Utilities.h"

namespace lumo {

namespace {
constexpr const char* kSaveFileName = "/save.json";
constexpr const char* kCorruptCopySuffix = ".corrupt-";
constexpr const char* kDroppedCopySuffix = ".damaged-";
constexpr const char* kTag = "[SaveManager] ";
// FileStorage writes "<file>.tmp-XXXXXX" beside the file and renames it into place.
constexpr const char* kTemporarySuffix = ".tmp-";
}  // namespace

void SaveManager::Register(ISaveable* saveable) {
  engine::Ref<ISaveable> handle(saveable);
  if (!handle) {
    engine::Log::Error(std::string(kTag) + "Only components can be registered as saveables.");
    return;
  }
  saveables.push_back(handle);
}

engine::Json SaveManager::LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }

engine::Json SaveManager::LoadSave(const std::string& saveId) {
  if (loadedSave.IsNull() && !ReadSaveFile()) return {};
  engine::Json root = loadedSave.AsObject();
  return root.HasKey(saveId) ? root[saveId] : engine::Json();
}

bool SaveManager::ReadSaveFile() {
  if (fileUnusable_) return false;
  const std::string path = SaveFilePath();
  if (!engine::FileStorage::Exists(path)) return false;
  std::optional<std::string> text = engine::FileStorage::ReadAllText(path);
  if (!text) {
    engine::Log::Warning(std::string(kTag) + "The save file could not be read: " + path);
    return false;
  }
  engine::Json parsed;
  try {
    parsed = SaveFileReader::Parse(*text);
  } catch (const engine::JsonError& error) {
    KeepUnusableFile(*text, error.what());
    return false;
  }
  if (parsed.IsNull()) return false;  // blank (or a bare null): nothing saved yet
  if (!parsed.IsObject()) {
    KeepUnusableFile(*text, "its top level is not an object");
    return false;
  }
  loadedSave = parsed;
  return true;
}

void SaveManager::KeepUnusableFile(const std::string& text, const std::string& reason) {
  fileUnusable_ = true;
  const std::string base = SaveFilePath() + kCorruptCopySuffix + std::to_string(engine::Clock::UtcSeconds());
  std::string copy = base;
  for (int n = 2; engine::FileStorage::Exists(copy); ++n) copy = base + "-" + std::to_string(n);
  if (engine::FileStorage::WriteAllText(copy, text)) {
    engine::Log::Warning(std::string(kTag) + "The save file is unusable (" + reason + "); kept it as " + copy +
                         " and starting from defaults.");
  } else {
    engine::Log::Error(std::string(kTag) + "The save file is unusable (" + reason +
                       ") and no copy of it could be kept; starting from defaults.");
  }
}

bool SaveManager::KeepCopyOfReadFile(const std::string& reason) {
  if (readFileCopied_) return true;
  readFileCopied_ = true;
  const std::string base = SaveFilePath() + kDroppedCopySuffix + std::to_string(engine::Clock::UtcSeconds());
  std::string copy = base;
  for (int n = 2; engine::FileStorage::Exists(copy); ++n) copy = base + "-" + std::to_string(n);
  if (engine::FileStorage::Copy(SaveFilePath(), copy)) {
    engine::Log::Warning(std::string(kTag) + "Parts of the save file were damaged (" + reason + "); kept it as " +
                         copy);
    return true;
  }
  engine::Log::Error(std::string(kTag) + "Parts of the save file were damaged (" + reason +
                     ") and no copy of it could be kept.");
  return false;
}

bool SaveManager::Save() {
  sinceLastWrite_ = 0.0;
  saveRequested_ = false;
  SaveDictionary sections;
  try {
    for (const engine::Ref<ISaveable>& saveable : saveables) {
      if (!saveable) continue;
      std::string id = saveable->SaveId();
      if (!sections.Add(id, saveable->Save()))
        engine::Log::Error(std::string(kTag) + "Two saveables use the save id " + id + "; only the first is written.");
    }
  } catch (const std::exception& error) {
    // A half-built file would drop sections: keep the previous file whole instead.
    engine::Log::Exception(error);
    engine::Log::Error(std::string(kTag) + "A section could not be built; the save file was not written.");
    return false;
  }
  // The text buffer is kept from the previous save: no growth and no fresh pages to fault in.
  saveText_.clear();
  Utilities::AppendJsonString(saveText_, sections, false);
  // The preferences (advert and rating time stamps, best scores) go to disk with the save.
  const bool prefsWritten = engine::Prefs::filePath().empty() || engine::Prefs::SaveIfChanged();
  return engine::FileStorage::WriteAllText(SaveFilePath(), saveText_) && prefsWritten;
}

void SaveManager::RequestSave() { saveRequested_ = true; }

void SaveManager::Update() {
  // Unscaled: a paused game (time scale 0) still gets its changes to disk.
  sinceLastWrite_ += engine::Time::unscaledDeltaTime();
  if (!saveRequested_ || !isInstance_ || sinceLastWrite_ < kMinSecondsBetweenWrites) return;
  // A failed write asks again, so the change reaches the disk once it has room.
  if (!Save()) saveRequested_ = true;
}

std::string SaveManager::SaveFilePath() const { return engine::Application::persistentDataPath() + kSaveFileName; }

std::vector<ISaveable*> SaveManager::Saveables() const {
  std::vector<ISaveable*> live;
  for (const engine::Ref<ISaveable>& saveable : saveables)
    if (saveable) live.push_back(saveable.get());
  return live;
}

void SaveManager::Awake() {
  isInstance_ = SetInstance();
  if (isInstance_) RemoveLeftoverTemporaryFiles();
}

void SaveManager::RemoveLeftoverTemporaryFiles() const {
  const std::string folder = engine::Application::persistentDataPath();
  const std::string prefix = std::string(kSaveFileName + 1) + kTemporarySuffix;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (dirent* entry = readdir(dir))
    if (std::string name = entry->d_name; name.rfind(prefix, 0) == 0) leftovers.push_back(folder + "/" + name);
  closedir(dir);
  for (const std::string& path : leftovers) engine::FileStorage::Delete(path);
}

void SaveManager::Start() { engine::Log::Info("Save file path: " + SaveFilePath()); }

void SaveManager::OnApplicationPause(bool paused) {
  if (paused && isInstance_) Save();
}

void SaveManager::OnDestroy() {
  if (isInstance_) Save();
}

}  // namespace lumo
