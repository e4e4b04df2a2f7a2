// Preference store: a JSON object of integers on disk, a map in memory.
#include "engine/Prefs.h"

#include <limits>
#include <map>
#include <mutex>

#include "engine/FileStorage.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Keeps integer preferences in a map and writes them to a JSON file on request. Load sets the path
// and replaces the map, the setters only mark changes, and Save or SaveIfChanged write them out.
// All of this shares one mutex-guarded state. Without a path, before Load or after Clear, a write
// fails.
constexpr const char* kCorruptSuffix = ".corrupt";

struct PrefsState {
  std::mutex mutex;
  std::map<std::string, int> values;
  std::string path;
  bool changed = false;
};

PrefsState& State() {
  static PrefsState* state = new PrefsState();
  return *state;
}

bool IsStoredInteger(const Json& value) {
  const nlohmann::json* raw = value.raw();
  if (!raw || !raw->is_number_integer()) return false;
  // Unsigned values are compared before any signed conversion: 2^64 - 1 read as int64_t would
  // become -1 and pass the range test below.
  if (raw->is_number_unsigned()) return raw->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  int64_t v = raw->get<int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Called with the lock held.
bool WriteLocked(PrefsState& s) {
  if (s.path.empty()) return false;
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : s.values) object[key] = value;
  // The replace handler keeps invalid UTF-8 in a key from making dump throw.
  if (!FileStorage::WriteAllText(s.path, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
    return false;
  // Cleared only after a successful write, so SaveIfChanged tries again after a failure.
  s.changed = false;
  return true;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  return it == s.values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // An existing entry is left alone here, so the old value can be compared: storing the same
  // number again marks no change.
  auto [it, inserted] = s.values.try_emplace(key, value);
  if (inserted || it->second != value) s.changed = true;
  it->second = value;
}

bool Prefs::HasKey(const std::string& key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.values.erase(key)) s.changed = true;
}

void Prefs::DeleteAll() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.values.empty()) s.changed = true;
  s.values.clear();
}

bool Prefs::Save() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return WriteLocked(s);
}

bool Prefs::SaveIfChanged() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // Having nothing to write counts as success, even without a path.
  return s.changed ? WriteLocked(s) : true;
}

// Reads and parses into a local map without the lock, then swaps it in. A file that does not exist
// is no problem: the map starts empty and unchanged.
void Prefs::Load(const std::string& filePath) {
  std::map<std::string, int> values;
  std::string problem;
  if (std::optional<std::string> text = FileStorage::ReadAllText(filePath)) {
    try {
      Json root = Json::Parse(*text);
      if (!root.IsObject()) {
        problem = "the file holds no JSON object";
      } else {
        for (const std::string& key : root.Keys()) {
          Json value = root[key];
          // Keys with unusable values are skipped and the rest still load; only the first bad key
          // is reported.
          if (IsStoredInteger(value)) values[key] = value.AsInt();
          else if (problem.empty()) problem = "key \"" + key + "\" holds no 32-bit integer";
        }
      }
    } catch (const JsonError& error) {
      problem = error.what();
    }
  } else if (FileStorage::Exists(filePath)) {
    problem = "the file cannot be read";
  }

  if (!problem.empty()) {
    std::string copy = filePath + kCorruptSuffix;
    // Copied now because a later save overwrites the original.
    bool kept = FileStorage::Copy(filePath, copy);
    Log::Warning("[Prefs] Unreadable preferences in " + filePath + " (" + problem + "); " +
                 (values.empty() ? "starting with empty preferences" : "keeping the readable keys") +
                 (kept ? ", the bad file is kept as " + copy : ", and the bad file could not be copied"));
  }

  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.values = std::move(values);
  s.path = filePath;
  // What is on disk is not what is in memory: the next pause writes it out cleanly.
  s.changed = !problem.empty();
}

// Forgets the path as well and leaves the disk alone, whereas DeleteAll keeps the path so that the
// next save can write the empty object.
void Prefs::Clear() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  s.path.clear();
  s.changed = false;
}

std::string Prefs::filePath() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.path;
}

}  // namespace engine
