// The bundle screen ("bundles"): one bundle of packs at a time, paged with the arrow buttons;
// the new page's list slides in while the old one slides out. Each bundle's rows come from
// its own pool, built on the row template the bundle names.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "services/ObjectPool.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lumo::pathgrid {

class BundleInfo;

class BundleScreen : public lumo::Screen {
 public:
  engine::Ref<engine::Text> bundleText;
  engine::Ref<engine::Button> leftBundleButton;
  engine::Ref<engine::Button> rightBundleButton;
  engine::Ref<engine::RectTransform> packListContainer;
  engine::Ref<engine::ScrollRect> packListScrollRect;
  std::vector<std::unique_ptr<lumo::ObjectPool>> packListPools;
  int previousBundleIndex = -1;
  int currentBundleIndex = 0;
  bool isAnimatingContainers = false;
  engine::Ref<engine::RectTransform> packListContainerClone;

  // Configuration: the row templates by the names bundles give, the template of a list
  // container (for the second one), and the motion's durations.
  std::map<std::string, engine::Prefab> packListItemTemplates;
  engine::Prefab packListContainerTemplate;
  float slideDuration = 0.5f;
  float headerSwapDuration = 0.5f;

  engine::RectTransform* ActivePackListContainer() const { return activePackListContainer_.get(); }
  void SetActivePackListContainer(engine::RectTransform* container) { activePackListContainer_ = container; }
  engine::RectTransform* NonActivePackListContainer() const;

  void Initialize() override;
  void Show(bool back, bool immediate) override;

  void OnLeftButtonClicked();
  void OnRightButtonClicked();
  void SetBundleIndex(int index);
  void UpdateUI(bool animate);
  void UpdateBundleHeader(const BundleInfo& bundleInfo, bool animate);
  void OnPackItemSelected(int index, const std::any& data);

 private:
  void Page(int step);
  lumo::ObjectPool* PoolAt(int bundleIndex) const;
  engine::Ref<engine::RectTransform> activePackListContainer_;
};

}  // namespace lumo::pathgrid
