// Owns the save file: registered sections are written together, as one JSON object, when the
// application pauses, when the manager goes away and soon after the game asks for it, and
// handed back from the file read once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "services/ISaveable.h"

namespace lumo {

class SaveManager : public engine::SingletonComponent<SaveManager> {
 public:
  // Appends the object; its section is written at every save from now on. Saveables are
  // components (the handle goes null with them); anything else is refused with an error line.
  void Register(ISaveable* saveable);

  // The section of that id inside the document read from the file (the same node every time),
  // or the empty node when there is no such section or no usable file. The file is read on
  // the first call that finds it; a missing or blank file is looked for again next time.
  engine::Json LoadSave(const ISaveable& saveable);
  engine::Json LoadSave(const std::string& saveId);

  // Writes every registered section to the file, replacing it atomically, then the sections of
  // the file that no registered object claims (a newer version's) as they were read, and the
  // preferences when they changed. False (with a log line) when a section could not be built
  // or a file could not be written; the file on disk is then the previous one.
  bool Save();

  // Asks for the file to be written soon: within a second of frame time, and never more than
  // once a second however often it is asked. The game asks after every change a kill must
  // not lose (a completed level, a purchase, a reward, a committed move), so a crash costs
  // at most the last second of play. Pause and exit still write at once.
  void RequestSave();
  bool saveRequested() const { return saveRequested_; }

  // A section owner that dropped damaged entries of what was read asks for this: the file
  // as it was read is copied beside the save (the next write leaves those entries out).
  // Once per run; false (with a log line) when no copy could be made.
  bool KeepCopyOfReadFile(const std::string& reason);

  // Tests only: appends one line to `path` at every frame ("frame T"), whenever the text a
  // save would write changes ("save T HASH", "prefs T HASH", also at the writes of pause and
  // exit; the first "prefs" line is the preferences as read at start) and around every write
  // of the save file ("write T HASH", "wrote T HASH"). T is
  // seconds of play (unscaled frame time), HASH the 64-bit FNV-1a hash of the text in hex.
  // A test that kills the program reads from it what the files on disk may hold.
  void TraceTo(const std::string& path);

  // Why the data folder cannot be written (a probe file is made at start, and again before
  // each write while it fails); empty while it can. The game tells the player at start; the
  // changes wait in memory and are written once the folder takes them, and the file there
  // stays as it was meanwhile.
  const std::string& storageFault() const { return storageFault_; }

  std::string SaveFilePath() const;
  // Registered objects that still exist, in registration order.
  std::vector<ISaveable*> Saveables() const;

  // One top-level member of the file as it was written there.
  struct RawSection {
    std::string id;
    std::string keyToken;  // the key with its quotes and escapes
    std::string value;     // the value's text
  };

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // Fills loadedSave from the file. A file that holds no JSON object is moved aside once (so
  // the next save cannot destroy it) and the run goes on from defaults.
  bool ReadSaveFile();
  void KeepUnusableFile(const std::string& reason);
  // Sections of the file that no registered object claims (a newer version's), as they were.
  void AppendUnclaimedSections(std::string& text, bool afterOthers) const;
  // Temporary files of saves that were cut off by a crash or power loss.
  void RemoveLeftoverTemporaryFiles() const;
  // The whole text of the file as it would be written now; false when a section could not be built.
  bool BuildSaveText(std::string& text);
  void Trace(const char* what, const std::string& hashedText);
  // Notes the save's and the preferences' texts when they differ from the last ones noted.
  void TraceState(const std::string& saveText);

  std::vector<engine::Ref<ISaveable>> saveables;
  engine::Json loadedSave;            // the empty node until the first successful read
  bool fileUnusable_ = false;         // the file was corrupt: it was moved aside and is not read again
  bool writeBlocked_ = false;         // ... and could not be moved: this run never writes over it
  bool wroteFile_ = false;            // from then on the file holds only what this run wrote
  std::set<std::string> claimedIds_;  // ids of every object ever registered
  // The file's sections as read, so that those no object claims go back exactly as they were.
  std::vector<RawSection> fileSections_;
  bool isInstance_ = false;  // a second manager never writes the file
  std::string saveText_;     // the last save's text; its capacity serves the next one
  bool saveRequested_ = false;
  bool readFileCopied_ = false;
  // Unscaled frame time since the last write (or attempt); starts high so that the first
  // request is served on the next frame.
  double sinceLastWrite_ = kMinSecondsBetweenWrites;
  static constexpr double kMinSecondsBetweenWrites = 1.0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_{nullptr, &std::fclose};
  double playSeconds_ = 0.0;  // unscaled frame time since the start, for the trace
  std::string tracedSave_, tracedPrefs_;
  bool tracedAny_ = false;
  std::string storageFault_;
};

}  // namespace lumo
