// The home-decoration screen: the first unfinished room with its name, percentage and bar,
// its built furniture, at most two tasks to buy with star currency, the room-complete flow,
// and the rewarded button that offers ten stars.
#include "home/HomeScreen.h"

#include <algorithm>
#include <any>
#include <cstdlib>

#include "ads/AnalyticsManager.h"
#include "ads/MeditationAdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/GameManager.h"
#include "home/RoomProgress.h"
#include "home/TaskItem.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"

namespace {

using lumo::pathgrid::GameManager;

// Takes an object out of sight and out of pointer reach now; it is destroyed at frame end.
void Remove(engine::GameObject* go) {
  if (!go) return;
  go->SetActive(false);
  engine::Destroy(go);
}

}  // namespace

void HomeScreen::Initialize() { Screen::Initialize(); }

void HomeScreen::Start() {
  Screen::Start();
  // The room the screen will show is drawn ahead while the player is still elsewhere, once
  // the start is over (the start's own frames come first, on a machine of one core too).
  Invoke(
      "DrawRoomAhead",
      [this] {
        const std::vector<RoomPlan> plans = Plans();
        // Plans() leaves out templates without a plan, so only equal sizes guarantee that an index
        // into plans is also an index into rooms.
        if (GameManager::Exists() && !plans.empty() && plans.size() == rooms.size())
          DrawRoomAhead(RoomProgress::RoomToShow(plans, GameManager::Instance()->homeDecorationProgress).roomIndex);
      },
      kDrawAheadAfterSeconds);
  if (MeditationAdsManager* ads = MeditationAdsManager::instance()) {
    // The callback stays with the advert manager, so it holds a Ref and tests it before each use
    // instead of keeping a bare this.
    engine::Ref<HomeScreen> self = this;
    ads->rewards.homeStarReward = [self] {
      if (self) self->OnTenStarsGranted();
    };
  }
}

void HomeScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  shown_ = true;
  UpdateUI();
}

void HomeScreen::Hide(bool back, bool immediate) {
  Screen::Hide(back, immediate);
  shown_ = false;
  // A room still waiting to appear would stand behind the next screen.
  if (setupRoutine_) StopRoutine(setupRoutine_);
  setupRoutine_ = {};
  RemoveCurrentRoom();
}

int HomeScreen::GetLocalEpochTime() { return static_cast<int>(engine::Clock::UtcSeconds()); }

// Returns the saved groups that really exist in the room, in the form RoomProgress::Built gives
// them. This runs several times for each setup, so warnedEntries_ remembers every room and index
// pair already reported; insert() returns false in .second for a repeat and the warning is
// skipped.
std::vector<int> HomeScreen::BuiltGroups(const std::string& roomID, int groupCount) {
  GameManager* game = GameManager::Instance();
  if (!game) return {};
  auto entry = game->homeDecorationProgress.find(roomID);
  if (entry == game->homeDecorationProgress.end()) return {};
  std::vector<int> ignored;
  std::vector<int> built = RoomProgress::Built(entry->second, groupCount, &ignored);
  for (int index : ignored) {
    if (!warnedEntries_.insert({roomID, index}).second) continue;
    engine::Log::Warning("[HomeScreen] The saved progress of room \"" + roomID + "\" names group " +
                         std::to_string(index) + ", which the room does not have or which came before; it is ignored");
  }
  return built;
}

// Picks the room from the saved progress and restarts its setup from the beginning, so it can be
// called whenever that progress or the visible room may have changed. The furniture and tasks
// follow later, from the routine started here.
void HomeScreen::UpdateUI() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  const std::vector<RoomPlan> plans = Plans();
  if (plans.size() != rooms.size() || plans.empty()) {
    engine::Log::Warning("[HomeScreen] There are no rooms to decorate");
    return;
  }
  const RoomProgress::Shown shown = RoomProgress::RoomToShow(plans, game->homeDecorationProgress);
  // A setup still in its wait would otherwise go on beside the new one, and both would build a
  // room and fill the task list.
  if (setupRoutine_) StopRoutine(setupRoutine_);
  DrawRoomAhead(shown.roomIndex);  // while the room's entry waits
  setupRoutine_ = StartRoutine(SetupRoomDetail(shown.roomIndex, shown.isOutOfLevels));
  // With no advert recorded the default 0 makes the difference huge, so the button shows. At 119
  // seconds it is still hidden, at 120 it appears. The absolute value keeps a clock set back by an
  // hour from hiding it for that hour: the difference is then about 3600, not negative.
  const int sinceAd = std::abs(GetLocalEpochTime() - engine::Prefs::GetInt(kLastRewardedAdShownKey, 0));
  if (rewardedAdsButton) rewardedAdsButton->SetActive(sinceAd > kRewardedAdCooldownSeconds);
  SetStarCurrencyText();
}

