// The bundle screen: pages of packs, one bundle at a time.
#include "screens/BundleScreen.h"

#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/BundleInfo.h"
#include "game/GameManager.h"
#include "screens/PackListItem.h"
#include "screens/ScreenIds.h"
#include "services/GameEventManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace lumo::pathgrid {

namespace {

// Without a GameManager the static empty list is returned, so callers can hold the reference and
// loop over it without a null check.
const std::vector<std::shared_ptr<BundleInfo>>& Bundles() {
  static const std::vector<std::shared_ptr<BundleInfo>> kNone;
  GameManager* game = GameManager::Instance();
  return game ? game->BundleInfos() : kNone;
}

}  // namespace

// Gives the container that is free to receive the next page. This is null when the original is
// active and no clone was made, and UpdateUI then stops before filling rows.
engine::RectTransform* BundleScreen::NonActivePackListContainer() const {
  return ActivePackListContainer() == packListContainerClone.get() ? packListContainer.get()
                                                                   : packListContainerClone.get();
}

// Null both for an index out of range, such as the -1 that previousBundleIndex starts with, and
// for a bundle whose row template was not found. Callers have to test the result.
lumo::ObjectPool* BundleScreen::PoolAt(int bundleIndex) const {
  if (bundleIndex < 0 || bundleIndex >= static_cast<int>(packListPools.size())) return nullptr;
  return packListPools[static_cast<size_t>(bundleIndex)].get();
}

// Prepares the second container and the pools, then selects bundle 0. Rows are not created for
// display here; Show fills them through UpdateUI, which needs the active container set at the end
// of this method.
void BundleScreen::Initialize() {
  Screen::Initialize();
  if (packListContainer && packListContainerTemplate) {
    // The second container takes the first one's place under the same parent.
    engine::RectTransform* original = packListContainer.get();
    engine::GameObject* copy = packListContainerTemplate.Instantiate(original->parent());
    if (auto* clone = copy ? copy->GetComponent<engine::RectTransform>() : nullptr) {
      // Copying anchors, pivot, size and position makes both containers line up, so either can
      // serve as the scroll content.
      clone->SetAnchors(original->anchorMin(), original->anchorMax());
      clone->SetPivot(original->pivot());
      clone->SetSizeDelta(original->sizeDelta());
      clone->SetAnchoredPosition(original->anchoredPosition());
      packListContainerClone = clone;
    }
  }
  packListPools.clear();
  for (const auto& bundle : Bundles()) {
    auto it = packListItemTemplates.find(bundle->packListItemTemplate);
    if (it == packListItemTemplates.end()) {
      engine::Log::Warning("[BundleScreen] Bundle " + bundle->bundleName +
                           " names no known row template: " + bundle->packListItemTemplate);
      // The null entry keeps pool positions equal to bundle positions. Skipping it would make
      // PoolAt return the next bundle's pool for this one.
      packListPools.push_back(nullptr);
      continue;
    }
    packListPools.push_back(std::make_unique<lumo::ObjectPool>(it->second, 1, packListContainer.get(),
                                                               lumo::ObjectPool::PoolBehaviour::HostObject));
  }
  // No page has been left yet, so the first Page call finds no earlier rows to return.
  previousBundleIndex = -1;
  SetBundleIndex(0);
  SetActivePackListContainer(packListContainer.get());
}

void BundleScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  UpdateUI(false);
}

// The index is stored before the range check. An index out of range therefore sends no event, and
// UpdateUI returns early while it is current.
void BundleScreen::SetBundleIndex(int index) {
  currentBundleIndex = index;
  const auto& bundles = Bundles();
  if (index < 0 || index >= static_cast<int>(bundles.size())) return;
  if (GameEventManager* bus = GameEventManager::Instance())
    bus->SendEvent(GameEventManager::EventId_BundleSelected, engine::Boxed{bundles[static_cast<size_t>(index)]});
}

