// Arbitrary bytes as the save file: loading never crashes, the save file reader agrees with
// the engine's JSON reader on every input, whatever sections load can be written back and
// read again to the same values (the writer never makes a file the reader rejects), and the
// sections no object claims are written back as they were. Then
// the game manager (entry by entry, over a small catalogue) and the sound manager read the
// same file: what they write back reads again without a single complaint and is written back
// to the same text.
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TextAsset.h"
#include "game/GameManager.h"
#include "services/ISaveable.h"
#include "services/SaveFileReader.h"
#include "services/SaveManager.h"
#include "services/SaveValue.h"
#include "services/SoundManager.h"
#include "services/Utilities.h"

namespace {

// The save value a section owner could rebuild from a node (null members are left out).
lumo::SaveValue ToSaveValue(const engine::Json& node, int depth) {
  if (depth > 300) return 0;
  if (node.IsObject()) {
    lumo::SaveDictionary dictionary;
    for (const std::string& key : node.Keys())
      if (!node[key].IsNull()) dictionary.Add(key, ToSaveValue(node[key], depth + 1));
    return dictionary;
  }
  if (node.IsArray()) {
    lumo::SaveList list;
    for (engine::Json element : node.AsArray())
      if (!element.IsNull()) list.push_back(ToSaveValue(element, depth + 1));
    return list;
  }
  if (node.IsString()) return node.AsString();
  if (node.IsBool()) return node.AsBool();
  return node.AsInt();
}

// Echoes every section of the file it was loaded from.
class EchoSections : public engine::Behaviour, public lumo::ISaveable {
 public:
  std::string SaveId() const override { return "echo"; }
  lumo::SaveDictionary Save() const override { return sections; }
  lumo::SaveDictionary sections;
};

struct World {
  std::string folder;
  std::unique_ptr<engine::Engine> engine;
  World() {
    folder = lumo::fuzz::FuzzFolder("save_load");
    engine::Log::SetMuted(true);
    engine::PlatformServices::Reset(folder);
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
  }
  void RemoveCopies() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
      while (dirent* entry = readdir(dir))
        if (std::string name = entry->d_name; name.rfind("save.json.", 0) == 0) names.push_back(name);
      closedir(dir);
    }
    for (const std::string& name : names) engine::FileStorage::Delete(folder + "/" + name);
  }
};

// The verdict and the tree (with its number kinds) of one reader.
std::string Outcome(engine::Json (*parse)(std::string_view), std::string_view text) {
  try {
    engine::Json node = parse(text);
    if (!node.Exists()) return "blank";
    std::string kinds;
    std::vector<const nlohmann::json*> stack{node.raw()};
    while (!stack.empty()) {
      const nlohmann::json* value = stack.back();
      stack.pop_back();
      kinds += static_cast<char>('a' + static_cast<int>(value->type()));
      if (value->is_structured())
        for (const auto& child : *value) stack.push_back(&child);
    }
    return "ok " + node.Dump() + " " + kinds;
  } catch (const engine::JsonError&) {
    return "error";
  }
}

// Two bundles of small packs; level ids are "<pack>-<index>".
std::vector<std::shared_ptr<lumo::pathgrid::BundleInfo>> Catalogue() {
  std::vector<std::shared_ptr<lumo::pathgrid::BundleInfo>> bundles;
  for (int b = 0; b < 2; ++b) {
    auto bundle = std::make_shared<lumo::pathgrid::BundleInfo>();
    bundle->bundleName = "bundle" + std::to_string(b);
    for (int p = 0; p < 5; ++p) {
      auto pack = std::make_shared<lumo::pathgrid::PackInfo>();
      pack->packId = std::string(1, static_cast<char>('a' + b * 5 + p));
      pack->packName = pack->packId;
      for (int i = 0; i < 3 + p; ++i) {
        const std::string id = pack->packId + "-" + std::to_string(i);
        pack->levelFiles.push_back(std::make_shared<const engine::TextAsset>(engine::TextAsset{
            id, id + "\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}"}));
      }
      bundle->packInfos.push_back(pack);
    }
    bundles.push_back(bundle);
  }
  return bundles;
}

