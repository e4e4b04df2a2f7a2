// Save file: one line of compact JSON, one member per registered section.
#include "services/SaveManager.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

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

constexpr bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the string token that starts at `at` (on its opening quote): one past its closing quote.
size_t StringEnd(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
  }
  return text.size();
}

// The end of the value that starts at `at`: one past it.
size_t ValueEnd(std::string_view text, size_t at) {
  if (text[at] == '"') return StringEnd(text, at);
  if (text[at] != '{' && text[at] != '[') {
    size_t i = at;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsJsonSpace(text[i])) ++i;
    return i;
  }
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == '"') {
      i = StringEnd(text, i) - 1;
    } else if (text[i] == '{' || text[i] == '[') {
      ++depth;
    } else if ((text[i] == '}' || text[i] == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// The members of the top-level object of a text the JSON reader accepted, as they are written
// there: (key as decoded, key token with its quotes, value text), in file order.
std::vector<SaveManager::RawSection> TopLevelMembers(std::string_view text) {
  std::vector<SaveManager::RawSection> members;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsJsonSpace(text[i])) ++i;
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  skip();
  if (i >= text.size() || text[i] != '{') return members;
  ++i;
  for (;;) {
    skip();
    if (i >= text.size() || text[i] != '"') return members;
    const size_t keyEnd = StringEnd(text, i);
    SaveManager::RawSection member;
    member.keyToken = std::string(text.substr(i, keyEnd - i));
    try {
      member.id = nlohmann::json::parse(member.keyToken).get<std::string>();
    } catch (const std::exception&) {
      return members;
    }
    i = keyEnd;
    skip();
    if (i >= text.size() || text[i] != ':') return members;
    ++i;
    skip();
    if (i >= text.size()) return members;
    const size_t valueEnd = ValueEnd(text, i);
    member.value = std::string(text.substr(i, valueEnd - i));
    members.push_back(std::move(member));
    i = valueEnd;
    skip();
    if (i >= text.size() || text[i] != ',') return members;
    ++i;
  }
}

}  // namespace

void SaveManager::Register(ISaveable* saveable) {
  engine::Ref<ISaveable> handle(saveable);
  if (!handle) {
    engine::Log::Error(std::string(kTag) + "Only components can be registered as saveables.");
    return;
  }
  saveables.push_back(handle);
  claimedIds_.insert(saveable->SaveId());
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
  std::string fault;
  std::optional<std::string> text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kSave, &fault);
  if (!text) {
    // Far too large to be a save: moved aside whole, so that the next write does not replace it.
    if (fault.rfind(engine::FileStorage::kTooLarge, 0) == 0) {
      KeepUnusableFile("it " + fault);
      return false;
    }
    engine::Log::Warning(std::string(kTag) + "The save file could not be read: " + path + ": " + fault);
    return false;
  }
  engine::Json parsed;
  try {
    parsed = SaveFileReader::Parse(*text);
  } catch (const engine::JsonError& error) {
    KeepUnusableFile(error.what());
    return false;
  }
  if (parsed.IsNull()) return false;  // blank (or a bare null): nothing saved yet
  if (!parsed.IsObject()) {
    KeepUnusableFile("its top level is not an object");
    return false;
  }
  loadedSave = parsed;
  fileSections_ = TopLevelMembers(*text);
  return true;
}

void SaveManager::KeepUnusableFile(const std::string& reason) {
  fileUnusable_ = true;
  const std::string path = SaveFilePath();
  const std::string base = path + kCorruptCopySuffix + std::to_string(engine::Clock::UtcSeconds());
  std::string aside = base;
  // Any entry of that name, file or not, would make the rename fail or replace it.
  auto taken = [](const std::string& name) {
    std::error_code error;
    return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
  };
  for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
  // Moved, not copied: a rename needs no room on the disk, where a copy that fails on a full
  // one would leave the next save to write the defaults over the only copy.
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    engine::Log::Warning(std::string(kTag) + "The save file is unusable (" + reason + "); kept it as " + aside +
                         " and starting from defaults.");
    return;
  }
  const int error = errno;
  writeBlocked_ = true;
  engine::Log::Error(std::string(kTag) + "The save file is unusable (" + reason + ") and could not be moved aside (" +
                     std::strerror(error) + "); starting from defaults, and this run leaves the file as it is.");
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
  if (writeBlocked_) return false;  // said so once, when the file could not be moved aside
  // Nobody asked for a section yet: read the file anyway, or its sections would be lost.
  if (loadedSave.IsNull() && !wroteFile_) ReadSaveFile();
  if (writeBlocked_) return false;
  if (!storageFault_.empty()) {
    // Said once at start; until the folder takes files the changes wait in memory.
    storageFault_ = engine::FileStorage::WritableFault(engine::Application::persistentDataPath());
    if (!storageFault_.empty()) return false;
    engine::Log::Info(std::string(kTag) + "The data folder can be written again; saving.");
  }
  // The text buffer is kept from the previous save: no growth and no fresh pages to fault in.
  if (!BuildSaveText(saveText_)) return false;
  if (trace_) {
    TraceState(saveText_);
    Trace("write", saveText_);
  }
  // The preferences (advert and rating time stamps, best scores) go to disk with the save.
  const bool prefsWritten = engine::Prefs::filePath().empty() || engine::Prefs::SaveIfChanged();
  const bool saved = engine::FileStorage::WriteAllText(SaveFilePath(), saveText_);
  if (saved && trace_) Trace("wrote", saveText_);
  wroteFile_ = wroteFile_ || saved;
  return saved && prefsWritten;
}

