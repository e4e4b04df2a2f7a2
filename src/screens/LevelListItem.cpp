// One numbered tile of the level list.
#include "screens/LevelListItem.h"

#include <string>

#include "board/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace lumo::pathgrid {

// Both a missing id and a parse error count as unavailable, so callers need not catch anything.
// StateOf uses this for the look of the tile, and LevelListScreen asks again before it starts a
// level.
bool LevelListItem::IsAvailable(LevelData& level) {
  try {
    return level.Id().has_value();
  } catch (const LevelParseError&) {
    return false;
  }
}

LevelListItem::State LevelListItem::StateOf(LevelData& level) {
  // Comes first, so an unreadable level is unavailable whatever the game manager has on record for
  // it.
  if (!IsAvailable(level)) return State::Unavailable;
  GameManager* game = GameManager::Instance();
  // Without a game manager nothing is known of the player's progress, so the tile stays closed.
  if (!game) return State::Locked;
  if (game->HasEarnedStar(level)) return State::EarnedStar;
  if (game->IsLevelCompleted(level)) return State::Completed;
  if (game->IsLevelLocked(level)) return State::Locked;
  return State::Playable;
}

void LevelListItem::Initialize(std::shared_ptr<LevelData>) {}
void LevelListItem::Removed() {}

// Tiles are recycled, so this must overwrite whatever the previous level left behind. The setters
// below only switch one icon on, which is why HideAllIcons has to run before them. A null level
// leaves the tile as it was.
void LevelListItem::Setup(std::shared_ptr<LevelData> level) {
  if (!level) return;
  if (levelNumberText) levelNumberText->SetText(std::to_string(level->LevelIndex() + 1));
  HideAllIcons();
  state_ = StateOf(*level);
  // Runs at each binding, so scrolling back to the same level reports it again; LevelListScreen
  // drops the repeats.
  if (state_ == State::Unavailable && onUnavailable) onUnavailable(*level);
  switch (state_) {
    case State::EarnedStar:
      SetEarnedStar();
      break;
    case State::Completed:
      SetCompleted();
      break;
    case State::Locked:
    // Looks the same as a locked tile; only state_ tells the two apart.
    case State::Unavailable:
      SetLocked();
      break;
    case State::Playable:
      SetPlayable();
      break;
  }
  GameManager* game = GameManager::Instance();
  const bool closed = state_ == State::Locked || state_ == State::Unavailable;
  // Both branches set the hand explicitly, because a reused tile may still show it. With 0 stars,
  // playable and completed tiles get the hand, while closed ones do not. A missing manager ends up
  // here as closed.
  if ((game && game->StarAmount > 0) || closed)
    HideHand();
  else
    ShowHand();
}

void LevelListItem::SetEarnedStar() {
  if (bkg) bkg->color = accentColor;
  if (starIcon) starIcon->SetEnabled(true);
}

void LevelListItem::SetCompleted() {
  if (bkg) bkg->color = accentColor;
  if (completeIcon) completeIcon->SetEnabled(true);
}

void LevelListItem::SetLocked() {
  if (bkg) bkg->color = lockedColor;
  if (lockedIcon) lockedIcon->SetEnabled(true);
}

void LevelListItem::SetPlayable() {
  if (bkg) bkg->color = accentColor;
  if (playIcon) playIcon->SetEnabled(true);
}

void LevelListItem::HideAllIcons() {
  for (const auto& icon : {starIcon, completeIcon, lockedIcon, playIcon})
    if (icon) icon->SetEnabled(false);
}

void LevelListItem::ShowHand() {
  if (hand) hand->SetActive(true);
}

void LevelListItem::HideHand() {
  if (hand) hand->SetActive(false);
}

}  // namespace lumo::pathgrid
