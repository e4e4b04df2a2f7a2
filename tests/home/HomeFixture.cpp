// The home-decoration screen in a test harness with the shipped rooms.
#include "HomeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AnalyticsManager.h"
#include "ads/MeditationAdsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "home/RoomCatalogue.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/RoomCompletePopupBuilder.h"
#include "sdk/AppEventsSdk.h"
#include "sdk/ServiceSettings.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"

namespace lumo::test {

namespace {

// A popup that only counts its showings and closes again at once.
class RecordingPopup : public lumo::Popup {
 public:
  // Shared with the fixture, which keeps its own pointer under the popup's id, so the count can be
  // read without reaching for the popup itself.
  std::shared_ptr<int> count = std::make_shared<int>(0);
  void OnShowing(const engine::Boxed&) override {
    ++*count;
    Hide(true);
  }
};

}  // namespace

HomeFixture::HomeFixture(int width, int height, bool render, const std::string& contentRoot)
    : width_(width), height_(height) {
  // Comes first because the canvas is fitted to the screen further down. Render uses the same
  // width and height for its draw list.
  engine::Screen::SetSize(width, height);
  if (render) {
    std::string error;
    renderer_ = engine::OffscreenRenderer::Create(width, height, &error);
    EXPECT_TRUE(renderer_) << error;
    // EXPECT_TRUE records a failure but does not stop the constructor, so a renderer that could
    // not be created must be checked for here. The measurer goes in before any text is built.
    if (renderer_) renderer_->InstallFontMeasurer();
  }
  engine::Scene& scene = h_.scene();
  scene.CreateGameObject("SaveManager")->AddComponent<lumo::SaveManager>();
  std::vector<lumo::SoundManager::SoundInfo> sounds(2);
  sounds[0].id = RoomCompletePopup::kCheerSound;
  // 24000 silent samples against 800 for the other clip at the same rate, so the cheer lasts
  // thirty times as long and is still playing when a test asks a little later.
  sounds[0].audioClip = engine::AudioClip::Create("cheer", 8000, 1, std::vector<float>(8000 * 3, 0.0f));
  sounds[1].id = "tile-placed";
  sounds[1].audioClip = engine::AudioClip::Create("placed", 8000, 1, std::vector<float>(800, 0.0f));
  scene.CreateGameObject("SoundManager")->AddComponent<lumo::SoundManager>(sounds);
  auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color(0.07f, 0.08f, 0.11f, 1.0f);
  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  auto* events = scene.CreateGameObject("AppEvents")->AddComponent<sdk::AppEventsSdk>();
  events->Configure(sdk::ServiceSettings(nlohmann::json::object()));
  scene.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>()->appEvents = events;

  engine::GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  canvas->FitToScreen();

  const RoomCatalogue rooms = RoomCatalogue::Load(contentRoot);
  screen_ = lumo::pathgrid::HomeScreenBuilder::Create(
      scene, canvasObject->transform(), rooms, lumo::pathgrid::MenuStyle::Load(PATHGRID_SOURCE_DIR), contentRoot);
  const lumo::PopupManager::PopupInfo roomComplete =
      lumo::pathgrid::RoomCompletePopupBuilder::Build(scene, canvasObject->transform(), screen_);
  // The builder hands back the popup by its base type. The cast gives null if it is of another
  // kind, and the check after it reports that.
  popup_ = dynamic_cast<RoomCompletePopup*>(roomComplete.popup.get());
  EXPECT_TRUE(popup_);

  engine::GameObject* popupsObject = scene.CreateGameObject("PopupManager");
  // Kept inactive until popupInfos is filled, so that the manager is switched on with its whole
  // list in place: the real room-complete popup and three recording ones.
  popupsObject->SetActive(false);
  auto* popups = popupsObject->AddComponent<lumo::PopupManager>();
  popups->popupInfos.push_back(roomComplete);
  for (const char* id : {"no_internet", "not_enough_stars_currency", "ads_not_ready"}) {
    auto* p =
        scene.CreateGameObject<engine::RectTransform>(id, canvasObject->transform())->AddComponent<RecordingPopup>();
    shown_[id] = p->count;
    popups->popupInfos.push_back({id, p});
  }
  popupsObject->SetActive(true);

  engine::GameObject* gameObject = scene.CreateGameObject("GameManager");
  // Built after the save, sound, analytics and popup managers and the screen, so all of these
  // exist by the time the game manager is switched on.
  gameObject->SetActive(false);
  game_ = gameObject->AddComponent<lumo::pathgrid::GameManager>();
  gameObject->SetActive(true);
  scene.CreateGameObject("MeditationAdsManager")->AddComponent<MeditationAdsManager>();
  screen_->Initialize();
  // The screen starts hidden, so a test can change the stars or the room progress first and then
  // call Show to see them.
  screen_->SetVisibility(false);
  h_.StepFrames(2);
}

void HomeFixture::Show() {
  screen_->Show(false, true);
  // The room is set up only after a delay; the extra 0.05 seconds carries the clock safely past
  // it, so that the room and its rows can be read on return.
  h_.StepSeconds(HomeScreen::kRoomSetupDelay + 0.05f);
}

void HomeFixture::Hide() {
  screen_->Hide(false, true);
  h_.Step();
}

std::vector<TaskItem*> HomeFixture::Rows() const {
  std::vector<TaskItem*> rows;
  engine::Transform* container = screen_->taskContainer->transform();
  for (int i = 0; i < container->childCount(); ++i) {
    engine::GameObject* row = container->GetChild(i)->gameObject();
    // Inactive children and those without a TaskItem are passed over, so an index into the result
    // is not always the child's index in the container.
    if (row->activeInHierarchy())
      if (auto* item = row->GetComponent<TaskItem>()) rows.push_back(item);
  }
  return rows;
}

std::vector<std::string> HomeFixture::RowTexts() const {
  std::vector<std::string> texts;
  for (TaskItem* row : Rows()) texts.push_back(row->taskDescription->text + " / " + row->starsCost->text);
  return texts;
}

void HomeFixture::Buy(int row) {
  // The rows are collected anew for each purchase, since buying changes what is offered. A
  // negative row turns into a huge number in the cast and fails the same check as one past the
  // end. That check leaves only this method; the calling test runs on.
  const std::vector<TaskItem*> rows = Rows();
  ASSERT_LT(static_cast<size_t>(row), rows.size());
  EXPECT_TRUE(engine::testing::Tap(h_, rows[static_cast<size_t>(row)]->addFurnitureButton->gameObject()))
      << "the buy button is under the finger";
}

int HomeFixture::Shown(const std::string& popupId) const {
  auto it = shown_.find(popupId);
  // -1 tells an id that has no recording popup, such as a misspelt one, from a popup that was
  // never shown, which gives 0.
  return it == shown_.end() ? -1 : *it->second;
}

int HomeFixture::RoomCompleteEvents() const {
  // The events are counted from the journal on disk, one for each line that names the achievement.
  // If the file can't be opened the loop never runs and the count is 0.
  std::ifstream in(h_.dataDir() + "/" + sdk::AppEventsSdk::kJournalFile);
  int count = 0;
  for (std::string line; std::getline(in, line);)
    count += line.find(sdk::AppEventsSdk::kUnlockedAchievement) != std::string::npos;
  return count;
}

bool HomeFixture::CheerPlaying() const { return Playing(RoomCompletePopup::kCheerSound); }

bool HomeFixture::Playing(const std::string& id) const {
  auto* sounds = lumo::SoundManager::Instance();
  // Being in the list is not enough: the source must still exist and be playing, so a sound that
  // has ended does not count.
  for (const auto& playing : sounds->playingAudioSources)
    if (playing.soundInfo.id == id && playing.audioSource && playing.audioSource->isPlaying()) return true;
  return false;
}

int HomeFixture::ActivePieces(const Room& room) {
  int count = 0;
  for (const FurnitureGroup& g : room.furnitureGroups)
    for (const auto& piece : g.furnitures) count += piece && piece->activeSelf();
  return count;
}

const engine::OffscreenRenderer& HomeFixture::Render() {
  // Steps one frame first so that changes made since the last one reach the picture, which also
  // means each call moves the game on. The fixture must have been built with `render` true. The
  // result is the fixture's single renderer, so the next call draws over it.
  h_.Step();
  renderer_->Draw(engine::SceneRenderList::Build(h_.scene(), width_, height_));
  return *renderer_;
}

void HomeFixture::SavePng(const std::string& name) const {
  // Beside the screenshots of scripted play.
  const std::string folder = std::string(PATHGRID_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(folder);
  std::string error;
  // Writes the frame last drawn and draws nothing itself, so Render has to come before it.
  EXPECT_TRUE(renderer_->SavePng(folder + "/" + name, &error)) << error;
}

}  // namespace lumo::test
