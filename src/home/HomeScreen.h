// The home-decoration screen: the first unfinished room with its name, percentage and bar,
// its built furniture, at most two tasks to buy with star currency, the room-complete flow,
// and the rewarded button that offers ten stars.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "home/Room.h"
#include "home/RoomTemplate.h"
#include "ui/Screen.h"

struct FurnitureGroup;

class HomeScreen : public lumo::Screen {
 public:
  static constexpr const char* kScreenId = "home";
  static constexpr const char* kRoomCompletePopup = "room_complete";
  static constexpr const char* kNextRoomAction = "next_room";
  static constexpr const char* kLastRewardedAdShownKey = "lastRewardedAdShown";
  // Where a room copy stands in the world.
  static constexpr engine::Vector3 kRoomPosition{0.0f, 1.8f, 0.0f};
  static constexpr float kRoomSetupDelay = 0.5f;
  static constexpr float kDrawAheadAfterSeconds = 1.0f;
  static constexpr float kRoomCompleteDelay = 1.0f;
  static constexpr float kFurnitureGrowSeconds = 0.2f;
  static constexpr int kRewardedAdCooldownSeconds = 119;  // shown once more than this has passed

  engine::Ref<engine::Text> roomName;
  engine::Ref<engine::Text> progressPercentText;
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::ScrollRect> taskScrollRect;
  engine::Ref<engine::RectTransform> taskContainer;
  engine::Prefab taskTemplate;
  engine::Ref<engine::Text> starCurrencyText;
  engine::Ref<engine::GameObject> rewardedAdsButton;
  std::vector<RoomTemplate> rooms;
  engine::Ref<Room> currentRoom;
  // The world-space holder the room copies stand in.
  engine::Ref<engine::Transform> roomParent;
  // Shown while a finished room waits for its popup (optional).
  engine::Ref<engine::GameObject> confettiBlastVfx;
  // Played as bought furniture appears (empty: silent).
  std::string furniturePlacedSound;

  void Initialize() override;
  // Registers the ten-star reward with the advert manager.
  void Start() override;
  void Show(bool back, bool immediate) override;
  void Hide(bool back, bool immediate) override;

  void UpdateUI();
  engine::Routine SetupRoomDetail(int roomIndex, bool isOutOfLevels);
  void SetupTaskList(Room* currentRoomScript, const std::vector<int>& furnituresBuilt, int allFurnituresCount,
                     const std::string& roomID, bool isOutOfLevels);
  void SetupTaskContainer(const std::string& roomID, const FurnitureGroup& furGroup, int furGroupIndex,
                          Room* currentRoomScript);
  void SetStarCurrencyText();
  void StartAnimateFurniture(engine::GameObject* fur);
  void PlayFurniturePlacedSound();
  engine::Routine AnimateFurniture(engine::Ref<engine::GameObject> fur);
  static int GetLocalEpochTime();

  void OnRoomComplete(Room* currentRoomScript);
  engine::Routine DelayBeforeShowRoomCompleteDialog(engine::Boxed popupData);
  void OnRoomCompletePopupClosed(bool cancelled, const engine::Boxed& data);

  // The rewarded button asks the advert manager for a ten-star advert.
  void OnRewardedAdsButtonClicked();
  // After a ten-star reward: the new currency, and the offer goes away until the next show.
  void OnTenStarsGranted();

  // The room index in `rooms` of a room id, -1 when none.
  int RoomIndex(const std::string& roomID) const;

 private:
  void SetProgress(int builtCount, int groupCount);
  void ClearTasks();
  void RemoveCurrentRoom();
  // The saved list's entries that name no group of the room are ignored, with one warning
  // each for the run, and stay in the save.
  std::vector<int> BuiltGroups(const std::string& roomID, int groupCount);
  std::vector<RoomPlan> Plans() const;
  void DrawRoomAhead(int roomIndex);

  engine::RoutineHandle setupRoutine_;
  // Between Show and Hide: screens stay active while hidden, so a room must not be set up then.
  bool shown_ = false;
  std::set<std::pair<std::string, int>> warnedEntries_;
};
