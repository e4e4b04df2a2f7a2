// A level pack: creates its levels on first request.
#include "board/PackInfo.h"

#include "engine/platform/TextAsset.h"

namespace lumo::pathgrid {

const std::vector<std::shared_ptr<LevelData>>& PackInfo::LevelDatas() {
  if (!levelDatas) CreateLevelDatas();
  return *levelDatas;
}

void PackInfo::CreateLevelDatas() {
  levelDatas.emplace();
  levelDatas->reserve(levelFiles.size());
  for (size_t i = 0; i < levelFiles.size(); ++i) {
    levelDatas->push_back(std::make_shared<LevelData>(levelFiles[i], packId, static_cast<int32_t>(i)));
  }
}

}  // namespace lumo::pathgrid
