// One pack on the bundle screen: name and description, and either its progress (bar and
// "3 / 20") or its lock (grey, with "Collect 12/30 " for a pack that opens at a star count);
// a pointing hand invites new players to the first pack.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "ui/ClickableListItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lumo {
class ProgressBar;
}

namespace lumo::pathgrid {

class PackInfo;

class PackListItem : public lumo::ClickableListItem {
 public:
  static constexpr const char* kCollectPrefix = "Collect ";
  static constexpr const char* kProgressFormat = "%d / %d";

  engine::Ref<engine::Image> bkg;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<lumo::ProgressBar> progressBarContainer;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::GameObject> lockedContainer;
  engine::Ref<engine::GameObject> starsLockedContainer;
  engine::Ref<engine::Text> starAmountText;
  engine::Ref<engine::GameObject> hand;  // optional

  // Configuration: the tints of an open and a locked pack.
  engine::Color accentColor{0.0f, 0.83137256f, 1.0f, 1.0f};
  engine::Color lockedColor{0.6901961f, 0.6901961f, 0.6901961f, 1.0f};

  void Setup(const PackInfo& packInfo);
  void ShowHand();
  void HideHand();
};

}  // namespace lumo::pathgrid
