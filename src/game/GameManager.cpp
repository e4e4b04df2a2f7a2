// The game manager: progress, locks, stars, starting and advancing levels, the completion
// flow, hints, gifts, bonus levels and the interstitial cadence.
#include "game/GameManager.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

#include "ads/MeditationAdsManager.h"
#include "board/GameGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/SaveFields.h"
#include "sdk/LocalNotifications.h"
#include "sdk/ReviewManager.h"
#include "services/GameEventManager.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

constexpr const char* kTag = "[GameManager] ";
constexpr const char* kNoBonusLevel = "[GameManager] No bonus level to play: the bonus packs are missing";
constexpr const char* kBundlesScreen = "bundles";
constexpr const char* kFreeGiftPopup = "free_gift";
constexpr const char* kFreeHintPopup = "free_hint";
constexpr const char* kNoInternetPopup = "no_internet";
constexpr const char* kLevelCompletedSound = "level-completed";
constexpr const char* kHintReward = "hint";
constexpr const char* kLastAdShowTime = "lastAdShowTime";
constexpr const char* kNextLevelAction = "next_level";
constexpr const char* kReplayAction = "replay";
constexpr const char* kBackToLevelListAction = "back_to_level_list";
constexpr const char* kBackToBundleListAction = "back_to_bundle_list";

// A second reset since the last offer brings the free hint.
constexpr int32_t kResetsForFreeHint = 2;
// The free gift waits at the start of every tenth level after the first.
constexpr int32_t kLevelsPerFreeGift = 10;
constexpr int32_t kStarsForInterstitial = 3;
constexpr int32_t kMaxAdClicksForInterstitial = 10;
constexpr int32_t kNumLevelsTillAdNewPlayer = 3;
constexpr int32_t kNumLevelsTillAdLaterPlayer = 2;
constexpr int32_t kStarsOfNewPlayer = 30;
// The bonus pool: the fourth and fifth packs of the second bundle.
constexpr size_t kBonusBundle = 1;
// Positions counted from zero within the bundle. BonusPacks() skips those the bundle does not
// have.
constexpr size_t kBonusPacks[] = {3, 4};
constexpr int32_t kMaxStarsForReview = 9;
constexpr float kChallengeTimeReward = 30.0f;
// The reminders: one on each of days 1 to 4, the inactivity notice on days 5 to 10.
constexpr int64_t kDay = 86400;
constexpr int kReminderDays = 4;
constexpr int kLastInactivityDay = 10;

}  // namespace

void GameManager::Awake() {
  // 1. One instance; a second manager changes nothing.
  isInstance_ = SetInstance();
  if (!isInstance_) return;
  // 2. Completions come over the event bus.
  if (GameEventManager::Exists()) {
    GameEventManager::Instance()->RegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                                                       EventHandler::Of(this, &GameManager::OnActiveLevelComplete));
    // Remembered so that OnDestroy removes the handler only if it was registered; a second
    // instance, which returned above, leaves the bus alone.
    listening_ = true;
  }
  // 3.-5. The "game" section; a first run starts with the starting hints.
  if (keepsProgress && SaveManager::Exists()) SaveManager::Instance()->Register(this);
  // False means that no usable section was read, so the counters still hold their initial values.
  // A section that was read, even with dropped entries, counts as progress and brings no starting
  // hints.
  if (!LoadSave()) {
    HintAmount = startingHints;
    NumLevelsTillAd = StarAmount <= kStarsOfNewPlayer ? kNumLevelsTillAdNewPlayer : kNumLevelsTillAdLaterPlayer;
  }
  // 6. The board and its reset counting.
  if (GameGrid* grid = gameGrid.get()) grid->Initialize();
  // The hook has to be in place before Start, which may open a level at once.
  ConnectBoard();
  // 7. The reminders count from this launch.
  SetupNotification();
}

void GameManager::Start() {
  if (!isInstance_) return;
  RegisterAdvertRewards();
  if (StarAmount <= kMaxStarsForReview) StartRoutine(RequestReviews());
  // With a start pack configured the game goes straight into its first level.
  if (startPack && !startPack->LevelDatas().empty()) StartLevel(startPack, startPack->LevelDatas()[0]);
}

void GameManager::RegisterAdvertRewards() {
  // The advert manager sits below the game: it grants rewards through these hooks.
  MeditationAdsManager* ads = MeditationAdsManager::instance();
  if (!ads) return;
  // The hooks hold a handle, not the manager: they do nothing once it is gone.
  engine::Ref<GameManager> self(this);
  ads->rewards.giveHints = [self](int amount) {
    if (self) self->GiveHints(amount);
  };
  ads->rewards.increaseStarAmount = [self](int amount) {
    if (self) self->IncreaseStarAmount(amount);
  };
  ads->rewards.localEpochTime = [] { return GetLocalEpochTime(); };
  ads->rewards.rankProgress = [self] {
    // Stars into the current rank, and the rank's span.
    const int32_t rank = self ? self->FindCurrentRank(self->StarAmount - 1) : -1;
    // Reached when the manager is gone or the rank list is empty. The pair of zeros has a span of
    // 0, so it cannot be used as a divisor.
    if (rank < 0) return std::pair<int, int>{0, 0};
    int32_t before = 0;
    for (int32_t i = 0; i < rank; ++i) before += self->rankList[static_cast<size_t>(i)].stars;
    return std::pair<int, int>{self->StarAmount - before, self->rankList[static_cast<size_t>(rank)].stars};
  };
  ads->rewards.addChallengeTime = [self] {
    if (!self) return;
    // Works with ChallengeMode::Update, which has set the time to 0 and stopped the clock when a
    // run ends. The flag below is needed as well as the time, since that update returns early
    // without it.
    self->timeRemaining += kChallengeTimeReward;
    self->timerIsRunning = true;
  };
}

void GameManager::Update() {
  // A committed move changes the unfinished level's record: write it soon.
  if (const std::shared_ptr<LevelSaveData> record = watchedRecord_.lock()) {
    // StartLevel sets watchedMoves_ to -1, so the first look at a record just notes its count.
    // Later differences ask for a save; a restored record with 7 moves therefore causes no write
    // by itself.
    if (record->numMoves != watchedMoves_) {
      if (watchedMoves_ >= 0) SaveSoon();
      watchedMoves_ = record->numMoves;
    }
  }
}

