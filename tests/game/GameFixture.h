// A small scene around the game manager: the save registry, the event bus, a board without
// views, recording popups and the advert gateway, over a catalogue of tiny one-line levels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/MeditationAdsManager.h"
#include "board/GameGrid.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scene/GameContent.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/ReviewManager.h"
#include "sdk/ServiceSettings.h"
#include "services/GameEventManager.h"
#include "services/SaveManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace lumo::test {

// Remembers what it was shown with.
class RecordingPopup : public Popup {
 public:
  // One copy per showing, oldest first. The fixture's Shown counts these entries, and the data
  // stays readable after the popup closes.
  std::vector<engine::Boxed> shownWith;
  void OnShowing(const engine::Boxed& inData) override { shownWith.push_back(inData); }
};

// The id also serves as the pack's name and as the prefix of its level ids: pack "a" holds "a-0",
// "a-1" and so on.
struct PackSpec {
  std::string id;
  int levels = 3;
  int unlockStars = 0;  // 0: always open
};

// The catalogue the tests play: the first bundle's packs as given, and a second bundle of
// five two-level packs whose fourth and fifth are the bonus pool.
inline std::vector<std::shared_ptr<pathgrid::BundleInfo>> TestCatalogue(const std::vector<PackSpec>& firstBundle) {
  auto makePack = [](const PackSpec& plan) {
    auto pack = std::make_shared<pathgrid::PackInfo>();
    pack->packId = plan.id;
    pack->packName = plan.id;
    // The lock type follows from the star count, so a pack with a count of 0 gets type None.
    pack->unlockType = plan.unlockStars > 0 ? pathgrid::PackUnlockType::Stars : pathgrid::PackUnlockType::None;
    pack->unlockStarsAmount = plan.unlockStars;
    for (int i = 0; i < plan.levels; ++i) {
      // One line across a 1 x 3 board: a hint solves it.
      const std::string id = plan.id + "-" + std::to_string(i);
      // The text is the id on a first line of its own, then the JSON. The line's coordinates are
      // row and column pairs: cells (0,0), (0,1) and (0,2).
      pack->levelFiles.push_back(std::make_shared<const engine::TextAsset>(
          engine::TextAsset{id, id + "\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}"}));
    }
    return pack;
  };
  std::vector<std::shared_ptr<pathgrid::BundleInfo>> bundles(2);
  bundles[0] = std::make_shared<pathgrid::BundleInfo>();
  bundles[0]->bundleName = "First";
  for (const PackSpec& plan : firstBundle) bundles[0]->packInfos.push_back(makePack(plan));
  bundles[1] = std::make_shared<pathgrid::BundleInfo>();
  bundles[1]->bundleName = "Second";
  // Packs 3 and 4 hold two levels each, so the bonus pool has four levels. Tests that pick a pool
  // entry by number depend on these counts.
  for (int p = 0; p < 5; ++p) bundles[1]->packInfos.push_back(makePack({"second-" + std::to_string(p), 2, 0}));
  return bundles;
}

// A plain class, not a gtest fixture: tests construct it themselves, so a table-driven test can
// build a fresh scene for each case and choose its save, packs and adverts. The raw pointers refer
// to objects in the harness's scene and are good only while this object lives.
class GameFixture {
 public:
  // The constructor creates one recording popup per id. Shown and Close look ids up with at(),
  // which throws for an unlisted one, so add a popup here before testing it.
  static constexpr const char* kPopupIds[] = {"level_complete", "free_gift",     "free_hint",
                                              "no_internet",    "ads_not_ready", "time_up"};

  engine::testing::Harness h;
  pathgrid::GameManager* game = nullptr;
  pathgrid::GameGrid* grid = nullptr;
  sdk::ReviewManager* review = nullptr;
  MeditationAdsManager* ads = nullptr;
  sdk::AdMediationSdk* mediation = nullptr;
  engine::Text* hintLabel = nullptr;
  engine::GameObject* skipButton = nullptr;
  engine::Text* nextLabel = nullptr;
  std::map<std::string, RecordingPopup*> popups;