bool SaveManager::BuildSaveText(std::string& text) {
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
  text.clear();
  Utilities::AppendJsonString(text, sections, false);
  AppendUnclaimedSections(text, !sections.empty());
  return true;
}

void SaveManager::TraceTo(const std::string& path) {
  trace_.reset(std::fopen(path.c_str(), "ae"));
  if (!trace_) {
    engine::Log::Error(std::string(kTag) + "Cannot open the trace file " + path + ": " + std::strerror(errno));
    return;
  }
  // Unbuffered: each line is one write, whole on disk however the program ends.
  std::setvbuf(trace_.get(), nullptr, _IONBF, 0);
  // The preferences as read at start come first: what the folder held before this run.
  Trace("prefs", tracedPrefs_ = engine::Prefs::Text());
  // Whoever writes them (the consent answer is written at once), the trace hears of it first.
  engine::Prefs::SetWriteObserverForTests([this](const std::string& text) {
    if (text != tracedPrefs_) Trace("prefs", tracedPrefs_ = text);
  });
}

void SaveManager::Trace(const char* what, const std::string& hashedText) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : hashedText) hash = (hash ^ c) * 1099511628211ull;
  char line[96];
  const int length =
      std::snprintf(line, sizeof line, "%s %.4f %016llx\n", what, playSeconds_, static_cast<unsigned long long>(hash));
  std::fwrite(line, 1, static_cast<size_t>(length), trace_.get());
}

void SaveManager::TraceState(const std::string& saveText) {
  if (!tracedAny_ || saveText != tracedSave_) Trace("save", tracedSave_ = saveText);
  if (std::string prefs = engine::Prefs::Text(); prefs != tracedPrefs_) Trace("prefs", tracedPrefs_ = prefs);
  tracedAny_ = true;
}

void SaveManager::AppendUnclaimedSections(std::string& text, bool afterOthers) const {
  std::string kept;
  for (const RawSection& section : fileSections_) {
    if (claimedIds_.count(section.id) != 0) continue;
    if (afterOthers || !kept.empty()) kept += ',';
    kept += section.keyToken + ":" + section.value;
  }
  if (!kept.empty()) text.insert(text.size() - 1, kept);  // before the closing brace
}

void SaveManager::RequestSave() { saveRequested_ = true; }

void SaveManager::Update() {
  // Unscaled: a paused game (time scale 0) still gets its changes to disk.
  sinceLastWrite_ += engine::Time::unscaledDeltaTime();
  playSeconds_ += engine::Time::unscaledDeltaTime();
  if (trace_ && isInstance_) {
    char line[48];
    const int length = std::snprintf(line, sizeof line, "frame %.4f\n", playSeconds_);
    std::fwrite(line, 1, static_cast<size_t>(length), trace_.get());
    std::string text;
    if (BuildSaveText(text)) TraceState(text);
  }
  // A changed preference (the consent answer, a switch of the settings) is a change to keep too.
  if (engine::Prefs::HasUnsavedChanges() && !engine::Prefs::filePath().empty()) saveRequested_ = true;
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
  if (!isInstance_) return;
  RemoveLeftoverTemporaryFiles();
  const std::string folder = engine::Application::persistentDataPath();
  if (!folder.empty()) storageFault_ = engine::FileStorage::WritableFault(folder);
  if (!storageFault_.empty())
    engine::Log::Error(std::string(kTag) + "The data folder " + folder + " cannot be written (" + storageFault_ +
                       "): progress is kept while the game runs and saved once the folder can be written.");
}

void SaveManager::RemoveLeftoverTemporaryFiles() const {
  // "save.json.tmp-XXXXXX" of a cut-off save, and those of the other files written there.
  engine::FileStorage::RemoveLeftoverTemporaryFiles(engine::Application::persistentDataPath());
}

void SaveManager::Start() { engine::Log::Info("Save file path: " + SaveFilePath()); }

void SaveManager::OnApplicationPause(bool paused) {
  if (paused && isInstance_) Save();
}

void SaveManager::OnDestroy() {
  if (isInstance_ && !Save() && !storageFault_.empty())
    engine::Log::Error(std::string(kTag) + "The data folder " + engine::Application::persistentDataPath() +
                       " still cannot be written (" + storageFault_ +
                       "): this run's progress is lost; the save file there is as it was.");
  if (trace_) engine::Prefs::SetWriteObserverForTests(nullptr);
}

}  // namespace lumo