std::vector<RoomPlan> HomeScreen::Plans() const {
  std::vector<RoomPlan> plans;
  for (const RoomTemplate& t : rooms)
    if (t.plan) plans.push_back(*t.plan);
  return plans;
}

// Both the delayed call from Start() and UpdateUI() come through here, so an index outside rooms
// and a template without a drawing function are simply passed over.
void HomeScreen::DrawRoomAhead(int roomIndex) {
  if (roomIndex < 0 || roomIndex >= static_cast<int>(rooms.size())) return;
  if (const auto& draw = rooms[static_cast<size_t>(roomIndex)].drawArtAhead) draw();
}

// Runs in two stages: name and progress are set before the wait, the room copy and its tasks after
// it. roomIndex must be valid and its template must have a plan, as neither is checked here;
// UpdateUI() makes sure of both.
engine::Routine HomeScreen::SetupRoomDetail(int roomIndex, bool isOutOfLevels) {
  ClearTasks();
  const RoomTemplate& entry = rooms[static_cast<size_t>(roomIndex)];
  const std::string roomID = entry.plan->roomID;
  const int groups = entry.plan->GroupCount();
  if (roomName) roomName->text = std::to_string(roomIndex + 1) + ". " + entry.plan->roomName;
  SetProgress(static_cast<int>(BuiltGroups(roomID, groups).size()), groups);

  co_await engine::WaitForSeconds(kRoomSetupDelay);

  // The previous copy stays in view through the wait and goes only now, just before its
  // replacement is made.
  RemoveCurrentRoom();
  engine::GameObject* copy = rooms[static_cast<size_t>(roomIndex)].prefab.Instantiate(roomParent.get());
  Room* room = copy ? copy->GetComponent<Room>() : nullptr;
  if (!room) {
    engine::Log::Warning("[HomeScreen] Room \"" + roomID + "\" could not be built");
    Remove(copy);
    co_return;
  }
  copy->transform()->SetPosition(kRoomPosition);
  currentRoom = room;
  room->ShowGroups(BuiltGroups(roomID, groups));
  // Static, so that the pointer below has an empty list to refer to when the room has no saved
  // progress yet.
  static const std::vector<int> kNothing;
  const std::vector<int>* saved = &kNothing;
  if (GameManager* game = GameManager::Instance()) {
    if (auto it = game->homeDecorationProgress.find(roomID); it != game->homeDecorationProgress.end())
      saved = &it->second;
  }
  SetupTaskList(room, *saved, groups, roomID, isOutOfLevels);
}

// Takes the saved list unfiltered and filters it itself, without warnings. Progress, rows and the
// completion check all come from that one filtered list, so they agree with each other.
void HomeScreen::SetupTaskList(Room* currentRoomScript, const std::vector<int>& furnituresBuilt, int allFurnituresCount,
                               const std::string& roomID, bool isOutOfLevels) {
  if (!currentRoomScript) return;
  const std::vector<int> built = RoomProgress::Built(furnituresBuilt, allFurnituresCount);
  SetProgress(static_cast<int>(built.size()), allFurnituresCount);
  ClearTasks();
  const std::vector<int> offered = RoomProgress::Offered(currentRoomScript->Prerequisites(), built);
  for (int i : offered)
    SetupTaskContainer(roomID, currentRoomScript->furnitureGroups[static_cast<size_t>(i)], i, currentRoomScript);
  // A room counts as complete when nothing is left to offer. isOutOfLevels holds the completion
  // flow back, so that such a room is just shown with its furniture and does not bring up the
  // popup on every visit.
  if (offered.empty() && !isOutOfLevels) OnRoomComplete(currentRoomScript);
}

void HomeScreen::SetupTaskContainer(const std::string& roomID, const FurnitureGroup& furGroup, int furGroupIndex,
                                    Room* currentRoomScript) {
  if (!taskContainer || !taskTemplate) return;
  engine::GameObject* row = taskTemplate.Instantiate(taskContainer.get());
  TaskItem* item = row ? row->GetComponent<TaskItem>() : nullptr;
  if (!item) {
    Remove(row);
    return;
  }
  std::shared_ptr<engine::Sprite> icon;
  // The icon is borrowed from the first furniture's image; when the group has no furniture, or the
  // first has no image, the row is set up with a null icon.
  if (!furGroup.furnitures.empty() && furGroup.furnitures[0]) {
    if (auto* image = furGroup.furnitures[0]->GetComponent<engine::Image>()) icon = image->sprite;
  }
  item->Setup(icon, furGroup, roomID, this, furGroupIndex, currentRoomScript);
}

void HomeScreen::SetStarCurrencyText() {
  GameManager* game = GameManager::Instance();
  if (starCurrencyText && game) starCurrencyText->text = std::to_string(game->StarCurrency);
}

void HomeScreen::StartAnimateFurniture(engine::GameObject* fur) {
  if (fur) StartRoutine(AnimateFurniture(engine::Ref<engine::GameObject>(fur)));
}