void GameManager::OnDestroy() {
  // The bus may be destroyed before this object, so its existence is checked again here.
  if (listening_ && GameEventManager::Exists())
    GameEventManager::Instance()->UnRegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                                                         EventHandler::Of(this, &GameManager::OnActiveLevelComplete));
  listening_ = false;
}

void GameManager::ConnectBoard() {
  // The board sits below the game: it reports its resets through this hook.
  engine::Ref<GameManager> self(this);
  // The hook holds a handle and does nothing once the manager is gone. StartLevel also calls
  // CountBoardReset directly for a level that comes back with drawn paths.
  if (GameGrid* grid = gameGrid.get())
    grid->onResetCounted = [self] {
      if (self) self->CountBoardReset();
    };
}

// ---- Queries -------------------------------------------------------------------------------

int32_t GameManager::LastCompletedLevel(const std::string& packId) const {
  auto it = packLastCompletedLevel.find(packId);
  // The -1 is chosen to work in sums: GetNumCompletedLevels adds 1 and gets 0, and
  // SetLevelComplete finds even index 0 to be further.
  return it == packLastCompletedLevel.end() ? -1 : it->second;
}

bool GameManager::IsLevelCompleted(const LevelData& level) const {
  auto pack = packLevelStatuses.find(level.PackId());
  // The stored status does not matter here; being listed is enough.
  return pack != packLevelStatuses.end() && pack->second.count(level.LevelIndex()) > 0;
}

bool GameManager::HasEarnedStar(const LevelData& level) const {
  auto pack = packLevelStatuses.find(level.PackId());
  if (pack == packLevelStatuses.end()) return false;
  auto status = pack->second.find(level.LevelIndex());
  return status != pack->second.end() && status->second == 1;
}

bool GameManager::IsLevelLocked(const LevelData& level) const {
  // The first level of a pack is open without any progress.
  if (unlockAllLevels || level.LevelIndex() <= 0) return false;
  auto it = packLastCompletedLevel.find(level.PackId());
  if (it == packLastCompletedLevel.end()) return true;
  // The level after the furthest completed one is open. With index 4 as the furthest, index 5 is
  // open because 5 < 5 fails, and 6 is locked because 5 < 6 holds.
  return it->second + 1 < level.LevelIndex();
}

bool GameManager::IsPackLocked(const PackInfo& pack) const {
  if (unlockAllPacks) return false;
  // Reaching the exact amount opens the pack: with a price of 20, 19 stars leave it locked and 20
  // open it.
  if (pack.unlockType == PackUnlockType::Stars) return StarAmount < pack.unlockStarsAmount;
  return false;
}

// Derived from the furthest index, not from the statuses, so levels passed over on the way count
// too: furthest index 4 gives 5.
int32_t GameManager::GetNumCompletedLevels(const PackInfo& pack) const { return LastCompletedLevel(pack.packId) + 1; }

float GameManager::GetPackProgress(const PackInfo& pack) const {
  // Guards the division below for a pack without levels.
  if (pack.levelFiles.empty()) return 0.0f;
  return static_cast<float>(GetNumCompletedLevels(pack)) / static_cast<float>(pack.levelFiles.size());
}

int32_t GameManager::PackLevelCount(const std::string& packId) const {
  for (const auto& bundle : bundleInfos)
    for (const auto& pack : bundle->packInfos)
      if (pack->packId == packId) return static_cast<int32_t>(pack->levelFiles.size());
  // Tells an unknown pack from one with no levels. The loaders apply a pack's own bound only when
  // the count is above 0.
  return -1;
}

// ---- Playing -------------------------------------------------------------------------------

void GameManager::StartLevel(std::shared_ptr<PackInfo> packInfo, std::shared_ptr<LevelData> levelData) {
  if (!levelData) return;
  // 1.-2. The skip button belongs to bonus levels, the timer and crowns to the challenge.
  if (engine::GameObject* skip = skipLevelButton.get()) skip->SetActive(false);
  // A null pack outside a challenge means a bonus level, which shows the skip button. The bonus
  // flag is cleared here only for a pack level; StartBonusLevel and the challenge set it before
  // they call.
  if (!isChallenge) {
    if (engine::Text* timer = challengeTimerText.get()) timer->gameObject()->SetActive(false);
    if (engine::GameObject* crowns = challengeCrownGroup.get()) crowns->SetActive(false);
    if (packInfo) {
      isBonusLevel = false;
    } else if (engine::GameObject* skip = skipLevelButton.get()) {
      skip->SetActive(true);
    }
  }
  // 3.-4. The level and its record (a fresh one for a level never started).
  ActivePackInfo = std::move(packInfo);
  // The parameters are copies, so callers can pass the manager's own ActivePackInfo and
  // ActiveLevelData, as a replay does, without the moves here emptying what they passed.
  ActiveLevelData = std::move(levelData);
  // The display name stands in as the key when the level has no id or its file cannot be parsed.
  // The same key finds the record here and erases it on completion.
  std::string id = ActiveLevelData->DisplayName();
  try {
    if (const auto& levelId = ActiveLevelData->Id()) id = *levelId;
  } catch (const LevelParseError&) {
  }
  activeLevelId_ = id;
  engine::Log::Info(std::string(kTag) + "Level started: " + id);
  // Indexing creates an empty slot for a new level, filled on the next line. An existing record is
  // reused, which is how an unfinished level comes back.
  std::shared_ptr<LevelSaveData>& record = levelSaveDatas[id];
  if (!record) record = std::make_shared<LevelSaveData>();
  watchedRecord_ = record;
  // Forces Update to take the new record's count as its starting point; the previous level's count
  // would look like a move.
  watchedMoves_ = -1;
  // 5. The board restores the record's paths. The reset that follows at a level start would
  // wipe the paths just restored, so an unfinished level would never come back; for a level
  // with drawn paths the start only counts as a reset (for the free-hint offer).
  const bool drawn =
      record->numMoves > 0 ||
      (record->placedLineSegments && std::any_of(record->placedLineSegments->begin(), record->placedLineSegments->end(),
                                                 [](const std::vector<CellPos>& line) { return line.size() > 2; }));
  if (GameGrid* grid = gameGrid.get()) {
    // The board is given the same record that Update watches and Save() writes, so moves on the
    // board reach the save without copying back.
    grid->SetupLevel(ActiveLevelData, record);
    if (drawn)
      CountBoardReset();
    else
      grid->ResetBoard(false);
  }
  // The started level's record is in the save from now on: on disk within a second, as a move.
  SaveSoon();
  // 6.-9.
  UpdateHintAmountText();
  // Sent after the board is set up and the hint label refreshed, so that handlers find the new
  // level in place.
  if (GameEventManager::Exists()) GameEventManager::Instance()->SendEvent(GameEventManager::EventId_LevelStarted, {});
  if (ScreenManager::Exists()) ScreenManager::Instance()->Show(kGameScreenId);
  if (engine::GameObject* message = connectInternetMessage.get()) message->SetActive(true);
  // 10. A gift at the start of every tenth level after the first of a pack.
  const int32_t index = ActiveLevelData->LevelIndex();
  // Indices count from zero, so the gift comes at 10, 20 and so on. The first test is needed
  // because 0 % 10 is 0 as well.
  if (index > 0 && index % kLevelsPerFreeGift == 0 && !isChallenge && !isBonusLevel) ShowPopup(kFreeGiftPopup);
}