// The save file as the save, game and sound managers that read it leave it after one write;
// `complaints` gets the warnings and errors they logged meanwhile.
std::string GameRoundTrip(engine::Engine& engine, const std::string& path, std::vector<std::string>& complaints) {
  static const auto catalogue = Catalogue();
  complaints.clear();
  const int listener =
      engine::Log::Subscribe([&complaints](engine::LogType type, const std::string& line, const std::string&) {
        if (type != engine::LogType::Info) complaints.push_back(line);
      });
  engine::Scene& scene = engine.scene();
  auto* manager = scene.CreateGameObject("save_manager")->AddComponent<lumo::SaveManager>();
  engine::GameObject* host = scene.CreateGameObject("game_manager");
  host->SetActive(false);
  auto* game = host->AddComponent<lumo::pathgrid::GameManager>();
  game->bundleInfos = catalogue;
  host->SetActive(true);
  engine::GameObject* sound = scene.CreateGameObject("sound_manager");
  sound->AddComponent<lumo::SoundManager>();
  if (!manager->Save()) std::abort();
  std::optional<std::string> written = engine::FileStorage::ReadAllText(path);
  if (!written) std::abort();
  // The save manager goes first: its last write, as it goes, still finds the game's section.
  engine::Destroy(manager->gameObject());
  engine::Destroy(host);
  engine::Destroy(sound);
  engine.Step(1.0f / 60.0f);
  engine::Log::Unsubscribe(listener);
  return *written;
}

World& TheWorld() {
  static World* world = new World();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (Outcome(&lumo::SaveFileReader::Parse, bytes) != Outcome(&engine::Json::Parse, bytes)) std::abort();

  World& world = TheWorld();
  engine::Scene& scene = world.engine->scene();
  const std::string path = engine::Application::persistentDataPath() + "/save.json";
  if (!engine::FileStorage::WriteAllText(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();

  auto* manager = scene.CreateGameObject("save_manager")->AddComponent<lumo::SaveManager>();
  auto* echo = scene.CreateGameObject("echo")->AddComponent<EchoSections>();
  manager->Register(echo);
  for (const char* id : {"game", "sound_manager", "echo", ""}) {
    engine::Json section = manager->LoadSave(id);
    (void)section["is_music_on"].AsBool();
    (void)section["star_amount"].AsInt();
  }
  // Rebuild every section the file had, as handed out by LoadSave under its id.
  engine::Json root;
  try {
    root = engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const engine::JsonError&) {
  }
  for (const std::string& key : root.AsObject().Keys()) {
    engine::Json section = manager->LoadSave(key);
    if (!section.IsNull()) echo->sections.Add(key, ToSaveValue(section, 0));
  }
  if (!manager->Save()) std::abort();

  // The registered section comes first, exactly as the writer makes it; after it, the sections
  // no object claims, as they were in the file.
  std::optional<std::string> written = engine::FileStorage::ReadAllText(path);
  const std::string expected =
      lumo::Utilities::ConvertToJsonString(lumo::SaveDictionary{{"echo", echo->sections}}, false);
  if (!written || written->compare(0, expected.size() - 1, expected, 0, expected.size() - 1) != 0) std::abort();
  engine::Json reread = engine::Json::Parse(*written);  // throws (and so fails) if unreadable
  // The reader only hands out valid UTF-8, so every string comes back byte for byte.
  if (!(ToSaveValue(reread["echo"], 0) == lumo::SaveValue(echo->sections))) std::abort();
  for (const std::string& key : reread.Keys())
    if (key != "echo" && (!root[key].Exists() || *reread[key].raw() != *root[key].raw())) std::abort();
  for (const std::string& key : root.AsObject().Keys())
    if (!reread.HasKey(key)) std::abort();

  engine::Destroy(manager->gameObject());
  engine::Destroy(echo->gameObject());
  world.engine->Step(1.0f / 60.0f);
  world.RemoveCopies();

  // The game's own reading of the file: once to its first write, then the written file again.
  if (!engine::FileStorage::WriteAllText(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
  std::vector<std::string> complaints;
  const std::string first = GameRoundTrip(*world.engine, path, complaints);
  world.RemoveCopies();
  const std::string second = GameRoundTrip(*world.engine, path, complaints);
  if (!complaints.empty() || second != first) {
    for (const std::string& line : complaints) std::fprintf(stderr, "complaint: %s\n", line.c_str());
    std::fprintf(stderr, "first:  %s\nsecond: %s\n", first.c_str(), second.c_str());
    std::abort();
  }
  world.RemoveCopies();
  return 0;
}
