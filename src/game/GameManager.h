// The one long-lived keeper of the player's progress: the catalogue of bundles and packs,
// completed levels and stars, star currency and hints, the unfinished levels' records; it
// starts levels on the board, runs the completion flow to the level-complete popup, and
// carries the hint, gift, bonus-level, advert-cadence and reminder rules.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "board/PackInfo.h"
#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "game/BundleInfo.h"
#include "game/RankSystem.h"
#include "game/ReminderTexts.h"
#include "services/ISaveable.h"
#include "services/SaveValue.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Json;
class Text;
}  // namespace engine

namespace sdk {
class ReviewManager;
struct ReviewInfo;
}  // namespace sdk

namespace lumo::pathgrid {

class GameGrid;

class GameManager : public engine::SingletonComponent<GameManager>, public lumo::ISaveable {
 public:
  static constexpr const char* kSaveId = "game";
  static constexpr const char* kGameScreenId = "game";
  static constexpr const char* kNextLevelLabel = "NEXT LEVEL";
  static constexpr const char* kLevelCompletePopup = "level_complete";
  static constexpr int kLevelCompleteDataCount = 10;

  // Configuration, set by the scene before the manager is created.
  std::vector<std::shared_ptr<BundleInfo>> bundleInfos;
  int32_t startingHints = 5;
  int32_t numLevelsForGift = 25;
  engine::Ref<GameGrid> gameGrid;
  engine::Ref<engine::Text> hintAmountText;
  engine::Ref<engine::Button> lastLevelButton;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::GameObject> confettiBlastVfx;
  // Its third child (index 2) carries the label that tells advancing from a bonus level.
  engine::Ref<engine::GameObject> nextLevelButtonOnLevelCompletePopup;
  bool unlockAllPacks = false;
  bool unlockAllLevels = false;
  bool freeHints = false;
  float celebrationSeconds = 1.0f;  // the confetti before the level-complete popup
  ReminderTexts reminders;
  // A pack whose first level is played at once when the game starts (one level file given on
  // the command line; the scene then makes the game screen the home screen); none for the
  // catalogue's usual start.
  std::shared_ptr<PackInfo> startPack;
  // False for a run that plays a level from outside the catalogue: the player's progress is
  // read but never written, so such a run leaves the save file as it found it.
  bool keepsProgress = true;

  // Progress, owned here for the whole run.
  std::map<std::string, int32_t> packNumStarsEarned;  // kept as loaded, written back unchanged
  std::map<std::string, int32_t> packLastCompletedLevel;
  std::map<std::string, std::map<int32_t, int32_t>> packLevelStatuses;
  std::map<std::string, std::shared_ptr<LevelSaveData>> levelSaveDatas;
  std::map<std::string, std::vector<int32_t>> homeDecorationProgress;

  std::shared_ptr<PackInfo> ActivePackInfo;
  std::shared_ptr<LevelData> ActiveLevelData;
  int32_t StarAmount = 0;
  int32_t HintAmount = 0;
  int32_t NumLevelsTillAd = 0;
  int32_t StarCurrency = 0;

  bool isChallenge = false;
  bool isBonusLevel = false;
  int32_t savedNextLevelIndex = 0;
  std::shared_ptr<PackInfo> savedActivePackInfo;

  // The challenge run's clock and score (the challenge mode drives them).
  float timeRemaining = 300.0f;
  bool timerIsRunning = true;
  int32_t currentCrown = 0;
  engine::Ref<engine::Text> challengeTimerText;
  engine::Ref<engine::GameObject> challengeCrownGroup;
  engine::Ref<engine::Text> currentCrownText;
  // Called when a challenge level is solved (the challenge mode's pause before the next one).
  std::function<void()> DelayBeforeNextChallenge;

  engine::Ref<engine::GameObject> skipLevelButton;
  std::vector<RankSystem> rankList;
  engine::Ref<engine::GameObject> connectInternetMessage;
  // Board resets since the free-hint offer or the last level-complete popup.
  int32_t resetButtonClicked = 0;

