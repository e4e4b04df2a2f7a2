// The one scene: creates every object in the start-up order the game needs, with the
// configuration read from content/.
#include "scene/GameScene.h"

#include <memory>

#include "ads/MeditationAdsManager.h"
#include "art/GameSounds.h"
#include "art/SoundList.h"
#include "board/ColorLabels.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Network.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "scene/AdsNotReadyPopupBuilder.h"
#include "scene/BoardStyle.h"
#include "scene/GameContent.h"
#include "scene/GameScreen.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/LevelRunner.h"
#include "scene/MenuStyle.h"
#include "scene/NoInternetPopupBuilder.h"
#include "scene/NotEnoughStarsPopupBuilder.h"
#include "scene/RewardAdGrantedPopupBuilder.h"
#include "scene/RoomCompletePopupBuilder.h"
#include "scene/SceneContent.h"
#include "scene/SettingsPopupBuilder.h"
#include "scene/TimeUpPopupBuilder.h"
#include "screens/SettingsPopup.h"
#include "services/GameEventManager.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"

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

// The full-screen layer over every screen that holds the popups.
engine::Transform* PopupLayer(engine::Scene& scene, engine::Transform* canvas) {
  auto* layer = scene.CreateGameObject<engine::RectTransform>("Popups", canvas)->GetComponent<engine::RectTransform>();
  layer->SetAnchors({0, 0}, {1, 1});
  layer->SetOffsetMin({0, 0});
  layer->SetOffsetMax({0, 0});
  return layer;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameOptions& options) {
  // The content is read once, here, and lives as long as the scene.
  auto* holder = scene.CreateGameObject("Content")->AddComponent<SceneContent>(GameContent::Load(options.contentRoot));
  const GameContent& content = holder->content();
  const BoardStyle& style = content.boardStyle;
  // --offline: every service that asks for the network hears there is none.
  if (options.offline) engine::Network::ForceReachable(false);

  // Start-up order: the save registry first, then the managers that register with it.
  scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>(SoundInfos(content.sounds));

  auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = style.screenBackground;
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

  const MenuStyle menu = MenuStyle::Load(options.contentRoot);
  GameScreenParts screen = GameScreen::Create(scene, canvasObject->transform(), style, menu);
  HomeScreen* home = HomeScreenBuilder::Create(scene, canvasObject->transform(), content.rooms, options.contentRoot);

  // The game manager is configured before its creation step reads the save.
  engine::GameObject* gameObject = scene.CreateGameObject("GameManager");
  gameObject->SetActive(false);
  auto* game = gameObject->AddComponent<GameManager>();
  game->bundleInfos = content.bundleInfos;
  game->rankList = content.ranks;
  game->gameGrid = screen.board;
  game->mainCanvas = canvas;
  game->hintAmountText = screen.hintAmountText;
  if (screen.skip) game->skipLevelButton = screen.skip->gameObject();
  // Hints are spent through the game manager (it counts them and offers more).
  screen.hint->onClick.AddListener([] {
    if (GameManager* g = GameManager::Instance()) g->ShowHint();
  });
  screen.skip->onClick.AddListener([] {
    if (GameManager* g = GameManager::Instance()) g->SkipLevel();
  });
  gameObject->SetActive(true);

  scene.CreateGameObject("MeditationAdsManager")->AddComponent<MeditationAdsManager>();

  engine::Ref<ColorLabels> colorLabels = screen.colorLabels;
  colorLabels->savedShown = [] { return sorrel::SettingsPopup::ColorLabelsOn(); };

  // Popups, built hidden over every screen; the manager then starts each one hidden.
  engine::Transform* popupLayer = PopupLayer(scene, canvasObject->transform());
  std::vector<PopupManager::PopupInfo> popups;
  popups.push_back(SettingsPopupBuilder::Build(scene, popupLayer, [colorLabels](bool on) {
    if (colorLabels) colorLabels->SetShown(on);
  }));
  popups.push_back(NoInternetPopupBuilder::Build(scene, popupLayer));
  popups.push_back(AdsNotReadyPopupBuilder::Build(scene, popupLayer));
  popups.push_back(RewardAdGrantedPopupBuilder::Build(scene, popupLayer));
  popups.push_back(NotEnoughStarsPopupBuilder::Build(scene, popupLayer));
  popups.push_back(RoomCompletePopupBuilder::Build(scene, popupLayer, home));
  popups.push_back(TimeUpPopupBuilder::Build(scene, popupLayer));
  engine::GameObject* popupManager = scene.CreateGameObject("PopupManager");
  popupManager->SetActive(false);
  popupManager->AddComponent<PopupManager>()->popupInfos = std::move(popups);
  popupManager->SetActive(true);

  auto* runner = scene.CreateGameObject("LevelRunner")->AddComponent<LevelRunner>();
  runner->titleText = screen.title;
  if (options.levelFile) {
    runner->useCatalogue = false;
    if (!engine::FileStorage::Exists(*options.levelFile))
      engine::Log::Error("[GameScene] Cannot read the level file " + *options.levelFile);
    else
      runner->pack = GameContent::SingleLevel(*options.levelFile)[0]->PackInfos()[0];
  }
}

}  // namespace lumo::pathgrid
