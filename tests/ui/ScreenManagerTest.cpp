// Screen navigation through engine frames: start-up, the back stack, the back key, challenges,
// transitions, the back button and the safe-area fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/IChallengeState.h"
#include "ui/PopupManager.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"

namespace lumo::test {
namespace {

// Drives a ScreenManager frame by frame and reads the outcome from its current id, its back stack,
// the popup states and the screens' canvas groups. The fixture's field initializers build the
// scene in declaration order: screens first, then popups, then the two managers that refer to
// them. The manager picks its first screen on the first frame, so tests step once before they
// navigate. A navigation call changes the id and the stack at once, while fades, swipes and popups
// need further frames. Screens and manager write into one journal, which makes their relative
// order checkable.
constexpr float kFrame = 0.0625f;  // exact in binary: four frames end a 0.25 s transition

// Writes what happens to it into a shared journal.
class JournalScreen : public Screen {
 public:
  // Has to be set before the screen is first shown, because OnShowing writes through it unchecked;
  // MakeScreen does so.
  std::vector<std::string>* journal = nullptr;
  void OnShowing() override { journal->push_back("show " + id); }
};

// Stands in for the game manager's challenge flag.
class FakeGameManager : public engine::Behaviour, public IChallengeState {
 public:
  bool isChallenge = false;
  bool InChallenge() const override { return isChallenge; }
};

class ScreenManagerTest : public UiFixture {
 protected:
  // The journal and the list of screens are declared ahead of the screens, because the
  // initializers below call MakeScreen, which uses both. Moved further down, they would be used
  // before they are constructed.
  std::vector<std::string> journal;
  std::vector<JournalScreen*> all;
  JournalScreen* main = MakeScreen("main", Screen::TransitionInfo::Type::Swipe);
  JournalScreen* bundles = MakeScreen("bundles", Screen::TransitionInfo::Type::Fade);
  JournalScreen* packLevels = MakeScreen("pack_levels");
  JournalScreen* game = MakeScreen("game");
  // A screen apart from "main": the manager starts on "main" and Home() returns there, while
  // ShowHomeScene() goes to "home".
  JournalScreen* home = MakeScreen("home");
  // Both popups must precede the popup manager, whose initializer reads these pointers.
  Popup* quitChallenge = MakePopup("QuitChallenge", true);
  Popup* sticky = MakePopup("Sticky", false);
  PopupManager* popups = MakePopupManager();
  // Stays after all screens, since MakeManager copies the list as it stands at that moment.
  ScreenManager* manager = MakeManager();

