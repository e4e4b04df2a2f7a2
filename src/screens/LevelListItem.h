// One numbered tile of the level list: earned star, completed, locked or playable (and, for a
// level whose file is missing, unavailable: grey, a lock, and no answer to a tap); the
// pointing hand shows on open tiles until the player has a star.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "ui/RecyclableListItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lumo::pathgrid {

class LevelData;

class LevelListItem : public lumo::RecyclableListItem<std::shared_ptr<LevelData>> {
 public:
  enum class State { EarnedStar, Completed, Locked, Playable, Unavailable };

  engine::Ref<engine::Image> bkg;
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Image> starIcon;
  engine::Ref<engine::Image> completeIcon;
  engine::Ref<engine::Image> lockedIcon;
  engine::Ref<engine::Image> playIcon;
  engine::Ref<engine::GameObject> hand;

  // Configuration: the tints of an open and a locked tile.
  engine::Color accentColor{0.0f, 0.83137256f, 1.0f, 1.0f};
  engine::Color lockedColor{0.6901961f, 0.6901961f, 0.6901961f, 1.0f};

  // Told once per binding when the tile's level turns out unavailable (the list warns once).
  std::function<void(LevelData&)> onUnavailable;

  void Initialize(std::shared_ptr<LevelData> levelData) override;
  void Setup(std::shared_ptr<LevelData> levelData) override;
  void Removed() override;
  void SetEarnedStar();
  void SetCompleted();
  void SetLocked();
  void SetPlayable();
  void HideAllIcons();
  void ShowHand();
  void HideHand();

  State state() const { return state_; }
  // The state a level shows, first match wins: star, completed, locked, playable; a level
  // whose file cannot be read is unavailable.
  static State StateOf(LevelData& level);
  // Whether its file names a level (a missing file does not).
  static bool IsAvailable(LevelData& level);

 private:
  State state_ = State::Playable;
};

}  // namespace lumo::pathgrid
