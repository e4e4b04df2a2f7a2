// The key-value preference store: named integers (flags, time stamps) kept in the data
// directory. A missing key reads as 0. Writes go to memory; the file is replaced atomically
// on pause, on exit and on Save().
#pragma once

#include <functional>
#include <string>

namespace engine {

class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store now. False when no file is set or the write failed (logged).
  static bool Save();
  // Writes only when something changed since the store was loaded or last written.
  static bool SaveIfChanged();
  // Something changed since the store was loaded or last written.
  static bool HasUnsavedChanges();
  // The text a write would put in the file now.
  static std::string Text();

  // Replaces the store with the contents of `filePath` (missing file: empty store) and
  // writes there from now on. A file that cannot be read as prefs never stops start-up:
  // one warning, the bad file moved aside (to `filePath` + ".corrupt"; when even that fails
  // it stays in place and this run does not write over it), and whatever could be read
  // (nothing, for unparseable text). Temporary files of cut-off writes are removed.
  static void Load(const std::string& filePath);
  // Tests only: called with the text of every write of the file, just before it is written
  // (from inside the store's lock: it must not call the store). Empty to clear.
  static void SetWriteObserverForTests(std::function<void(const std::string& text)> observer);
  // Empties the store and detaches it from any file.
  static void Clear();
  static std::string filePath();
};

}  // namespace engine
