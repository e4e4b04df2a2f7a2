// The game's sound list, read from content/sounds.json: id, synthesised clip, kind, whether
// it loops from the start, volume.
#include "art/SoundList.h"

#include "art/GameSounds.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace lumo::pathgrid {

// Turns the JSON sound list into entries, gathering complaints as text instead of stopping at the
// first. Text that does not parse, or whose root is no array, gives an empty list; a bad entry
// costs only itself, and the order of the rest is kept. Load feeds the file's text to Parse and
// logs whatever was gathered.
std::vector<SoundListEntry> SoundList::Parse(std::string_view json, std::vector<std::string>* problems) {
  std::vector<SoundListEntry> entries;
  auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  engine::Json root;
  try {
    root = engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    problem(e.what());
    return entries;
  }
  if (!root.IsArray()) {
    problem("the sound list is no array");
    return entries;
  }
  for (const engine::Json item : root.AsArray()) {
    SoundListEntry e;
    e.id = item["id"].AsString();
    e.synth = item["synth"].AsString();
    const std::string type = item["type"].AsString();
    if (e.id.empty()) {
      problem("an entry has no id");
      continue;
    }
    if (!GameSounds::Knows(e.synth)) {
      problem("\"" + e.id + "\" names no known sound: \"" + e.synth + "\"");
      continue;
    }
    // Unlike the two checks above, this one only reports: the entry stays in the list and counts
    // as a sound effect, because music is set for "Music" alone.
    if (type != "SoundEffect" && type != "Music") problem("\"" + e.id + "\" has no type SoundEffect or Music");
    e.music = type == "Music";
    e.playAndLoopOnStart = item["playAndLoopOnStart"].AsBool();
    // A missing or non-numeric volume means full volume, not silence.
    e.clipVolume = item["clipVolume"].IsNumber() ? item["clipVolume"].AsFloat() : 1.0f;
    entries.push_back(e);
  }
  return entries;
}

std::vector<SoundListEntry> SoundList::Load(const std::string& contentRoot) {
  const std::string path = contentRoot + "/" + kFile;
  std::vector<std::string> problems;
  std::vector<SoundListEntry> entries;
  // Filled when the read fails, and then logged as the only problem.
  std::string fault;
  if (auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault))
    entries = Parse(*text, &problems);
  else
    problems.push_back(fault);
  for (const std::string& p : problems) engine::Log::Warning("[SoundList] " + path + ": " + p);
  return entries;
}

}  // namespace lumo::pathgrid
