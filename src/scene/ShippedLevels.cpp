// Finds the levels the level runner plays: one level file, or the first pack of the shipped
// catalogue.
#include "scene/ShippedLevels.h"

#include "board/LevelData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"

namespace lumo::pathgrid {

namespace {
// Loads level files into shared LevelData objects, either one given path or the list found in the
// first pack of the first bundle in the catalogue. Failures are logged and not thrown to the
// caller: FromFile returns an empty list, while FirstPack returns the levels it managed to read.
// An empty result therefore means there is nothing to play.
constexpr const char* kTag = "[ShippedLevels] ";
constexpr const char* kCatalogue = "catalogue.json";
}  // namespace

std::vector<std::shared_ptr<LevelData>> ShippedLevels::FromFile(const std::string& path) {
  auto asset = engine::TextAsset::Load(path);
  if (!asset) {
    engine::Log::Error(std::string(kTag) + "Cannot read the level file " + path);
    return {};
  }
  // A lone file has no pack, so it gets the fixed pack id "file" and index 0.
  return {std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(std::move(*asset)), "file", 0)};
}

std::vector<std::shared_ptr<LevelData>> ShippedLevels::FirstPack(const std::string& contentRoot) {
  const std::string content = contentRoot + "/content/";
  const std::string path = content + kCatalogue;
  std::vector<std::shared_ptr<LevelData>> levels;
  auto text = engine::FileStorage::ReadAllText(path);
  if (!text) {
    engine::Log::Error(std::string(kTag) + "Cannot read " + path);
    return levels;
  }
  try {
    const engine::Json pack = engine::Json::Parse(*text)["bundles"][0]["packs"][0];
    const std::string packId = pack["packId"].AsString();
    const engine::Json files = pack["levelFiles"];
    for (int i = 0; i < files.Count(); ++i) {
      // Paths are relative to content/ (or to the content root).
      const std::string file = files[i].AsString();
      auto asset = engine::TextAsset::Load(content + file);
      // The second place is tried when the first fails, so a file present in both is taken from
      // content/.
      if (!asset) asset = engine::TextAsset::Load(contentRoot + "/" + file);
      if (!asset) {
        engine::Log::Error(std::string(kTag) + "Cannot read the level file " + file);
        continue;
      }
      // The index is the count of levels loaded so far, not i, so it stays equal to the position
      // in the list. If the second of three files is unreadable, the third gets index 1.
      levels.push_back(std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(std::move(*asset)), packId,
                                                   static_cast<int32_t>(levels.size())));
    }
  } catch (const engine::JsonError& e) {
    // A JSON error ends the loop, but levels added before it are still returned.
    engine::Log::Error(std::string(kTag) + path + ": " + e.what());
  }
  return levels;
}

}  // namespace lumo::pathgrid