std::string GameManager::NextButtonLabelText() const {
  // Without a configured label the next button simply advances.
  engine::GameObject* button = nextLevelButtonOnLevelCompletePopup.get();
  // The label is the button's third child, so at least three children are needed. With the button
  // or the label missing, the plain text is returned and NextLevel() takes its ordinary path.
  if (!button || button->transform()->childCount() <= 2) return kNextLevelLabel;
  auto* label = button->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>();
  return label ? label->text : std::string(kNextLevelLabel);
}

void GameManager::SetNextButtonLabelText(const std::string& text) {
  engine::GameObject* button = nextLevelButtonOnLevelCompletePopup.get();
  if (!button || button->transform()->childCount() <= 2) return;
  if (auto* label = button->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>()) label->text = text;
}

void GameManager::NextLevel() {
  if (!ActiveLevelData) return;
  // The text on the popup's button decides what the press does: the plain label advances, and
  // another text leads to a bonus level if there is one. Changing or translating that label
  // therefore changes the flow.
  if (NextButtonLabelText() == kNextLevelLabel) {
    if (isBonusLevel) {
      // Returns to the point saved before the bonus level. If that bonus followed the last level,
      // the saved index equals the pack's size and nothing is started.
      if (savedActivePackInfo && savedNextLevelIndex < static_cast<int32_t>(savedActivePackInfo->levelFiles.size())) {
        isBonusLevel = false;
        StartLevel(savedActivePackInfo, savedActivePackInfo->LevelDatas()[static_cast<size_t>(savedNextLevelIndex)]);
      }
      return;
    }
    const int32_t next = ActiveLevelData->LevelIndex() + 1;
    // On the last level of a pack, or without a pack, the press starts nothing. Locks are not
    // checked here; UpdateLevelButtons closes the in-game button instead.
    if (ActivePackInfo && next < static_cast<int32_t>(ActivePackInfo->levelFiles.size()))
      StartLevel(ActivePackInfo, ActivePackInfo->LevelDatas()[static_cast<size_t>(next)]);
    return;
  }
  // A catalogue without the bonus packs has no bonus level to give: rather than a button that
  // does nothing, the label becomes the plain one and the press advances.
  if (!HasBonusPool()) {
    engine::Log::Warning(kNoBonusLevel);
    SetNextButtonLabelText(kNextLevelLabel);
    // The test keeps this from calling itself without end: the nested call is made only when the
    // label now reads as plain, and so takes the first branch.
    if (NextButtonLabelText() == kNextLevelLabel) NextLevel();
    return;
  }
  // A bonus level in between. A bonus level has no pack to resume from, so pressing next on
  // one keeps the resume point of the pack level that led to it.
  if (!isBonusLevel || !savedActivePackInfo) {
    // Index 7 saves 8 as the place to resume. The pack saved beside it is the one the index refers
    // to, so the two must change together.
    savedNextLevelIndex = ActiveLevelData->LevelIndex() + 1;
    savedActivePackInfo = ActivePackInfo;
  }
  StartBonusLevel();
}

void GameManager::LastLevel() {
  if (!ActiveLevelData || !ActivePackInfo) return;
  const int32_t previous = ActiveLevelData->LevelIndex() - 1;
  // The upper test covers an index beyond the pack's list; on the first level, -1 stops here.
  if (previous >= 0 && previous < static_cast<int32_t>(ActivePackInfo->LevelDatas().size()))
    StartLevel(ActivePackInfo, ActivePackInfo->LevelDatas()[static_cast<size_t>(previous)]);
}

void GameManager::SkipLevel() {
  if (!isBonusLevel) return;
  // NextLevel() follows the label, so it is made plain first. With the bonus text left in place, a
  // skip would lead to another bonus level.
  SetNextButtonLabelText(kNextLevelLabel);
  NextLevel();
}

std::vector<std::shared_ptr<PackInfo>> GameManager::BonusPacks() const {
  std::vector<std::shared_ptr<PackInfo>> found;
  // A catalogue too short for the second bundle gives an empty list, which HasBonusPool() reports
  // as no bonus levels.
  if (bundleInfos.size() <= kBonusBundle) return found;
  const auto& packs = bundleInfos[kBonusBundle]->packInfos;
  for (size_t p : kBonusPacks)
    if (p < packs.size()) found.push_back(packs[p]);
  return found;
}

bool GameManager::HasBonusPool() const {
  for (const auto& pack : BonusPacks())
    if (!pack->levelFiles.empty()) return true;
  return false;
}

void GameManager::StartBonusLevel() {
  std::vector<std::shared_ptr<LevelData>> pool;
  for (const auto& pack : BonusPacks())
    for (const auto& level : pack->LevelDatas()) pool.push_back(level);
  // Undoes the camera mode set for the confetti, and does so even when the pool turns out empty.
  SetMainCanvasCameraSpace(false);
  if (pool.empty()) {
    engine::Log::Warning(kNoBonusLevel);
    return;
  }
  // Every level in the pool has its own slot, so a larger pack is drawn from more often. Using the
  // result as an index relies on Range leaving out its upper bound: 5 levels give 0 to 4.
  const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
  isChallenge = false;
  // Must be set before StartLevel, which leaves the flag alone when it gets no pack.
  isBonusLevel = true;
  StartLevel(nullptr, pool[static_cast<size_t>(pick)]);
}

