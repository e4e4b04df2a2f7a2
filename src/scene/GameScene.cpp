// The one scene: creates every object in the start-up order the game needs, with the
// configuration read from content/.
#include "scene/GameScene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/GameSounds.h"
#include "art/SoundList.h"
#include "board/ColorLabels.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Network.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ChallengeMode.h"
#include "game/GameManager.h"
#include "home/HomeScreen.h"
#include "scene/AdsNotReadyPopupBuilder.h"
#include "scene/BoardStyle.h"
#include "scene/ChallengeScreenBuilder.h"
#include "scene/ConfettiBuilder.h"
#include "scene/ConnectInternetMessageBuilder.h"
#include "scene/FreeGiftPopupBuilder.h"
#include "scene/FreeHintPopupBuilder.h"
#include "scene/GameContent.h"
#include "scene/GameScreen.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/LevelCompletePopupBuilder.h"
#include "scene/MenuScreensBuilder.h"
#include "scene/NoInternetPopupBuilder.h"
#include "scene/NotEnoughStarsPopupBuilder.h"
#include "scene/NoticePopupBuilder.h"
#include "scene/PopupKit.h"
#include "scene/QuitChallengePopupBuilder.h"
#include "scene/RateUsPopupBuilder.h"
#include "scene/RewardAdGrantedPopupBuilder.h"
#include "scene/RoomCompletePopupBuilder.h"
#include "scene/SceneContent.h"
#include "scene/SceneParts.h"
#include "scene/ServicesBuilder.h"
#include "scene/SettingsPopupBuilder.h"
#include "scene/StartupNotices.h"
#include "scene/TimeUpPopupBuilder.h"
#include "screens/SettingsPopup.h"
#include "sdk/BackendClient.h"
#include "sdk/ReviewManager.h"
#include "sdk/ServiceSettings.h"
#include "services/GameEventManager.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

std::vector<SoundManager::SoundInfo> SoundInfos(const std::vector<SoundListEntry>& entries) {
  std::vector<SoundManager::SoundInfo> infos;
  for (const SoundListEntry& e : entries) {
    SoundManager::SoundInfo info;
    info.id = e.id;
    info.audioClip = GameSounds::Clip(e.synth);
    info.type = e.music ? SoundManager::SoundType::Music : SoundManager::SoundType::SoundEffect;
    info.playAndLoopOnStart = e.playAndLoopOnStart;
    info.clipVolume = e.clipVolume;
    infos.push_back(info);
  }
  return infos;
}

}  // namespace