// Refills the current bundle's rows from its pool. Without animation they go into the active
// container; with animation they go into the other one, which slides in and becomes active.
void BundleScreen::UpdateUI(bool animate) {
  const auto& bundles = Bundles();
  if (currentBundleIndex < 0 || currentBundleIndex >= static_cast<int>(bundles.size())) return;
  const BundleInfo& bundle = *bundles[static_cast<size_t>(currentBundleIndex)];
  lumo::ObjectPool* pool = PoolAt(currentBundleIndex);
  // Rows from an earlier visit go back first, so showing the same bundle again does not list its
  // packs twice.
  if (pool) pool->ReturnAllObjectsToPool();
  engine::RectTransform* target = animate ? NonActivePackListContainer() : ActivePackListContainer();
  if (!target) return;
  UpdateBundleHeader(bundle, animate);
  GameManager* game = GameManager::Instance();
  // The hand appears on the first row only, and only while the star amount is 4 or less. Other
  // rows hide it explicitly because pooled rows are reused.
  const bool newPlayer = game && game->StarAmount <= 4;
  for (size_t i = 0; pool && i < bundle.packInfos.size(); ++i) {
    PackListItem* item = pool->GetObject<PackListItem>(target);
    if (!item) continue;
    item->Setup(*bundle.packInfos[i]);
    if (i == 0 && newPlayer)
      item->ShowHand();
    else
      item->HideHand();
    // Index and Data come back through OnListItemClicked, where OnPackItemSelected reads the pack
    // from Data.
    item->Index = static_cast<int>(i);
    item->Data = bundle.packInfos[i];
    engine::Ref<BundleScreen> self(this);
    item->OnListItemClicked = [self](int index, const std::any& data) {
      if (self) self->OnPackItemSelected(index, data);
    };
  }
  if (packListScrollRect) packListScrollRect->content = target;
  // Starts the new page at its top, whatever scroll position the container kept from its last use.
  target->SetAnchoredPosition({target->anchoredPosition().x, 0.0f});
  if (animate && packListScrollRect) {
    // Scrolling stays off during the slide. The incoming slide's finish callback turns it on again
    // and clears the flag that makes Page ignore clicks.
    packListScrollRect->SetEnabled(false);
    packListScrollRect->StopMovement();
    isAnimatingContainers = true;
    const float w = RectT() ? RectT()->rect().width : 0.0f;
    // Going from bundle 2 to 1 is backwards: the old list leaves towards +w and the new one enters
    // from -w. Going from 1 to 2 swaps the signs.
    const bool backwards = previousBundleIndex > currentBundleIndex;
    if (engine::RectTransform* old = ActivePackListContainer()) {
      UIAnimation* out = UIAnimation::PositionX(old, 0.0f, backwards ? w : -w, slideDuration);
      out->style = UIAnimation::Style::EaseOut;
      out->Play();
    }
    UIAnimation* in = UIAnimation::PositionX(target, backwards ? -w : w, 0.0f, slideDuration);
    in->style = UIAnimation::Style::EaseOut;
    in->startOnFirstFrame = true;
    engine::Ref<BundleScreen> self(this);
    in->OnAnimationFinished = [self](engine::GameObject*) {
      if (!self) return;
      if (self->packListScrollRect) self->packListScrollRect->SetEnabled(true);
      self->isAnimatingContainers = false;
    };
    in->Play();
  }
  // This comes last because the outgoing slide above still needs the old container as the active
  // one.
  SetActivePackListContainer(target);
}

void BundleScreen::UpdateBundleHeader(const BundleInfo& bundle, bool animate) {
  const int count = static_cast<int>(Bundles().size());
  // The arrows stop at the ends: with three bundles, index 0 disables left and index 2 disables
  // right. Page itself does not check the range.
  if (leftBundleButton) leftBundleButton->interactable = currentBundleIndex > 0;
  if (rightBundleButton) rightBundleButton->interactable = currentBundleIndex < count - 1;
  if (!bundleText) return;
  if (animate)
    UIAnimation::SwapText(bundleText.get(), bundle.bundleName, headerSwapDuration);
  else
    bundleText->SetText(bundle.bundleName);
}

void BundleScreen::Page(int step) {
  if (isAnimatingContainers) return;
  // The rows that slid away at the last switch stay in their container until now.
  if (lumo::ObjectPool* previous = PoolAt(previousBundleIndex)) previous->ReturnAllObjectsToPool();
  // Saved before SetBundleIndex overwrites it, as UpdateUI compares the two for the slide
  // direction. Paging 0, 1, 0 returns bundle 0's old rows just above, before they are filled
  // again.
  previousBundleIndex = currentBundleIndex;
  SetBundleIndex(currentBundleIndex + step);
  UpdateUI(true);
}

void BundleScreen::OnLeftButtonClicked() { Page(-1); }
void BundleScreen::OnRightButtonClicked() { Page(1); }

void BundleScreen::OnPackItemSelected(int, const std::any& data) {
  // The type is tested first because any_cast to a value throws on a mismatch. Taps carrying other
  // data are ignored, as are taps on locked packs below.
  if (data.type() != typeid(std::shared_ptr<PackInfo>)) return;
  const auto pack = std::any_cast<std::shared_ptr<PackInfo>>(data);
  GameManager* game = GameManager::Instance();
  if (!pack || !game || game->IsPackLocked(*pack)) return;
  // The event goes first so that the level list is filled before its screen shows.
  if (GameEventManager* bus = GameEventManager::Instance())
    bus->SendEvent(GameEventManager::EventId_PackSelected, engine::Boxed{pack});
  if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(ScreenIds::kPackLevels);
}

}  // namespace lumo::pathgrid