void GameManager::UpdateLevelButtons() {
  if (!ActiveLevelData) return;
  const int32_t index = ActiveLevelData->LevelIndex();
  if (engine::Button* next = nextLevelButton.get()) {
    // Stays false on the last level and when there is no active pack, so the next button is closed
    // in bonus and challenge levels.
    bool open = false;
    if (ActivePackInfo && index + 1 < static_cast<int32_t>(ActivePackInfo->levelFiles.size()))
      open = !IsLevelLocked(*ActivePackInfo->LevelDatas()[static_cast<size_t>(index + 1)]);
    next->interactable = open;
  }
  if (engine::Button* last = lastLevelButton.get()) last->interactable = index > 0;
}

// ---- Progress ------------------------------------------------------------------------------

void GameManager::SetLevelComplete(const LevelData& levelData, int32_t status) {
  const int32_t index = levelData.LevelIndex();
  // The furthest index only moves forward: with 6 stored, replaying level 2 changes nothing, and
  // finishing 7 stores 7.
  if (LastCompletedLevel(levelData.PackId()) < index) packLastCompletedLevel[levelData.PackId()] = index;
  auto& statuses = packLevelStatuses[levelData.PackId()];
  // A status can rise but not fall, so a replay cannot take back an earlier result.
  auto it = statuses.find(index);
  if (it == statuses.end())
    statuses.emplace(index, status);
  else if (it->second < status)
    it->second = status;
}

void GameManager::IncreaseStarAmount(int32_t amt) {
  // The total opens packs and sets the rank; the currency is a separate counter raised by the same
  // amount. Both change before the event goes out, so that handlers read the new values.
  StarAmount += amt;
  StarCurrency += amt;
  if (GameEventManager::Exists()) GameEventManager::Instance()->SendEvent(GameEventManager::EventId_StarsIncreased, {});
  SaveSoon();
}

void GameManager::OnActiveLevelComplete(const std::string&, const engine::Boxed& data) {
  if (!ActiveLevelData) return;
  engine::Log::Info(std::string(kTag) + "Level completed: " + activeLevelId_);
  // Counted ahead of the challenge branch, so challenge levels lower it as well.
  NumLevelsTillAd -= 1;
  // A challenge win ends in this branch: it adds a crown and asks for the next level, and leaves
  // stars, statuses and the pack's furthest level untouched.
  if (isChallenge) {
    if (SoundManager::Exists()) SoundManager::Instance()->Play(kLevelCompletedSound);
    currentCrown += 1;
    if (engine::Text* crowns = currentCrownText.get()) crowns->text = std::to_string(currentCrown);
    // Set by ChallengeMode::Start. Without it the crown is still counted but no new level follows.
    if (DelayBeforeNextChallenge) DelayBeforeNextChallenge();
    return;
  }
  // The value has to be boxed as int32_t, as the event table declares. An empty payload or another
  // type counts as 0 moves.
  const int32_t* moves = data.empty() ? nullptr : engine::Unbox<int32_t>(data[0]);
  const int32_t movesUsed = moves ? *moves : 0;
  const LevelData& level = *ActiveLevelData;
  const int32_t index = level.LevelIndex();
  // The star comes with the first completion, whatever the move count.
  const bool alreadyEarned = HasEarnedStar(level);
  // The earned flag has to be read before SetLevelComplete stores status 1. Read later, it would
  // be true even for a first completion and no star would be given.
  if (!alreadyEarned) IncreaseStarAmount(1);
  // Taken before SetLevelComplete moves it forward; afterwards newBest would be false for every
  // level.
  const int32_t previousFurthest = LastCompletedLevel(level.PackId());
  const bool newBest = index > previousFurthest;
  // With a gift every 5 levels, index 4 is the fifth level and brings one. Replays do not, since
  // newBest is false for them, and an interval of 0 is ruled out before it reaches the modulo.
  const bool gift = newBest && numLevelsForGift > 0 && (index + 1) % numLevelsForGift == 0;
  SetLevelComplete(level, 1);
  // With the record gone, the next start makes a fresh one instead of bringing back the solved
  // board.
  levelSaveDatas.erase(activeLevelId_);
  bool lastOfPack = false;
  // A bonus level is judged by the resume point: a saved index equal to the pack's size means that
  // it followed the last level. An ordinary level is last when its index is size - 1; in a pack of
  // 20 those are 20 and 19.
  if (isBonusLevel)
    lastOfPack =
        savedActivePackInfo && savedNextLevelIndex == static_cast<int32_t>(savedActivePackInfo->levelFiles.size());
  else
    lastOfPack = ActivePackInfo && index == static_cast<int32_t>(ActivePackInfo->levelFiles.size()) - 1;
  int32_t lines = 0;
  try {
    // The count stays 0 if the level's data cannot be parsed, and the completion goes on.
    lines = static_cast<int32_t>(ActiveLevelData->LinePositions().size());
  } catch (const LevelParseError&) {
  }
  // The popup gets these values by position, so their order and exact types are part of the
  // contract. The progress figures are counts: with index 3 as the old furthest and index 4 just
  // finished, they are 4 and 5.
  engine::Boxed popupData = engine::Box(lastOfPack, movesUsed, lines, true, alreadyEarned, newBest, gift,
                                        previousFurthest + 1, index + 1, numLevelsForGift);
  // Requested before the celebration starts, so the progress does not wait for the popup to be
  // shown or answered.
  SaveSoon();
  if (SoundManager::Exists()) SoundManager::Instance()->Play(kLevelCompletedSound);
  StartRoutine(DelayBeforeShowLevelCompletedPopup(std::move(popupData)));
}

