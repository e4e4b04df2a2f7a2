// Preference store: a JSON object of integers on disk, a map in memory.
#include "engine/platform/Prefs.h"

#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace engine {
namespace {

constexpr const char* kCorruptSuffix = ".corrupt";

struct PrefsState {
  std::map<std::string, int> values;
  std::string path;
  bool changed = false;
  std::function<void(const std::string&)> writeObserver;
};

Guarded<PrefsState>& State() {
  static auto* state = new Guarded<PrefsState>();
  return *state;
}

bool IsStoredInteger(const Json& value) {
  const nlohmann::json* raw = value.raw();
  if (!raw || !raw->is_number_integer()) return false;
  if (raw->is_number_unsigned()) return raw->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  int64_t v = raw->get<int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::string TextOf(const PrefsState& s) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : s.values) object[key] = value;
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Runs under the lock: a write sees one consistent store.
bool Write(PrefsState& s) {
  if (s.path.empty()) return false;
  const std::string text = TextOf(s);
  if (s.writeObserver) s.writeObserver(text);
  if (!FileStorage::WriteAllText(s.path, text)) return false;
  s.changed = false;
  return true;
}

// Temporary files ("prefs.json.tmp-XXXXXX", "prefs.json.corrupt.tmp-XXXXXX") of writes cut
// off by a crash or a kill: nothing reads them, and they would pile up.
void RemoveLeftoverTemporaryFiles(const std::string& filePath) {
  const size_t slash = filePath.rfind('/');
  FileStorage::RemoveLeftoverTemporaryFiles(slash == std::string::npos ? "." : filePath.substr(0, slash));
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  return State().With([&](PrefsState& s) {
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
  });
}

void Prefs::SetInt(const std::string& key, int value) {
  State().With([&](PrefsState& s) {
    auto [it, inserted] = s.values.try_emplace(key, value);
    if (inserted || it->second != value) s.changed = true;
    it->second = value;
  });
}

bool Prefs::HasKey(const std::string& key) {
  return State().With([&](PrefsState& s) { return s.values.count(key) != 0; });
}

void Prefs::DeleteKey(const std::string& key) {
  State().With([&](PrefsState& s) { s.changed |= s.values.erase(key) != 0; });
}

void Prefs::DeleteAll() {
  State().With([](PrefsState& s) {
    s.changed |= !s.values.empty();
    s.values.clear();
  });
}

bool Prefs::Save() {
  return State().With([](PrefsState& s) { return Write(s); });
}

bool Prefs::SaveIfChanged() {
  return State().With([](PrefsState& s) { return s.changed ? Write(s) : true; });
}

void Prefs::SetWriteObserverForTests(std::function<void(const std::string&)> observer) {
  State().With([&](PrefsState& s) { s.writeObserver = std::move(observer); });
}

bool Prefs::HasUnsavedChanges() {
  return State().With([](PrefsState& s) { return s.changed; });
}

std::string Prefs::Text() {
  return State().With([](PrefsState& s) { return TextOf(s); });
}

void Prefs::Load(const std::string& filePath) {
  std::map<std::string, int> values;
  std::string problem;
  std::string fault;
  if (std::optional<std::string> text = FileStorage::ReadAllText(filePath, FileCaps::kSettings, &fault)) {
    try {
      Json root = Json::Parse(*text);
      if (!root.IsObject()) {
        problem = "the file holds no JSON object";
      } else {
        for (const std::string& key : root.Keys()) {
          Json value = root[key];
          if (IsStoredInteger(value))
            values[key] = value.AsInt();
          else if (problem.empty())
            problem = "key \"" + key + "\" holds no 32-bit integer";
        }
      }
    } catch (const JsonError& error) {
      problem = error.what();
    }
  } else if (FileStorage::Exists(filePath)) {
    problem = "the file " + fault;
  }

  bool writable = true;
  if (!problem.empty()) {
    // Moved, not copied: a rename needs no room on the disk, where a copy that fails on a full
    // one would leave the next write to replace the only copy with what could be read.
    const std::string aside = filePath + kCorruptSuffix;
    const bool kept = std::rename(filePath.c_str(), aside.c_str()) == 0;
    writable = kept;
    Log::Warning("[Prefs] Unreadable preferences in " + filePath + " (" + problem + "); " +
                 (values.empty() ? "starting with empty preferences" : "keeping the readable keys") +
                 (kept ? ", the bad file is kept as " + aside
                       : ", and the bad file could not be moved aside, so it is left as it is and not written"));
  }
  RemoveLeftoverTemporaryFiles(filePath);

  State().With([&](PrefsState& s) {
    s.values = std::move(values);
    s.path = writable ? filePath : std::string();
    // What is on disk is not what is in memory: the next pause writes it out cleanly.
    s.changed = !problem.empty();
  });
}

void Prefs::Clear() {
  State().With([](PrefsState& s) { s = PrefsState(); });
}

std::string Prefs::filePath() {
  return State().With([](PrefsState& s) { return s.path; });
}

}  // namespace engine