namespace {

// The game screen's builder hands its parts to the game manager and the screen manager.
void BuildGameScreen(SceneParts& parts) {
  GameScreenParts screen =
      GameScreen::Create(parts.scene, parts.screenLayer, parts.content.boardStyle, parts.content.menuStyle);
  if (auto* asScreen = screen.root->GetComponent<lumo::Screen>()) parts.screens.emplace_back(asScreen);
  parts.board = screen.board;
  parts.colorLabels = screen.colorLabels;
  parts.hintAmountText = screen.hintAmountText;
  if (screen.skip) parts.skipLevelButton = engine::Ref<engine::GameObject>(screen.skip->gameObject());
  // Hints are spent through the game manager (it counts them and offers more).
  screen.hint->onClick.AddListener([] {
    if (GameManager* g = GameManager::Instance()) g->ShowHint();
  });
  if (screen.skip)
    screen.skip->onClick.AddListener([] {
      if (GameManager* g = GameManager::Instance()) g->SkipLevel();
    });
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameOptions& options) {
  // The content is read once, here, and lives as long as the scene.
  auto* holder = scene.CreateGameObject("Content")->AddComponent<SceneContent>(GameContent::Load(options.contentRoot));
  const GameContent& content = holder->content();
  // --offline: every service that asks for the network hears there is none.
  if (options.offline) engine::Network::ForceReachable(false);

  // The services' settings: content/services.json, a services.json in the data folder over it,
  // and the run's options (--backend, --ads-fill, --consent) over both.
  const sdk::ServiceSettings services = ServicesBuilder::Settings(content, options);
  scene.CreateGameObject("BackendClient")->AddComponent<sdk::BackendClient>()->Configure(services);

  // Start-up order: the save registry first, then the managers that register with it.
  auto* saves = scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  // Tests that kill the program learn from this trace what the save on disk may hold.
  if (const char* trace = std::getenv("PATHGRID_SAVE_TRACE")) saves->TraceTo(trace);
  // Problems the player can still act on are told on screen once the scene runs.
  std::vector<std::pair<std::string, std::string>> notices;
  if (!saves->storageFault().empty())
    notices.emplace_back(NoticePopupBuilder::kStorageUnavailable,
                         "Progress cannot be saved to\n" +
                             StartupNotices::FoldPath(engine::Application::persistentDataPath()) + "\n(" +
                             saves->storageFault() + ").\nPlay on: it is saved once the folder can be written.");
  scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>(SoundInfos(content.sounds));

  auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = content.boardStyle.screenBackground;
  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  scene.CreateGameObject("GameEventManager")->AddComponent<GameEventManager>();

  // The whole 1080 x 1920 reference stays visible in any window; landscape gains width.
  engine::GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  canvas->FitToScreen();

  SceneParts parts(scene, content);
  parts.mainCanvas = canvas;
  parts.screenLayer = parts.FullScreen("Screens", canvasObject->transform())->transform();
  parts.popupLayer = parts.FullScreen("Popups", canvasObject->transform())->transform();
  parts.effectLayer = parts.FullScreen("Effects", canvasObject->transform())->transform();

  // Screens, one builder each.
  BuildGameScreen(parts);
  HomeScreen* home =
      HomeScreenBuilder::Create(scene, parts.screenLayer, content.rooms, content.menuStyle, options.contentRoot);
  if (home) parts.screens.emplace_back(home);
  ChallengeScreenBuilder::Build(parts);
  ChallengeScreenBuilder::BuildRunDisplay(parts);
  // The menus, and the bars over every screen.
  MenuScreensBuilder::Build(parts, !options.levelFile.has_value());

  // Popups, one builder each, built hidden over every screen.
  engine::Ref<ColorLabels> colorLabels = parts.colorLabels;
  if (colorLabels) colorLabels->savedShown = [] { return sorrel::SettingsPopup::ColorLabelsOn(); };
  parts.popups.push_back(SettingsPopupBuilder::Build(scene, parts.popupLayer, [colorLabels](bool on) {
    if (colorLabels) colorLabels->SetShown(on);
  }));
  parts.popups.push_back(LevelCompletePopupBuilder::Build(parts));
  parts.popups.push_back(FreeGiftPopupBuilder::Build(parts));
  parts.popups.push_back(FreeHintPopupBuilder::Build(parts));
  parts.popups.push_back(RateUsPopupBuilder::Build(parts));
  parts.popups.push_back(QuitChallengePopupBuilder::Build(parts));
  parts.popups.push_back(NoInternetPopupBuilder::Build(scene, parts.popupLayer));
  parts.popups.push_back(AdsNotReadyPopupBuilder::Build(scene, parts.popupLayer));
  parts.popups.push_back(RewardAdGrantedPopupBuilder::Build(scene, parts.popupLayer));
  parts.popups.push_back(NotEnoughStarsPopupBuilder::Build(scene, parts.popupLayer));
  parts.popups.push_back(RoomCompletePopupBuilder::Build(scene, parts.popupLayer, home));
  parts.popups.push_back(TimeUpPopupBuilder::Build(scene, parts.popupLayer));
  parts.popups.push_back(
      NoticePopupBuilder::Build(scene, parts.popupLayer, NoticePopupBuilder::kStorageUnavailable, "CANNOT SAVE"));
  parts.popups.push_back(
      NoticePopupBuilder::Build(scene, parts.popupLayer, NoticePopupBuilder::kLevelUnavailable, "CANNOT PLAY"));
  for (const auto& info : parts.popups)
    if (info.popup) PopupKit::UseFaces(info.popup.get(), content.menuStyle.fonts);

  // Effects over everything.
  ConfettiBuilder::Build(parts);
  HomeScreenBuilder::Connect(parts, home);
  ConnectInternetMessageBuilder::Build(parts);

  // The store's review service, which the game manager asks when it starts.
  scene.CreateGameObject("ReviewManager")->AddComponent<sdk::ReviewManager>();

  // The game manager, configured before its creation step reads the save.
  engine::GameObject* gameObject = scene.CreateGameObject("GameManager");
  gameObject->SetActive(false);
  auto* game = gameObject->AddComponent<GameManager>();
  game->bundleInfos = content.bundleInfos;
  game->rankList = content.ranks;
  game->reminders = content.reminders;
  game->gameGrid = parts.board;
  game->mainCanvas = parts.mainCanvas;
  game->hintAmountText = parts.hintAmountText;
  game->lastLevelButton = parts.lastLevelButton;
  game->nextLevelButton = parts.nextLevelButton;
  game->confettiBlastVfx = parts.confettiBlastVfx;
  game->nextLevelButtonOnLevelCompletePopup = parts.nextLevelButtonOnLevelCompletePopup;
  game->skipLevelButton = parts.skipLevelButton;
  game->connectInternetMessage = parts.connectInternetMessage;
  game->challengeTimerText = parts.challengeTimerText;
  game->challengeCrownGroup = parts.challengeCrownGroup;
  game->currentCrownText = parts.currentCrownText;
  // The menus start the catalogue's levels; --level plays one file on the board at once.
  if (options.levelFile) {
    std::string refusal;
    if (const std::string fault = engine::FileStorage::RegularFileFault(*options.levelFile, engine::FileCaps::kLevel);
        !fault.empty()) {
      engine::Log::Error("[GameScene] Cannot read the level file " + *options.levelFile + ": it " + fault);
      refusal = "it " + fault;
    } else {
      game->startPack = GameContent::SingleLevel(*options.levelFile)[0]->PackInfos()[0];
      // The board says why in its log line when it starts the level; the player hears it here.
      const auto& levels = game->startPack->LevelDatas();
      if (!levels.empty() && levels[0]->Refusal()) refusal = *levels[0]->Refusal();
    }
    if (!refusal.empty()) {
      notices.emplace_back(
          NoticePopupBuilder::kLevelUnavailable,
          "The level file\n" + StartupNotices::FoldPath(*options.levelFile) + "\ncannot be played: " + refusal + ".");
    }
    // The file is no level of the catalogue: playing it must not change the player's progress.
    game->keepsProgress = false;
  }
  gameObject->SetActive(true);
  // The challenge runs the game manager's clock and crowns.
  scene.CreateGameObject("ChallengeMode")->AddComponent<ChallengeMode>()->gameManager = game;

  // The popup manager hides every popup as it is created.
  engine::GameObject* popupObject = scene.CreateGameObject("PopupManager");
  popupObject->SetActive(false);
  popupObject->AddComponent<PopupManager>()->popupInfos = parts.popups;
  popupObject->SetActive(true);

  // The screen manager shows the home screen when the scene starts.
  auto* screens = scene.CreateGameObject("ScreenManager")->AddComponent<ScreenManager>();
  screens->screens = parts.screens;
  // A level file is played on the game screen from the start; without a main menu (tests of
  // a part of the scene) the game screen is the first one shown too.
  if (game->startPack || !std::any_of(parts.screens.begin(), parts.screens.end(), [&](const engine::Ref<Screen>& s) {
        return s && s->Id() == screens->homeScreenId;
      }))
    screens->homeScreenId = GameManager::kGameScreenId;

  // After the bars and the music: the advert gateway, then analytics, attribution and consent.
  ServicesBuilder::Build(parts, services);

  auto* startupNotices = scene.CreateGameObject("StartupNotices")->AddComponent<StartupNotices>();
  startupNotices->notices = std::move(notices);
}

}  // namespace lumo::pathgrid