engine::Routine GameManager::DelayBeforeShowLevelCompletedPopup(engine::Boxed popupData) {
  // Camera mode comes before the confetti is switched on, and the confetti goes off again before
  // the popup opens.
  SetMainCanvasCameraSpace(true);
  if (engine::GameObject* confetti = confettiBlastVfx.get()) confetti->SetActive(true);
  co_await engine::WaitForSeconds(celebrationSeconds);
  if (engine::GameObject* confetti = confettiBlastVfx.get()) confetti->SetActive(false);
  if (PopupManager::Exists()) {
    // The popup can stay open longer than the manager lives, so its callback holds a handle and
    // checks it.
    engine::Ref<GameManager> self(this);
    PopupManager::Instance()->Show(kLevelCompletePopup, popupData, [self](bool cancelled, const engine::Boxed& out) {
      if (self) self->OnLevelCompletePopupClosed(cancelled, out);
    });
  }
}

void GameManager::OnLevelCompletePopupClosed(bool, const engine::Boxed& data) {
  // The popup answers with an action name as its first value. Closing it without one, or with
  // another type, leaves the player where they are; the cancelled flag is not consulted.
  const std::string* action = data.empty() ? nullptr : engine::Unbox<std::string>(data[0]);
  if (!action) return;
  if (*action == kNextLevelAction)
    NextLevel();
  else if (*action == kReplayAction)
    StartLevel(ActivePackInfo, ActiveLevelData);
  else if (*action == kBackToLevelListAction) {
    if (ScreenManager::Exists()) ScreenManager::Instance()->Back();
  } else if (*action == kBackToBundleListAction) {
    if (ScreenManager::Exists()) ScreenManager::Instance()->BackTo(kBundlesScreen);
  }
}

void GameManager::SetMainCanvasCameraSpace(bool cameraSpace) {
  if (engine::Canvas* canvas = mainCanvas.get())
    canvas->renderMode =
        cameraSpace ? engine::Canvas::RenderMode::ScreenSpaceCamera : engine::Canvas::RenderMode::ScreenSpaceOverlay;
}

void GameManager::ShowPopup(const std::string& id) {
  if (PopupManager::Exists()) PopupManager::Instance()->Show(id);
}

// ---- Hints ---------------------------------------------------------------------------------

void GameManager::ShowHint() {
  // Hints need a connection even when owned.
  if (!engine::Network::IsReachable()) {
    ShowPopup(kNoInternetPopup);
    return;
  }
  // With no hints left the press offers a rewarded video and ends here. The hint is not shown in
  // this call; the reward arrives later through the giveHints hook.
  if (HintAmount <= 0 && !freeHints) {
    if (MeditationAdsManager* ads = MeditationAdsManager::instance()) ads->ShowRewardedVideoAds(kHintReward);
    return;
  }
  // With freeHints set, this line is reached with nothing in stock, and the clamp keeps the amount
  // at 0 instead of -1. Hints in stock are used up even then.
  HintAmount = std::max(0, HintAmount - 1);
  UpdateHintAmountText();
  if (GameGrid* grid = gameGrid.get()) grid->ShowHint();
  SaveSoon();
}

void GameManager::GiveHints(int32_t amount) {
  HintAmount += amount;
  UpdateHintAmountText();
  SaveSoon();
}

void GameManager::UpdateHintAmountText() {
  // An empty stock shows that the next press leads to an advert instead of a number.
  if (engine::Text* label = hintAmountText.get()) label->text = HintAmount <= 0 ? "Ad" : std::to_string(HintAmount);
}

void GameManager::CountBoardReset() {
  resetButtonClicked += 1;
  // The count goes back to 0 when the offer is made, so the popup comes at the second reset, the
  // fourth and so on. It is not saved, nor cleared when the level changes.
  if (resetButtonClicked >= kResetsForFreeHint) {
    ShowPopup(kFreeHintPopup);
    resetButtonClicked = 0;
  }
}

// ---- Adverts -------------------------------------------------------------------------------

void GameManager::CheckToShowInterstitial() {
  MeditationAdsManager* ads = MeditationAdsManager::instance();
  if (!ads || !ads->isInterstitialReady()) return;
  // The absolute difference keeps the test working when the device clock has been set back: a last
  // show stamped 100 seconds in the future counts as 100 seconds elapsed, not as a negative time
  // that would block adverts until the clock catches up.
  const int64_t elapsed =
      std::llabs(static_cast<int64_t>(GetLocalEpochTime()) - engine::Prefs::GetInt(kLastAdShowTime));
  if (elapsed < GetInterstitialCooldown()) return;
  if (StarAmount < kStarsForInterstitial) return;
  if (ads->clicksCount > kMaxAdClicksForInterstitial) return;
  ads->ShowInterstitialAds();
  // The cooldown starts anew from this stamp, which lives in the preferences and so outlasts a
  // restart.
  engine::Prefs::SetInt(kLastAdShowTime, GetLocalEpochTime());
}

int32_t GameManager::GetInterstitialCooldown() const {
  // Seconds between interstitials, shorter with more stars: 51 or more give 45, 21 to 50 give 50,
  // and 20 or fewer give 55.
  if (StarAmount > 50) return 45;
  if (StarAmount > 20) return 50;
  return 55;
}

// ---- Ranks and time ------------------------------------------------------------------------

