// Switches between screens by id with transitions, keeps the back stack, handles the back key.
#include "ui/ScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/OverlayUi.h"
#include "ui/IChallengeState.h"
#include "ui/PopupManager.h"

namespace lumo {

namespace {
// Moves between screens by id and records the way back in a stack of ids. The public calls end in
// the three-argument Show, which hides the current screen, pushes its id on a forward move,
// announces the switch, then shows the next screen and makes it current. Listeners of the switch
// event therefore run while the old screen is still current. Leaving the board during a challenge
// can be stopped first by a quit popup.
constexpr const char* kGameScreenId = "game";
constexpr const char* kHomeDecorationScreenId = "home";
constexpr const char* kBundlesScreenId = "bundles";
constexpr const char* kQuitChallengePopupId = "quit_challenge";
}  // namespace

std::string ScreenManager::CurrentScreenId() const { return currentScreen ? currentScreen->id : std::string(); }

void ScreenManager::Start() {
  backStack.clear();
  for (const engine::Ref<Screen>& screen : screens) {
    if (!screen) continue;
    engine::GameObject* host = screen->gameObject();
    // Hide sets alpha and input flags on the canvas group, so the group has to be there before the
    // call below.
    if (!host->GetComponent<engine::CanvasGroup>()) host->AddComponent<engine::CanvasGroup>();
    screen->Initialize();
    host->SetActive(true);
    screen->Hide(false, true);
  }
  // With no current screen yet, this first show pushes nothing and raises no switch event, only
  // the showing event.
  Show(homeScreenId, false, true);
}

void ScreenManager::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
  if (sdk::overlay::BackKeyHeld()) return;  // an advert or the consent notice has it
  PopupManager* popups = PopupManager::Instance();
  // A popup that closes uses up the key press, so one press never both closes a popup and leaves
  // the screen.
  if (popups && popups->CloseActivePopup()) return;
  if (CurrentScreenId() == homeScreenId)
    engine::Application::Quit();
  else
    Back();
}

// The game manager is found once and remembered; until one exists there is no challenge.
bool ScreenManager::LeavingRunningChallenge() {
  if (CurrentScreenId() != kGameScreenId) return false;
  if (!challengeSource)
    challengeSource = engine::Ref<IChallengeState>(scene()->FindObjectOfType<IChallengeState>(true));
  IChallengeState* state = challengeSource.get();
  if (!state || !state->InChallenge()) return false;
  // The popup takes over the decision; the true result makes the caller drop its navigation.
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(kQuitChallengePopupId);
  return true;
}

void ScreenManager::Show(const std::string& screenId) {
  if (CurrentScreenId() == screenId) return;
  if (screenId == kHomeDecorationScreenId && LeavingRunningChallenge()) return;
  Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
  engine::Log::Info("[ScreenController] Showing screen " + screenId);
  Screen* next = GetScreenById(screenId);
  if (!next) {
    engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
    return;
  }
  if (Screen* current = currentScreen.get()) {
    current->Hide(back, immediate);
    const std::string fromId = current->id;
    // Going main, bundles, game leaves main and bundles on the stack. Back moves push nothing, so
    // returning to bundles leaves just main.
    if (!back) backStack.push_back(fromId);
    OnSwitchingScreens.Invoke(fromId, screenId);
  }
  next->Show(back, immediate);
  currentScreen = engine::Ref<Screen>(next);
  OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
  if (LeavingRunningChallenge()) return;
  if (backStack.empty()) {
    engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
    return;
  }
  // Copied, because the pop destroys the string that back() refers to.
  const std::string id = backStack.back();
  backStack.pop_back();
  // Going back never returns to the board: it returns to the bundle list.
  if (id != kGameScreenId)
    Show(id, true, false);
  else
    BackTo(kBundlesScreenId);
}

// Drops ids until the wanted one is on top, then lets Back pop and show it. With main, bundles,
// settings stacked, a call for bundles drops settings and leaves main. If the id is not stacked,
// the stack ends up empty and Home takes over.
void ScreenManager::BackTo(const std::string& screenId) {
  while (!backStack.empty()) {
    if (backStack.back() == screenId) {
      Back();
      return;
    }
    backStack.pop_back();
  }
  Home();
}

void ScreenManager::Home() {
  if (CurrentScreenId() == homeScreenId) return;
  Show(homeScreenId, true, false);
  // Cleared after the switch: home is the root, so nothing is left to go back to.
  ClearBackStack();
}

void ScreenManager::ShowHomeScene() {
  if (CurrentScreenId() == kHomeDecorationScreenId) return;
  Show(kHomeDecorationScreenId, true, false);
  ClearBackStack();
}

void ScreenManager::ClearBackStack() { backStack.clear(); }

Screen* ScreenManager::GetScreenById(const std::string& id) const {
  for (const engine::Ref<Screen>& screen : screens)
    if (screen && screen->id == id) return screen.get();
  engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
  return nullptr;
}

}  // namespace lumo