  // `saveText`: the save file the run starts from (none when empty).
  // `adverts`: the advert stand-in's "ads" settings; without them no advert service runs.
  explicit GameFixture(const std::string& saveText = "",
                       std::vector<PackSpec> packs = {{"a", 30}, {"b", 3, 30}, {"c", 3}},
                       const std::string& adverts = "") {
    // Written before SaveManager exists, so the file is in place whenever the manager loads it. A
    // failed write is reported with EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor does not allow.
    if (!saveText.empty()) EXPECT_TRUE(engine::FileStorage::WriteAllText(h.dataDir() + "/save.json", saveText));
    engine::Scene& s = h.scene();
    s.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    s.CreateGameObject("GameEventManager")->AddComponent<pathgrid::GameEventManager>();
    engine::GameObject* ui = s.CreateGameObject<engine::RectTransform>("Canvas");
    engine::GameObject* board = s.CreateGameObject<engine::RectTransform>("Board", ui->transform());
    grid = board->AddComponent<pathgrid::GameGrid>();
    grid->gridContainer = board->GetComponent<engine::RectTransform>();
    hintLabel =
        s.CreateGameObject<engine::RectTransform>("hintAmountText", ui->transform())->AddComponent<engine::Text>();
    skipButton = s.CreateGameObject<engine::RectTransform>("skipLevelButton", ui->transform());
    // The popup's next button: its third child carries the label.
    engine::GameObject* next = s.CreateGameObject<engine::RectTransform>("nextButton", ui->transform());
    // All three children are needed: the label goes on the one at index 2.
    for (int i = 0; i < 3; ++i) s.CreateGameObject<engine::RectTransform>("Part", next->transform());
    nextLabel = next->transform()->GetChild(2)->gameObject()->AddComponent<engine::Text>();
    // NextLevel decides by this text. With this label it moves on through the pack; the bonus
    // tests write another text to ask for a bonus level.
    nextLabel->text = pathgrid::GameManager::kNextLevelLabel;

    review = s.CreateGameObject("ReviewManager")->AddComponent<sdk::ReviewManager>();
    engine::GameObject* host = s.CreateGameObject("GameManager");
    // Kept inactive until the catalogue, ranks and references below are filled in, so the manager
    // does not come to life half configured. New fields belong before the matching
    // SetActive(true).
    host->SetActive(false);
    game = host->AddComponent<pathgrid::GameManager>();
    game->bundleInfos = TestCatalogue(packs);
    // The numbers are the widths of the bands, not their thresholds: 10, 20 and 30 add up to
    // limits of 10, 30 and 60 stars.
    game->rankList = {{"", "One", 10}, {"", "Two", 20}, {"", "Three", 30}};
    game->gameGrid = grid;
    game->hintAmountText = hintLabel;
    game->skipLevelButton = skipButton;
    game->nextLevelButtonOnLevelCompletePopup = next;
    // Reads the real reminders file from the source tree. If it cannot be read, empty text is
    // parsed instead and construction goes on.
    game->reminders = pathgrid::GameContent::ParseReminders(
        engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/" + pathgrid::GameContent::kRemindersFile)
            .value_or(""),
        nullptr);
    host->SetActive(true);

    engine::GameObject* popupHost = s.CreateGameObject("PopupManager");
    // Inactive for the same reason as the game manager's host: the popup list must be complete
    // before activation.
    popupHost->SetActive(false);
    auto* manager = popupHost->AddComponent<PopupManager>();
    for (const char* id : kPopupIds) {
      engine::GameObject* p = s.CreateGameObject<engine::RectTransform>(id, ui->transform());
      auto* popup = p->AddComponent<RecordingPopup>();
      popup->animContainer = p->GetComponent<engine::RectTransform>();
      // The same object is registered with the manager under this id, so what the game opens is
      // what the tests inspect.
      popups[id] = popup;
      manager->popupInfos.push_back({id, popup});
    }
    popupHost->SetActive(true);
    sdk::AdMediationSdk* service = nullptr;
    if (!adverts.empty()) {
      s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
      service = s.CreateGameObject("AdMediationSdk")->AddComponent<sdk::AdMediationSdk>();
      // The settings are pasted into a JSON object as they are, so `adverts` must itself be valid
      // JSON; parse throws otherwise.
      service->Configure(sdk::ServiceSettings(nlohmann::json::parse("{\"ads\":" + adverts + "}")));
    }
    ads = s.CreateGameObject("MeditationAdsManager")->AddComponent<MeditationAdsManager>();
    if (service) {
      ads->mediation = service;
      ads->rewardAdUnitId = "r";
      ads->adUnitId = "i";
      ads->bannerAdUnitId = "b";
    }
    // Null unless the test passed advert settings, so only such tests may use it.
    mediation = service;
    // Runs one frame with everything in place before the test's first action.
    h.Step();
  }

  // Both indexes count from zero: with the default packs, Pack(0, 1) is "b", which opens at 30
  // stars.
  std::shared_ptr<pathgrid::PackInfo> Pack(size_t bundle, size_t pack) const {
    return game->BundleInfos()[bundle]->PackInfos()[pack];
  }
  // Tests compare the result with ActiveLevelData by pointer, so LevelDatas has to hand out the
  // same objects on every call.
  std::shared_ptr<pathgrid::LevelData> Level(size_t bundle, size_t pack, size_t index) const {
    return Pack(bundle, pack)->LevelDatas()[index];
  }
  // Reaches only the first bundle. Bonus levels are started through StartLevel directly, with a
  // null pack.
  void Start(size_t pack, size_t index) { game->StartLevel(Pack(0, pack), Level(0, pack, index)); }
  // How often a popup has been opened so far.
  size_t Shown(const std::string& id) const { return popups.at(id)->shownWith.size(); }
  // The two frames let the closing run before the test goes on to expect another opening.
  void Close(const std::string& id) {
    popups.at(id)->Hide(false);
    h.StepFrames(2);
  }
  // The board reports the level solved with this many moves.
  void Complete(int32_t moves) {
    // Goes through the event bus and skips the board, so a level can be completed without drawing
    // its line. Listeners get the moves boxed as int32_t, and unboxing depends on that exact type.
    pathgrid::GameEventManager::Instance()->SendEvent(pathgrid::GameEventManager::EventId_ActiveLevelCompleted,
                                                      engine::Box(moves));
  }
  // Saves first, so the text reflects the current state and not the file the run started from.
  std::string SaveText() {
    EXPECT_TRUE(SaveManager::Instance()->Save());
    return engine::FileStorage::ReadAllText(h.dataDir() + "/save.json").value_or("");
  }
};

}  // namespace lumo::test