int32_t GameManager::FindCurrentRank(int32_t stars) const {
  // The spans are added up until the total passes the star count. With spans of 5 and 10, 4 stars
  // are in rank 0, 5 to 14 in rank 1, and more stay in the last rank; an empty list gives -1. The
  // 64-bit sum cannot overflow on 32-bit spans.
  int64_t sum = 0;
  for (size_t i = 0; i < rankList.size(); ++i) {
    sum += rankList[i].stars;
    if (sum > stars) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(rankList.size()) - 1;
}

// Whatever the name says, these are UTC seconds, cut to 32 bits. The same source serves the advert
// rewards and the interstitial stamp, so the two can be compared.
int32_t GameManager::GetLocalEpochTime() { return static_cast<int32_t>(engine::Clock::UtcSeconds()); }

// ---- Reminders and review ------------------------------------------------------------------

void GameManager::SetupNotification() {
  // Every launch replaces the series, so it always counts from the latest launch.
  sdk::LocalNotifications::Batch batch;
  // Has to come before the scheduling below, or it would remove the new series along with the old
  // one.
  sdk::LocalNotifications::CancelAll();
  const auto& titles = reminders.titles;
  // An empty title list skips these days altogether, since there would be nothing to pick from;
  // the inactivity days below are still scheduled.
  for (int day = 1; day <= kReminderDays && !titles.empty(); ++day) {
    const int pick = engine::Random::Range(0, static_cast<int>(titles.size()));
    // The delay is in seconds from now, so day 2 is 172800. Titles are drawn separately for each
    // day and can repeat.
    sdk::LocalNotifications::Schedule(day * kDay, titles[static_cast<size_t>(pick)], reminders.body,
                                      reminders.smallIconColor, sdk::LocalNotifications::SmallIcon::Star);
  }
  for (int day = kReminderDays + 1; day <= kLastInactivityDay; ++day)
    sdk::LocalNotifications::Schedule(day * kDay, reminders.inactivityTitle, reminders.inactivityBody,
                                      reminders.smallIconColor, sdk::LocalNotifications::SmallIcon::Star);
}

engine::Routine GameManager::RequestReviews() {
  _reviewManager = sdk::ReviewManager::Exists() ? sdk::ReviewManager::Instance() : nullptr;
  if (!_reviewManager) co_return;
  std::shared_ptr<const sdk::ReviewRequest> request = _reviewManager->RequestReviewFlow();
  // The routine waits without blocking the game. The lambda holds its own share of the request,
  // which keeps it alive until it is done.
  co_await engine::WaitUntil([request] { return request->isDone; });
  // A failed request leaves nothing; nothing is shown or logged.
  if (request->error.empty() && request->info) _playReviewInfo = std::make_shared<sdk::ReviewInfo>(*request->info);
}

void GameManager::LaunchInAppReview() { StartRoutine(LaunchReviewFlow()); }

engine::Routine GameManager::LaunchReviewFlow() {
  // Without a client or information (no request, a failed one, or one already used) the
  // store has nothing to show: nothing happens.
  if (!_reviewManager || !_playReviewInfo) co_return;
  std::shared_ptr<const sdk::ReviewLaunch> launch =
      _reviewManager->LaunchReviewFlow(std::optional<sdk::ReviewInfo>(*_playReviewInfo));
  _playReviewInfo.reset();  // whatever the outcome: a second launch needs a new request
  // The wait keeps the launch object alive until the store's flow has ended; its result is not
  // looked at.
  co_await engine::WaitUntil([launch] { return launch->isDone; });
}

// ---- Saving --------------------------------------------------------------------------------

void GameManager::SaveSoon() {
  if (SaveManager::Exists()) SaveManager::Instance()->RequestSave();
}

const std::unordered_set<std::string>& GameManager::CatalogueLevelIds() {
  // A flag is used instead of testing for an empty set, so that an empty catalogue is not scanned
  // again at each call. Bundles added after the first call are not picked up.
  if (!catalogueLevelIdsMade_) {
    catalogueLevelIdsMade_ = true;
    for (const auto& bundle : bundleInfos)
      for (const auto& pack : bundle->packInfos)
        for (const auto& file : pack->levelFiles)
          if (file) catalogueLevelIds_.insert(file->name);
  }
  return catalogueLevelIds_;
}

// Keys of the "game" section, in the order they are written.
namespace {
constexpr const char* kHomeProgress = "home_progress";
constexpr const char* kNumStarsEarned = "num_stars_earned";
constexpr const char* kLastCompleted = "last_completed";
constexpr const char* kLevelStatuses = "level_statuses";
constexpr const char* kLevelSaveDatas = "level_save_datas";
constexpr const char* kStarAmount = "star_amount";
constexpr const char* kStarCurrency = "star_currency";
constexpr const char* kHintAmount = "hint_amount";
constexpr const char* kNumLevelsTillAd = "num_levels_till_ad";
constexpr const char* kPackId = "pack_id";
constexpr const char* kProgress = "progress";
constexpr const char* kLastCompletedLevel = "last_completed_level";
constexpr const char* kId = "id";
constexpr const char* kPlacedLineSegments = "placed_line_segments";
constexpr const char* kNumMoves = "num_moves";
constexpr const char* kHints = "hints";

// What a save may hold; anything beyond is taken for damage. A pack that is in the catalogue
// bounds its level indices by its own size.
constexpr int64_t kMaxAmount = 1'000'000'000;
constexpr int32_t kMaxLevelIndex = 99'999;
// Rows and columns read from a save must therefore lie between 0 and 99.
constexpr int32_t kMaxBoardSide = 100;
constexpr int32_t kMaxLinesPerLevel = 1'000;
constexpr int32_t kMaxStatus = 1'000;

void Dropped(const std::string& array, const std::string& what, const std::string& why) {
  engine::Log::Warning("[GameManager] Save: dropped " + array + " entry " + what + ": " + why);
}

// The element's "pack_id" (or "id"), quoted for the warning line.
std::string Named(const engine::Json& element, const char* key) {
  const engine::Json id = element[key];
  // An element whose id is missing or no string still gets a name in the log.
  return id.IsString() ? "\"" + id.AsString() + "\"" : "#?";
}

}  // namespace

lumo::SaveList GameManager::SaveHomeDecorationProgress() const {
  lumo::SaveList list;
  for (const auto& [room, values] : homeDecorationProgress)
    list.emplace_back(lumo::SaveDictionary{{kPackId, room}, {kProgress, SaveFields::Join(values)}});
  return list;
}

lumo::SaveList GameManager::SaveNumStarsEarned() const {
  lumo::SaveList list;
  for (const auto& [pack, stars] : packNumStarsEarned)
    list.emplace_back(lumo::SaveDictionary{{kPackId, pack}, {kNumStarsEarned, stars}});
  return list;
}

lumo::SaveList GameManager::SaveLastCompleteLevels() const {
  lumo::SaveList list;
  for (const auto& [pack, index] : packLastCompletedLevel)
    list.emplace_back(lumo::SaveDictionary{{kPackId, pack}, {kLastCompletedLevel, index}});
  return list;
}

lumo::SaveList GameManager::SaveLevelStatuses() const {
  lumo::SaveList list;
  for (const auto& [pack, statuses] : packLevelStatuses) {
    if (statuses.empty()) continue;  // a status string is never empty
    std::vector<int32_t> parts;
    parts.reserve(statuses.size() * 2);
    // Index and status alternate in one flat list: level 0 with status 1 and level 3 with status 1
    // become 0, 1, 3, 1. LoadLevelStatuses reads them back in pairs, so both sides must change
    // together.
    for (const auto& [index, status] : statuses) {
      parts.push_back(index);
      parts.push_back(status);
    }
    list.emplace_back(lumo::SaveDictionary{{kPackId, pack}, {kLevelStatuses, SaveFields::Join(parts)}});
  }
  return list;
}

lumo::SaveList GameManager::SaveLevelDatas() const {
  lumo::SaveList list;
  for (const auto& [id, record] : levelSaveDatas) {
    if (!record) continue;
    lumo::SaveDictionary entry = record->Save();
    // The record does not carry its own key, so the id is added here; without it the loader would
    // drop the entry.
    entry.Add(kId, id);
    list.emplace_back(std::move(entry));
  }
  return list;
}

lumo::SaveDictionary GameManager::Save() const {
  lumo::SaveDictionary section;
  // Each key here has its counterpart in LoadSection. A key added on one side alone is either not
  // restored or read as 0 or empty.
  section.Add(kHomeProgress, SaveHomeDecorationProgress());
  section.Add(kNumStarsEarned, SaveNumStarsEarned());
  section.Add(kLastCompleted, SaveLastCompleteLevels());
  section.Add(kLevelStatuses, SaveLevelStatuses());
  section.Add(kLevelSaveDatas, SaveLevelDatas());
  section.Add(kStarAmount, StarAmount);
  section.Add(kStarCurrency, StarCurrency);
  section.Add(kHintAmount, HintAmount);
  section.Add(kNumLevelsTillAd, NumLevelsTillAd);
  return section;
}

bool GameManager::LoadSave() {
  if (!SaveManager::Exists()) return false;
  const engine::Json section = SaveManager::Instance()->LoadSave(*this);
  // No section at all is the normal first run and is not logged; a section of the wrong kind gets
  // a warning. Both return false, and Awake then gives the starting hints.
  if (section.IsNull()) return false;
  if (!section.IsObject()) {
    engine::Log::Warning("[GameManager] Save: the \"game\" section is not an object; starting as a new player");
    return false;
  }
  // The next write leaves the dropped entries out: the file as read is kept beside it.
  if (const int dropped = LoadSection(section); dropped > 0)
    SaveManager::Instance()->KeepCopyOfReadFile(std::to_string(dropped) + " entries of the \"game\" section");
  return true;
}

// Bad entries are dropped one by one and counted, so damage in one list does not cost the others.
// The progress maps are expected to be empty: entries already in them would make the loaded ones
// look like duplicates.
int GameManager::LoadSection(const engine::Json& section) {
  if (!section.IsObject()) {
    engine::Log::Warning("[GameManager] Save: the \"game\" section is not an object; starting from no progress");
    return 1;
  }
  // An array key holding something else drops that one key.
  auto arrayOf = [&section](const char* key, int& dropped) {
    const engine::Json node = section[key];
    // A missing key is passed on as null and is not counted as damage, so older or shorter
    // sections load without a warning.
    if (node.IsNull() || node.IsArray()) return node;
    engine::Log::Warning(std::string("[GameManager] Save: dropped \"") + key + "\": not a list");
    ++dropped;
    return engine::Json();
  };
  int dropped = 0;
  // arrayOf may itself raise dropped while the right-hand side is evaluated. C++17 evaluates that
  // side before reading the left one, so its count is kept in the sum.
  dropped += LoadHomeDecorationProgress(arrayOf(kHomeProgress, dropped));
  dropped += LoadNumStarsEarned(arrayOf(kNumStarsEarned, dropped));
  dropped += LoadLastCompleteLevels(arrayOf(kLastCompleted, dropped));
  dropped += LoadLevelStatuses(arrayOf(kLevelStatuses, dropped));
  dropped += LoadLevelSaveDatas(arrayOf(kLevelSaveDatas, dropped));
  auto counter = [&](const char* key, int64_t min, int32_t& out) {
    const engine::Json node = section[key];
    // Cleared first, so a damaged counter also ends up as 0 and not as the value configured in the
    // scene.
    out = 0;  // a missing counter reads 0
    if (node.IsNull()) return;
    if (auto value = SaveFields::Int(node, min, kMaxAmount)) {
      out = *value;
    } else {
      engine::Log::Warning(std::string("[GameManager] Save: dropped \"") + key + "\": " + node.Dump() + " is no count");
      ++dropped;
    }
  };
  counter(kStarAmount, 0, StarAmount);
  counter(kStarCurrency, 0, StarCurrency);
  counter(kHintAmount, 0, HintAmount);
  // The countdown runs below zero: nothing resets it.
  counter(kNumLevelsTillAd, INT32_MIN, NumLevelsTillAd);
  return dropped;
}

int GameManager::LoadHomeDecorationProgress(const engine::Json& array) {
  int dropped = 0;
  for (const engine::Json& e : array.AsArray()) {
    const auto room = SaveFields::String(e[kPackId]);
    const auto progress = SaveFields::String(e[kProgress]);
    std::optional<std::vector<int32_t>> values;
    // Left unset when the text is missing or does not parse, which the checks below turn into one
    // reason.
    if (progress) values = SaveFields::JoinedInts(*progress, 0, INT32_MAX);
    std::string why;
    // The first failing test gives the reason. Testing the id first also makes it valid to
    // dereference it in the duplicate check. Of two entries for one room the first is kept.
    if (!room || room->empty())
      why = "no room id";
    else if (!values)
      why = "the progress is not numbers joined by _";
    else if (homeDecorationProgress.count(*room))
      why = "the room is listed twice";
    if (!why.empty()) {
      Dropped(kHomeProgress, Named(e, kPackId), why);
      ++dropped;
      continue;
    }
    homeDecorationProgress.emplace(*room, std::move(*values));
  }
  return dropped;
}

int GameManager::LoadNumStarsEarned(const engine::Json& array) {
  int dropped = 0;
  for (const engine::Json& e : array.AsArray()) {
    const auto pack = SaveFields::String(e[kPackId]);
    const auto stars = SaveFields::Int(e[kNumStarsEarned], 0, kMaxAmount);
    std::string why;
    // The order matters as in the other loaders: the id must be known to exist before the
    // duplicate check dereferences it.
    if (!pack || pack->empty())
      why = "no pack id";
    else if (!stars)
      why = "the star count is no count";
    else if (packNumStarsEarned.count(*pack))
      why = "the pack is listed twice";
    if (!why.empty()) {
      Dropped(kNumStarsEarned, Named(e, kPackId), why);
      ++dropped;
      continue;
    }
    packNumStarsEarned.emplace(*pack, *stars);
  }
  return dropped;
}

int GameManager::LoadLastCompleteLevels(const engine::Json& array) {
  int dropped = 0;
  for (const engine::Json& e : array.AsArray()) {
    const auto pack = SaveFields::String(e[kPackId]);
    const int32_t count = pack ? PackLevelCount(*pack) : -1;
    // A pack of 20 levels accepts 0 to 19. A pack that the catalogue does not know gets the
    // general limit, so its progress survives instead of being dropped.
    const auto index = SaveFields::Int(e[kLastCompletedLevel], 0, count > 0 ? count - 1 : kMaxLevelIndex);
    std::string why;
    if (!pack || pack->empty())
      why = "no pack id";
    else if (!index)
      why = "the level index is not a level of the pack";
    else if (packLastCompletedLevel.count(*pack))
      why = "the pack is listed twice";
    if (!why.empty()) {
      Dropped(kLastCompleted, Named(e, kPackId), why);
      ++dropped;
      continue;
    }
    packLastCompletedLevel.emplace(*pack, *index);
  }
  return dropped;
}

int GameManager::LoadLevelStatuses(const engine::Json& array) {
  int dropped = 0;
  for (const engine::Json& e : array.AsArray()) {
    const auto pack = SaveFields::String(e[kPackId]);
    const auto text = SaveFields::String(e[kLevelStatuses]);
    const int32_t count = pack ? PackLevelCount(*pack) : -1;
    std::optional<std::vector<int32_t>> parts;
    // Indices and statuses share this range while the string is parsed; the tighter limits for
    // each are applied pair by pair below.
    if (text) parts = SaveFields::JoinedInts(*text, 0, kMaxLevelIndex);
    std::string why;
    if (!pack || pack->empty())
      why = "no pack id";
    else if (!parts)
      why = "the statuses are not numbers joined by _";
    else if (parts->size() % 2 != 0)
      why = "the statuses have an odd number of parts";
    else if (packLevelStatuses.count(*pack))
      why = "the pack is listed twice";
    std::map<int32_t, int32_t> statuses;
    // Steps through the pairs: 0, 1, 3, 1 gives level 0 with status 1, then level 3 with status 1.
    // The loop does nothing if a reason was already found and stops at the first bad pair.
    for (size_t i = 0; why.empty() && parts && i + 1 < parts->size(); i += 2) {
      const int32_t index = (*parts)[i];
      const int32_t status = (*parts)[i + 1];
      if (count > 0 && index >= count)
        why = "level " + std::to_string(index) + " is not a level of the pack";
      else if (status > kMaxStatus)
        why = "status " + std::to_string(status) + " is no status";
      else if (!statuses.emplace(index, status).second)
        why = "level " + std::to_string(index) + " is listed twice";
    }
    if (!why.empty()) {
      Dropped(kLevelStatuses, Named(e, kPackId), why);
      ++dropped;
      continue;
    }
    // The pairs were gathered in a local map, so one bad pair drops the pack's whole entry and no
    // half-read statuses reach the manager.
    packLevelStatuses.emplace(*pack, std::move(statuses));
  }
  return dropped;
}

int GameManager::LoadLevelSaveDatas(const engine::Json& array) {
  int dropped = 0;
  // With an empty catalogue the membership test below is skipped; otherwise every unfinished level
  // would be dropped as unknown.
  const auto& known = CatalogueLevelIds();
  for (const engine::Json& e : array.AsArray()) {
    const auto id = SaveFields::String(e[kId]);
    std::string why;
    if (!e.IsObject())
      why = "not an object";
    else if (!id || id->empty())
      why = "no level id";
    else if (!known.empty() && !known.count(*id))
      why = "no such level in the catalogue";
    else if (levelSaveDatas.count(*id))
      why = "the level is listed twice";
    // Cells on the board: every line a list of (row, column) pairs inside the largest board
    // (whether they fit this level's own board is checked when it is played).
    const engine::Json lines = e[kPlacedLineSegments];
    // An entry without lines is valid. The number of lines is limited before the loop walks
    // through them.
    if (why.empty() && !lines.IsNull()) {
      if (!lines.IsArray() || lines.Count() > kMaxLinesPerLevel) why = "the lines are not a list of lines";
      for (int l = 0; why.empty() && l < lines.Count(); ++l) {
        const engine::Json line = lines[l];
        // A line is a flat list in which rows and columns alternate: 2, 3, 2, 4 stands for the
        // cells (2, 3) and (2, 4). An odd count would leave a row without its column.
        if (!line.IsArray() || line.Count() % 2 != 0) {
          why = "line " + std::to_string(l) + " is not a list of (row, column) pairs";
          break;
        }
        for (int c = 0; c < line.Count(); ++c) {
          // Both members of a pair have the same range, so they are checked one number at a time
          // without pairing them.
          if (!SaveFields::Int(line[c], 0, kMaxBoardSide - 1)) {
            why = "line " + std::to_string(l) + " names a cell off the board";
            break;
          }
        }
      }
    }
    const engine::Json hints = e[kHints];
    if (why.empty() && !hints.IsNull()) {
      // Each hint is the index of a line, hence the range of 0 to 999 that matches the limit on
      // lines.
      if (!hints.IsArray()) why = "the hints are not a list";
      for (int h = 0; why.empty() && h < hints.Count(); ++h)
        if (!SaveFields::Int(hints[h], 0, kMaxLinesPerLevel - 1)) why = "hint " + std::to_string(h) + " is no line";
    }
    if (why.empty() && !e[kNumMoves].IsNull() && !SaveFields::Int(e[kNumMoves], 0, kMaxAmount))
      why = "the move count is no count";
    if (!why.empty()) {
      Dropped(kLevelSaveDatas, Named(e, kId), why);
      ++dropped;
      continue;
    }
    // The record is built from the element only after the id, lines, hints and move count have
    // passed, so a refused entry leaves nothing behind.
    levelSaveDatas.emplace(*id, std::make_shared<LevelSaveData>(LevelSaveData::Load(e)));
  }
  return dropped;
}

}  // namespace lumo::pathgrid
