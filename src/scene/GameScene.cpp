// The one scene: creates every object in the start-up order the game needs, with the
// configuration read from content/.
#include "scene/GameScene.h"

#include <map>
#include <memory>

#include "art/GameSounds.h"
#include "art/SoundList.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Network.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/BoardStyle.h"
#include "scene/GameScreen.h"
#include "scene/LevelRunner.h"
#include "scene/ShippedLevels.h"
#include "services/GameEventManager.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"

namespace lumo::pathgrid {

namespace {

// The synthesised clip for a sound-list name, made once per run (clips are never changed).
std::shared_ptr<engine::AudioClip> Clip(const std::string& synth) {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
  auto& clip = made[synth];
  if (!clip) clip = engine::AudioClip::Create(synth, GameSounds::kSampleRate, 1, GameSounds::Synthesise(synth));
  return clip;
}

std::vector<SoundManager::SoundInfo> SoundInfos(const std::string& contentRoot) {
  std::vector<SoundManager::SoundInfo> infos;
  for (const SoundListEntry& e : SoundList::Load(contentRoot)) {
    SoundManager::SoundInfo info;
    info.id = e.id;
    info.audioClip = Clip(e.synth);
    info.type = e.music ? SoundManager::SoundType::Music : SoundManager::SoundType::SoundEffect;
    info.playAndLoopOnStart = e.playAndLoopOnStart;
    info.clipVolume = e.clipVolume;
    infos.push_back(info);
  }
  return infos;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameOptions& options) {
  const BoardStyle style = BoardStyle::Load(options.contentRoot);
  // --offline: every service that asks for the network hears there is none.
  if (options.offline) engine::Network::ForceReachable(false);

  // Start-up order: the save registry first, then the managers that register with it.
  scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>(SoundInfos(options.contentRoot));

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

  GameScreenParts screen = GameScreen::Create(scene, canvasObject->transform(), style);
  screen.board->Initialize();

  auto* runner = scene.CreateGameObject("LevelRunner")->AddComponent<LevelRunner>();
  runner->board = screen.board;
  runner->titleText = screen.title;
  runner->levels =
      options.levelFile ? ShippedLevels::FromFile(*options.levelFile) : ShippedLevels::FirstPack(options.contentRoot);
}

}  // namespace lumo::pathgrid