  // Catalogue and progress queries.
  const std::vector<std::shared_ptr<BundleInfo>>& BundleInfos() const { return bundleInfos; }
  bool IsLevelCompleted(const LevelData& level) const;
  bool HasEarnedStar(const LevelData& level) const;
  bool IsLevelLocked(const LevelData& level) const;
  bool IsPackLocked(const PackInfo& pack) const;
  int32_t GetNumCompletedLevels(const PackInfo& pack) const;
  float GetPackProgress(const PackInfo& pack) const;
  // The pack's furthest completed level index, -1 when none.
  int32_t LastCompletedLevel(const std::string& packId) const;

  // Playing.
  void StartLevel(std::shared_ptr<PackInfo> packInfo, std::shared_ptr<LevelData> levelData);
  void NextLevel();
  void LastLevel();
  void SkipLevel();
  void StartBonusLevel();
  void UpdateLevelButtons();

  // Progress changes.
  void SetLevelComplete(const LevelData& levelData, int32_t status);
  void IncreaseStarAmount(int32_t amt);
  void OnActiveLevelComplete(const std::string& eventId, const engine::Boxed& data);
  void OnLevelCompletePopupClosed(bool cancelled, const engine::Boxed& data);

  // Hints.
  void ShowHint();
  void GiveHints(int32_t amount);
  void UpdateHintAmountText();
  // The board counts every reset here; the second one offers a free hint.
  void CountBoardReset();

  // Adverts.
  void CheckToShowInterstitial();
  int32_t GetInterstitialCooldown() const;

  // Ranks and time.
  int32_t FindCurrentRank(int32_t stars) const;
  static int32_t GetLocalEpochTime();

  // Reminders and review.
  void SetupNotification();
  engine::Routine RequestReviews();
  void LaunchInAppReview();

  // The "game" section of the save file.
  std::string SaveId() const override { return kSaveId; }
  lumo::SaveDictionary Save() const override;
  bool LoadSave();
  // Reads a section into the maps and counters; an entry that is not what Save() writes is
  // dropped with one warning line and the rest is kept. Returns how many entries were dropped.
  int LoadSection(const engine::Json& section);

  // Tells the save manager that progress changed, so that a kill loses little of it.
  void SaveSoon();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayBeforeShowLevelCompletedPopup(engine::Boxed popupData);
  engine::Routine LaunchReviewFlow();
  std::string NextButtonLabelText() const;
  void SetNextButtonLabelText(const std::string& text);
  // Whether the bonus packs hold any level to play.
  bool HasBonusPool() const;
  // The packs bonus levels come from that this catalogue has.
  std::vector<std::shared_ptr<PackInfo>> BonusPacks() const;
  void ShowPopup(const std::string& id);
  void SetMainCanvasCameraSpace(bool cameraSpace);
  void ConnectBoard();
  // The level ids of the catalogue (each level file is named after its level's id).
  const std::unordered_set<std::string>& CatalogueLevelIds();
  int32_t PackLevelCount(const std::string& packId) const;

  // Section readers; each returns the entries it dropped.
  int LoadHomeDecorationProgress(const engine::Json& array);
  int LoadNumStarsEarned(const engine::Json& array);
  int LoadLastCompleteLevels(const engine::Json& array);
  int LoadLevelStatuses(const engine::Json& array);
  int LoadLevelSaveDatas(const engine::Json& array);
  lumo::SaveList SaveHomeDecorationProgress() const;
  lumo::SaveList SaveNumStarsEarned() const;
  lumo::SaveList SaveLastCompleteLevels() const;
  lumo::SaveList SaveLevelStatuses() const;
  lumo::SaveList SaveLevelDatas() const;

  bool isInstance_ = false;
  std::string activeLevelId_;  // the key of the level on the board in levelSaveDatas
  std::weak_ptr<LevelSaveData> watchedRecord_;
  int32_t watchedMoves_ = -1;
  bool listening_ = false;
  std::unordered_set<std::string> catalogueLevelIds_;
  bool catalogueLevelIdsMade_ = false;

  void RegisterAdvertRewards();

  // The review client (found on the first request) and the information it gave, until used.
  engine::Ref<sdk::ReviewManager> _reviewManager;
  std::shared_ptr<const sdk::ReviewInfo> _playReviewInfo;
};

}  // namespace lumo::pathgrid
