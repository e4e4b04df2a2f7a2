// The level list ("pack_levels"): the chosen pack's levels as a scrolling grid of numbered
// tiles, recycled so that only the visible ones exist; tapping an open tile starts the level.
#pragma once

#include <memory>
#include <set>

#include "engine/core/Boxed.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lumo::pathgrid {

class LevelData;
class PackInfo;

class LevelListScreen : public lumo::Screen {
 public:
  static constexpr const char* kHeaderFormat = " (%d/%d)";
  static constexpr const char* kUnavailableWarning = "[LevelListScreen] Level cannot be read, shown as unavailable: ";

  engine::Prefab levelListItemTemplate;
  engine::Vector2 levelListItemSize{200.0f, 200.0f};  // the template's size
  // Configuration: tiles side by side in each row of the grid, and the gap between them.
  int levelListColumns = 1;
  float levelListColumnSpacing = 0.0f;
  engine::Ref<engine::RectTransform> levelListContainer;
  engine::Ref<engine::ScrollRect> levelListScrollRect;
  engine::Ref<engine::Text> packNameText;
  std::shared_ptr<PackInfo> currentPackInfo;
  std::unique_ptr<lumo::RecyclableListHandler<std::shared_ptr<LevelData>>> levelListHandler;

  void Initialize() override;
  void Show(bool back, bool immediate) override;

  void OnPackSelected(const std::string& eventId, const engine::Boxed& data);
  void UpdateList(const std::shared_ptr<PackInfo>& packInfo);
  void OnLevelListItemClicked(const std::shared_ptr<LevelData>& levelData);

 protected:
  void OnDestroy() override;

 private:
  void WarnUnavailable(LevelData& level);
  // The pack's name and how many of its levels are completed now.
  void ShowPackName();
  // The header and the visible tiles, for levels played since they were set up.
  void Refresh();
  bool registered_ = false;
  std::set<const LevelData*> warned_;  // levels of the catalogue, alive as long as the scene
};

}  // namespace lumo::pathgrid