void HomeScreen::PlayFurniturePlacedSound() {
  if (furniturePlacedSound.empty()) return;
  if (auto* sounds = lumo::SoundManager::Instance()) sounds->Play(furniturePlacedSound);
}

// Grows the object from a tenth of its scale to the scale it has on entry, so it must be at full
// size when this starts. Halfway through, at 0.1 of 0.2 seconds, k is 0.5 and the scale is 0.1 +
// 0.9 * 0.5 = 0.55 of the target.
engine::Routine HomeScreen::AnimateFurniture(engine::Ref<engine::GameObject> fur) {
  if (!fur) co_return;
  const engine::Vector3 target = fur->transform()->localScale();
  const engine::Vector3 start = target * 0.1f;
  fur->transform()->SetLocalScale(start);
  float t = 0.0f;
  while (t < kFurnitureGrowSeconds) {
    const float k = std::clamp(t / kFurnitureGrowSeconds, 0.0f, 1.0f);
    fur->transform()->SetLocalScale(start + (target - start) * k);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
    if (!fur) co_return;  // the room copy went away meanwhile
  }
  // The last step drawn in the loop falls short of k = 1, so the exact target is set here.
  fur->transform()->SetLocalScale(target);
}

void HomeScreen::OnRoomComplete(Room* currentRoomScript) {
  // The index is looked up now because the room copy is removed before the popup opens. It is -1
  // when the id matches no template.
  const int index = currentRoomScript ? RoomIndex(currentRoomScript->roomID) : -1;
  StartRoutine(DelayBeforeShowRoomCompleteDialog(engine::Boxed{std::any(index)}));
}

engine::Routine HomeScreen::DelayBeforeShowRoomCompleteDialog(engine::Boxed popupData) {
  if (confettiBlastVfx) confettiBlastVfx->SetActive(true);
  co_await engine::WaitForSeconds(kRoomCompleteDelay);
  if (confettiBlastVfx) confettiBlastVfx->SetActive(false);
  RemoveCurrentRoom();
  engine::Ref<HomeScreen> self = this;
  if (auto* popups = lumo::PopupManager::Instance()) {
    popups->Show(kRoomCompletePopup, popupData, [self](bool cancelled, const engine::Boxed& data) {
      if (self) self->OnRoomCompletePopupClosed(cancelled, data);
    });
  }
  if (auto* analytics = AnalyticsManager::instance()) analytics->SendRoomCompleteEvent();
}

void HomeScreen::OnRoomCompletePopupClosed(bool cancelled, const engine::Boxed& data) {
  (void)cancelled;
  // The popup may close without a result, or with one of another type, and any_cast to a reference
  // throws on a mismatch. The action string alone decides what happens, whether or not the popup
  // was cancelled.
  if (data.empty() || data[0].type() != typeid(std::string)) return;
  // Left meanwhile: the next show sets the next room up.
  if (std::any_cast<const std::string&>(data[0]) == kNextRoomAction && shown_) UpdateUI();
}

void HomeScreen::OnRewardedAdsButtonClicked() {
  if (auto* ads = MeditationAdsManager::instance()) ads->ShowRewardedVideoAds(MeditationAdsManager::kStar10);
}

// Adds no stars itself: it redraws the amount GameManager holds. The button can return only when
// UpdateUI() next checks the cooldown.
void HomeScreen::OnTenStarsGranted() {
  SetStarCurrencyText();
  if (rewardedAdsButton) rewardedAdsButton->SetActive(false);
}

int HomeScreen::RoomIndex(const std::string& roomID) const {
  for (size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i].plan && rooms[i].plan->roomID == roomID) return static_cast<int>(i);
  return -1;
}

// Text and bar are computed from the same two counts, and only the bar's width changes; its height
// is kept.
void HomeScreen::SetProgress(int builtCount, int groupCount) {
  if (progressPercentText) progressPercentText->text = RoomProgress::PercentText(builtCount, groupCount);
  if (progressBar) {
    engine::Vector2 size = progressBar->sizeDelta();
    size.x = RoomProgress::BarWidth(builtCount, groupCount);
    progressBar->SetSizeDelta(size);
  }
}

void HomeScreen::ClearTasks() {
  if (!taskContainer) return;
  engine::Transform* t = taskContainer->transform();
  // The children are gathered first because detaching one shifts the rest: after child 0 leaves,
  // the old child 1 sits at index 0 and a direct loop would skip it.
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) {
    // Destruction waits for the end of the frame, so child can still be used for the detaching
    // below.
    Remove(child);
    // Out of the container now, so that a rebuild in the same frame holds only the new rows.
    child->transform()->SetParent(nullptr, false);
  }
}

void HomeScreen::RemoveCurrentRoom() {
  if (currentRoom) Remove(currentRoom->gameObject());
  // Cleared at once, although the object lives until the frame ends, so that later code in the
  // same frame does not take it for the current room. Calling this with no room does nothing.
  currentRoom = nullptr;
}
