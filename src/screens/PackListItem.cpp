// One pack row on the bundle screen.
#include "screens/PackListItem.h"

#include <cstdio>
#include <string>

#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "ui/ProgressBar.h"

namespace lumo::pathgrid {

// Fills one row from a pack, as either locked or open. The visibility of the lock, star lock, bar
// and count is set before the two cases part, so a row can be filled again for another pack
// without keeping the old look. Setup leaves the hand alone; ShowHand and HideHand are its only
// switches here.
void PackListItem::Setup(const PackInfo& pack) {
  if (nameText) nameText->SetText(pack.packName);
  if (descriptionText) descriptionText->SetText(pack.packDescription);
  GameManager* game = GameManager::Instance();
  // With no game manager the pack counts as open, with 0 levels completed.
  const bool locked = game && game->IsPackLocked(pack);
  const bool byStars = locked && pack.unlockType == PackUnlockType::Stars;
  if (lockedContainer) lockedContainer->SetActive(locked);
  if (progressBarContainer) progressBarContainer->gameObject()->SetActive(!locked);
  if (progressText) progressText->gameObject()->SetActive(!locked);
  if (starsLockedContainer) starsLockedContainer->SetActive(byStars);
  if (locked) {
    if (bkg) bkg->color = lockedColor;
    if (byStars && starAmountText)
      starAmountText->SetText(kCollectPrefix + std::to_string(game->StarAmount) + "/" +
                              std::to_string(pack.unlockStarsAmount) + " ");
    // The bar and count keep their old values here, which is harmless as both were hidden above.
    return;
  }
  if (bkg) bkg->color = accentColor;
  const int completed = game ? game->GetNumCompletedLevels(pack) : 0;
  const int total = static_cast<int>(pack.levelFiles.size());
  // An empty pack reads 0 / 0 with an empty bar rather than dividing by nothing.
  if (progressBarContainer)
    progressBarContainer->SetProgress(total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f);
  if (progressText) {
    // Two ints and the separator need at most 26 bytes with the terminator, so 48 never cuts the
    // text.
    char text[48];
    std::snprintf(text, sizeof text, kProgressFormat, completed, total);
    progressText->SetText(text);
  }
}

void PackListItem::ShowHand() {
  if (hand) hand->SetActive(true);
}

void PackListItem::HideHand() {
  if (hand) hand->SetActive(false);
}

}  // namespace lumo::pathgrid