  // Without a transition type the screen switches plainly. With one, showing and hiding both use
  // it for 0.25 s, which is four frames.
  JournalScreen* MakeScreen(const std::string& id, std::optional<Screen::TransitionInfo::Type> animated = {}) {
    engine::GameObject* host = UI("Screen_" + id);
    RT(host)->SetSizeDelta({1080.0f, 1920.0f});
    auto* s = host->AddComponent<JournalScreen>();
    s->id = id;
    s->journal = &journal;
    for (Screen::TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
      t->animate = animated.has_value();
      t->animationType = animated.value_or(Screen::TransitionInfo::Type::Fade);
      t->animationDuration = 0.25f;
    }
    all.push_back(s);
    return s;
  }
  Popup* MakePopup(const std::string& name, bool backCloses) {
    auto* p = UI(name)->AddComponent<Popup>();
    p->animDuration = 0.25f;
    p->canAndroidBackClosePopup = backCloses;
    return p;
  }
  PopupManager* MakePopupManager() {
    engine::GameObject* host = scene().CreateGameObject("Popups");
    // The host is inactive while the component is added, so the popup manager first becomes active
    // with its popup list filled.
    host->SetActive(false);
    auto* m = host->AddComponent<PopupManager>();
    m->popupInfos = {{"quit_challenge", quitChallenge}, {"sticky", sticky}};
    host->SetActive(true);
    return m;
  }
  ScreenManager* MakeManager() {
    auto* m = scene().CreateGameObject("Screens")->AddComponent<ScreenManager>();
    for (JournalScreen* s : all) m->screens.emplace_back(s);
    // Goes into the same journal as the screens' own entries, so a test can tell which came first.
    m->OnSwitchingScreens.AddListener(
        [this](const std::string& from, const std::string& to) { journal.push_back("switch " + from + ">" + to); });
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
  // Press and release take a frame each, so a second call counts as a new press. The two frames
  // last 0.125 s, half a popup animation, so a popup opened or closed by the key is still moving
  // when this returns.
  void PressBack() {
    engine::Input::QueueKey(engine::Key::Back, true);
    Step(kFrame);
    engine::Input::QueueKey(engine::Key::Back, false);
    Step(kFrame);
  }
  // True only once a fade has fully ended. The position is not looked at, so swipe tests check the
  // anchored x as well.
  static bool Visible(Screen* s) {
    auto* cg = s->GetComponent<engine::CanvasGroup>();
    return cg->alpha == 1.0f && cg->interactable && cg->blocksRaycasts;
  }
  // Shows the screens one after another without a frame between them, then gives the transitions
  // the four frames they need. Each screen left on the way ends up on the back stack.
  void GoTo(std::initializer_list<const char*> ids) {
    for (const char* id : ids) manager->Show(id);
    Frames(4);
  }
};

TEST_F(ScreenManagerTest, StartUpShowsOnlyTheHomeScreenWithoutASwitchNotification) {
  Step(kFrame);
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_TRUE(Visible(main)) << "an immediate swipe hide followed by the first show leaves it visible";
  for (JournalScreen* s : {bundles, packLevels, game, home}) {
    EXPECT_FALSE(Visible(s)) << s->id;
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "hidden screens stay active";
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"show main"}));
  EXPECT_TRUE(manager->backStack.empty());
  // Gives a hide left over from start-up the time to end, in case it would still make the screen
  // vanish.
  Frames(4);
  EXPECT_TRUE(Visible(main));
}

TEST_F(ScreenManagerTest, EachSwitchNotifiesOnceBeforeTheNewScreenShows) {
  Step(kFrame);
  // Drops the start-up entry, so that only the switch under test is compared.
  journal.clear();
  manager->OnShowingScreen.AddListener([this](const std::string& id) { journal.push_back("shown " + id); });
  bundles->showTransition.onTransition.AddListener([this] { journal.push_back("transition"); });
  manager->Show("bundles");
  // Repeats the current id; the single set of journal entries and the single log line below show
  // that it is ignored.
  manager->Show("bundles");
  EXPECT_EQ(journal, (std::vector<std::string>{"switch main>bundles", "transition", "show bundles", "shown bundles"}));
  EXPECT_EQ(manager->backStack, (std::vector<std::string>{"main"}));
  EXPECT_EQ(harness.CountLogs("[ScreenController] Showing screen bundles"), 1) << "showing the current id does nothing";
}

TEST_F(ScreenManagerTest, BackFromAScreenReachedFromTheBoardReturnsToBundles) {
  Step(kFrame);
  GoTo({"bundles", "pack_levels", "game", "home"});
  // The stack holds the screens that were left, oldest first, and not the current one.
  EXPECT_EQ(manager->backStack, (std::vector<std::string>{"main", "bundles", "pack_levels", "game"}));
  manager->Back();
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");
  // Going back from above "game" does not stop there: "game", "pack_levels" and "bundles" all
  // leave the stack, and the last of them becomes current.
  EXPECT_EQ(manager->backStack, (std::vector<std::string>{"main"}));
  Frames(4);
  EXPECT_TRUE(Visible(bundles));
  EXPECT_FALSE(Visible(home));
}

TEST_F(ScreenManagerTest, BackFromTheBoardWithoutBundlesOnTheStackGoesHome) {
  Step(kFrame);
  // The stack is now main, pack_levels, game. With no "bundles" to stop at, going back uses it up
  // and ends on "main".
  GoTo({"pack_levels", "game", "home"});
  manager->Back();
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_TRUE(manager->backStack.empty());
}

TEST_F(ScreenManagerTest, BackToAnIdNotOnTheStackEmptiesItAndGoesHome) {
  Step(kFrame);
  GoTo({"bundles", "pack_levels"});
  // "home" exists as a screen but was never visited, so the search runs through the whole stack
  // and falls back to "main".
  manager->BackTo("home");
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_TRUE(manager->backStack.empty());
}

TEST_F(ScreenManagerTest, FailuresLogAndChangeNothing) {
  Step(kFrame);
  GoTo({"bundles"});
  manager->Show("nowhere");
  EXPECT_TRUE(HasLog("[ScreenTransitionController] No Screen exists with the id nowhere"));
  EXPECT_TRUE(HasLog("[ScreenController] Could not find screen with the given screenId: nowhere"));
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");
  EXPECT_EQ(manager->backStack, (std::vector<std::string>{"main"}));

  // Leaves the current screen alone, so the Back that follows has nowhere to go and only logs.
  manager->ClearBackStack();
  manager->Back();
  EXPECT_TRUE(HasLog("[ScreenController] There is no screen on the back stack to go back to."));
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");
}

TEST_F(ScreenManagerTest, HomeAndHomeSceneClearTheStack) {
  Step(kFrame);
  GoTo({"bundles", "pack_levels"});
  manager->ShowHomeScene();
  EXPECT_EQ(manager->CurrentScreenId(), "home");
  EXPECT_TRUE(manager->backStack.empty());
  // Leaves "home", which puts an entry on the stack again; otherwise Home() would have nothing to
  // clear.
  GoTo({"bundles"});
  manager->Home();
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_TRUE(manager->backStack.empty());
}

TEST_F(ScreenManagerTest, LeavingTheBoardDuringAChallengeAsksFirst) {
  // Created before the first frame, so it is in the scene when the manager starts.
  auto* gm = scene().CreateGameObject("GameManager")->AddComponent<FakeGameManager>();
  Step(kFrame);
  GoTo({"bundles", "game"});
  const std::vector<std::string> stack = manager->backStack;

  gm->isChallenge = true;
  manager->Show("home");
  EXPECT_EQ(quitChallenge->state, Popup::State::Showing);
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  quitChallenge->Hide(true);
  // Lets the popup finish hiding, so that the next Showing state can only come from the back key.
  Frames(4);

  PressBack();
  EXPECT_EQ(quitChallenge->state, Popup::State::Showing) << "the back key with no popup open asks too";
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  EXPECT_EQ(manager->backStack, stack);
  quitChallenge->Hide(true);
  Frames(4);

  // The same call as before now goes through, which shows that the flag alone held it back.
  gm->isChallenge = false;
  manager->Show("home");
  EXPECT_EQ(manager->CurrentScreenId(), "home");
  EXPECT_EQ(quitChallenge->state, Popup::State::Hidden);
}

TEST_F(ScreenManagerTest, WithoutAGameManagerThereIsNoChallenge) {
  Step(kFrame);
  GoTo({"bundles", "game"});
  manager->Show("home");
  EXPECT_EQ(manager->CurrentScreenId(), "home");
}

TEST_F(ScreenManagerTest, BackKeyClosesAPopupBeforeAnythingElse) {
  Step(kFrame);
  GoTo({"bundles"});
  popups->Show("quit_challenge");
  Frames(4);
  PressBack();
  // Two of the four frames of the closing animation have passed, so the popup is not yet Hidden.
  EXPECT_EQ(quitChallenge->state, Popup::State::Hidding);
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");

  popups->Show("sticky");
  // Covers the rest of the first popup's closing as well as the opening of this one.
  Frames(4);
  PressBack();
  EXPECT_EQ(sticky->state, Popup::State::Shown) << "it may not be closed by the back key";
  EXPECT_EQ(manager->CurrentScreenId(), "bundles") << "and the screen does not go back either";

  sticky->Hide(true);
  Frames(4);
  PressBack();
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST_F(ScreenManagerTest, BackKeyOnTheHomeScreenQuitsUnlessAPopupIsOpen) {
  Step(kFrame);
  popups->Show("quit_challenge");
  Frames(4);
  PressBack();
  EXPECT_FALSE(engine::Application::isQuitRequested());
  // The popup closed by the first press is still animating out here, and it no longer counts as
  // open.
  PressBack();
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(ScreenManagerTest, SwipeDirections) {
  Step(kFrame);
  const float w = RT(main->gameObject())->rect().width;
  struct Case {
    bool show, back;
    float from, to;
  };
  const std::vector<Case> cases{
      {true, false, w, 0.0f},    // enters from the right
      {true, true, -w, 0.0f},    // enters from the left
      {false, false, 0.0f, -w},  // leaves to the left
      {false, true, 0.0f, w},    // leaves to the right
  };
  // Calls the screen directly, so the manager's current id and stack play no part. The start
  // position is checked before any frame runs, because the transition must place the screen within
  // the call.
  for (const Case& c : cases) {
    if (c.show)
      main->Show(c.back, false);
    else
      main->Hide(c.back, false);
    EXPECT_FLOAT_EQ(RT(main->gameObject())->anchoredPosition().x, c.from) << c.show << c.back;
    Frames(4);
    EXPECT_FLOAT_EQ(RT(main->gameObject())->anchoredPosition().x, c.to) << c.show << c.back;
    EXPECT_EQ(Visible(main), c.show);
  }
}

TEST_F(ScreenManagerTest, AnImmediateHideIsInvisibleInTheSameCall) {
  Step(kFrame);
  GoTo({"bundles"});
  bundles->Hide(false, true);
  EXPECT_FALSE(Visible(bundles));
}

TEST_F(ScreenManagerTest, ShowingAgainDuringAFadeOutEndsVisible) {
  Step(kFrame);
  GoTo({"bundles", "pack_levels"});
  Frames(4);
  manager->Back();
  // Reverses the screen's fade-in into a fade-out. Two frames later, halfway through it, the
  // screen is shown again.
  manager->Show("pack_levels");
  Frames(2);
  manager->Back();
  // Six frames outlast both the two left of the old fade-out and the four of the new fade-in.
  Frames(6);
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");
  EXPECT_TRUE(Visible(bundles)) << "the fade-out's end must not hide the screen shown since";
}

// A screen may leave one way and come back another; the transition still running when the
// next one starts must not fade, hide or move the screen afterwards.
TEST_F(ScreenManagerTest, ANewTransitionTakesOverFromOneOfAnotherKind) {
  using Type = Screen::TransitionInfo::Type;
  struct Case {
    const char* name;
    Type hide;
    bool showAnimated;
    Type show;
    bool leaveFirst;  // leave the screen and come back before the hide has ended
  } cases[] = {
      {"immediate fade-out at start-up, plain show", Type::Fade, false, Type::Fade, false},
      {"immediate swipe-out at start-up, plain show", Type::Swipe, false, Type::Fade, false},
      {"swipe-out cut short by a plain show", Type::Swipe, false, Type::Fade, true},
      {"swipe-out cut short by a fade-in", Type::Swipe, true, Type::Fade, true},
      {"fade-out cut short by a swipe-in", Type::Fade, true, Type::Swipe, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->hideTransition.animationType = c.hide;
    main->showTransition.animate = c.showAnimated;
    main->showTransition.animationType = c.show;
    // Only the first case finds no current screen, so start-up itself runs with that case's
    // transition settings.
    if (manager->CurrentScreenId().empty()) Step(kFrame);
    if (c.leaveFirst) {
      manager->Show("bundles");
      // One of the four hide frames passes, so the hide is a quarter done when Back shows the
      // screen again.
      Step(kFrame);
      manager->Back();
    } else {
      // As at start-up: hidden at once, then shown at once.
      main->Hide(false, true);
      main->Show(false, true);
    }
    // Long enough for the interrupted hide to reach its end too, if it were still running; a
    // surviving swipe-out would leave x away from 0.
    Frames(6);
    EXPECT_TRUE(Visible(main));
    EXPECT_FLOAT_EQ(RT(main->gameObject())->anchoredPosition().x, 0.0f);
    // Empties the back stack and lets everything come to rest, so the next case starts from
    // "main".
    manager->Home();
    Frames(6);
  }
}

TEST_F(ScreenManagerTest, BackButtonFadesWithTheHomeScreenAndGoesBack) {
  engine::GameObject* canvas = UI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* host = UI("BackButton", canvas->transform());
  host->AddComponent<engine::Image>();
  host->AddComponent<engine::Button>();
  auto* back = host->AddComponent<ScreenBackButton>();
  back->fadeDuration = 0.25f;
  Step(kFrame);
  auto* cg = host->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(cg->alpha, 0.0f);

  manager->Show("bundles");
  Frames(4);
  EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
  manager->Show("pack_levels");
  Frames(4);
  EXPECT_FLOAT_EQ(cg->alpha, 1.0f) << "between other screens nothing changes";

  // The current id changes within the click, so the second click can follow without waiting for
  // the transition.
  EXPECT_TRUE(engine::testing::Click(harness, host));
  EXPECT_EQ(manager->CurrentScreenId(), "bundles");
  EXPECT_TRUE(engine::testing::Click(harness, host));
  Frames(4);
  EXPECT_EQ(manager->CurrentScreenId(), "main");
  EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
  EXPECT_TRUE(cg->interactable) << "only the alpha changes";
}

TEST_F(ScreenManagerTest, SafeAreaMovesTheTopAndBottomEdges) {
  // This is the device's display and not the Screen component the tests navigate. It is set before
  // the frame in which the fitting component starts.
  engine::Screen::SetSize(1080, 1920);
  // A notch of 120 px at the top and a 100 px bar at the bottom (origin bottom left).
  engine::Screen::SetSafeArea(engine::Rect{0.0f, 100.0f, 1080.0f, 1700.0f});
  engine::GameObject* canvasHost = UI("Canvas");
  canvasHost->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);
  engine::GameObject* host = UI("Fitted", canvasHost->transform());
  engine::RectTransform* rt = RT(host);
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetOffsetMin({5.0f, 0.0f});
  host->AddComponent<AdjustRectTransformForSafeArea>();
  Step(kFrame);
  // The safe area ends at 100 + 1700 = 1800, which leaves 120 px at the top. Divided by the canvas
  // scale of 2, that gives 60 units at the top and 50 at the bottom.
  EXPECT_FLOAT_EQ(rt->offsetMax().y, -60.0f);
  EXPECT_FLOAT_EQ(rt->offsetMin().y, 50.0f);
  // The horizontal offset set above must survive the fit.
  EXPECT_FLOAT_EQ(rt->offsetMin().x, 5.0f);
  // The display settings are shared state, so they are put back for the tests that run later.
  engine::Screen::ResetForTests();
}

}  // namespace
}  // namespace lumo::test
