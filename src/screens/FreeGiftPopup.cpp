// The free gift at the start of every tenth level of a pack: hints, given as it opens.
#include "screens/FreeGiftPopup.h"

#include <string>

#include "game/GameManager.h"
#include "services/SoundManager.h"

namespace lumo::pathgrid {

void FreeGiftPopup::OnShowing(const engine::Boxed& inData) {
  Popup::OnShowing(inData);
  if (messageText)
    messageText->text =
        hintsInGift == 1 ? std::string("A free hint for you. Use it whenever you're stuck!")
                         : "Here are " + std::to_string(hintsInGift) + " free hints. Use them whenever you're stuck!";
  if (GameManager::Exists()) GameManager::Instance()->GiveHints(hintsInGift);
  if (SoundManager::Exists()) SoundManager::Instance()->Play(kGiftSound);
}

}  // namespace lumo::pathgrid
