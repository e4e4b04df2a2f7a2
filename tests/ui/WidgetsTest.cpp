// Widgets through engine frames and pointer events: list rows, progress bar and ring, the on/off
// switch, effects of UI elements.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/platform/Application.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ClickableListItem.h"
#include "ui/OpenLinkButton.h"
#include "ui/ProgressBar.h"
#include "ui/ProgressRing.h"
#include "ui/ToggleSlider.h"
#include "ui/ToggleSliderHandle.h"
#include "ui/UIAnimation.h"
#include "ui/UIElementBehaviour.h"

namespace lumo::test {
namespace {

// Drives widgets through whole engine frames and simulated mouse input, then reads back the state
// a player would see: positions, sizes, angles, colours, callbacks and log lines. The fixtures
// build on each other: a canvas with pointer and frame helpers, then a ready-wired switch or an
// element for effects. Time moves only through Step, so every duration is a multiple of kFrame,
// 1/16 s: 0.125 s is two frames and 0.25 s is four. That keeps the sums exact, so results can be
// checked at an exact frame.
constexpr float kFrame = 0.0625f;  // exact in binary

// An overlay canvas over the whole screen: canvas units are screen pixels, (0, 0) at its centre.
class WidgetTest : public UiFixture {
 protected:
  // The initialiser runs while the fixture is constructed, so the canvas exists before the members
  // of derived fixtures, which parent their widgets to it.
  engine::GameObject* canvas = MakeCanvas();
  engine::Vector2 centre{540.0f, 960.0f};  // the reference screen's centre

  engine::GameObject* MakeCanvas() {
    engine::GameObject* go = UI("Canvas");
    go->AddComponent<engine::Canvas>();
    return go;
  }
  // Without a parent the widget hangs under the canvas, not at the scene root. A widget left at
  // the canvas centre is therefore hit by pointer events at `centre`.
  engine::GameObject* Widget(const std::string& name, engine::Vector2 size, engine::Transform* parent = nullptr) {
    engine::GameObject* go = UI(name, parent ? parent : canvas->transform());
    RT(go)->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    return go;
  }
  // Down, Move and Up share one pointer id, so a sequence of them forms a single drag.
  void Down(engine::Vector2 at) { engine::testing::PointerDown(harness, engine::testing::kMouse, at); }
  void Move(engine::Vector2 at) { engine::testing::PointerMove(harness, engine::testing::kMouse, at); }
  void Up(engine::Vector2 at) { engine::testing::PointerUp(harness, engine::testing::kMouse, at); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
};

TEST_F(WidgetTest, ListRowReportsItsIndexAndDataWhenClicked) {
  engine::GameObject* row = Widget("Row", {200.0f, 80.0f});
  row->AddComponent<engine::Button>();
  auto* item = row->AddComponent<ClickableListItem>();
  item->Index = 7;
  // Must be a std::string, not a literal: the callback's any_cast needs the exact stored type and
  // throws for a const char*.
  item->Data = std::string("level 8");
  std::vector<std::pair<int, std::string>> clicks;
  item->OnListItemClicked = [&clicks](int index, const std::any& data) {
    clicks.emplace_back(index, std::any_cast<std::string>(data));
  };
  Step(kFrame);
  EXPECT_TRUE(engine::testing::Click(harness, row));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, std::string>>{{7, "level 8"}}));

  // With the callback cleared, a click has to end in a log line naming the object instead of
  // calling an empty function.
  item->OnListItemClicked = nullptr;
  engine::testing::Click(harness, row);
  EXPECT_TRUE(HasLog("[ClickableListItem] OnListItemClicked has not been set on object Row"));
}

TEST_F(WidgetTest, ListRowWithoutAButtonLogs) {
  Widget("Bare", {10.0f, 10.0f})->AddComponent<ClickableListItem>();
  // No click is needed: the missing button is reported within the first frame.
  Step(kFrame);
  EXPECT_TRUE(HasLog("[ClickableListItem] There is no Button component on this GameObject."));
}

TEST_F(WidgetTest, ProgressBarSettlesAtTheEndOfTheFrame) {
  engine::GameObject* track = Widget("Track", {300.0f, 20.0f});
  engine::GameObject* fill = Widget("Fill", {0.0f, 20.0f}, track->transform());
  auto* bar = track->AddComponent<ProgressBar>();
  bar->barFillArea = engine::Ref<engine::RectTransform>(RT(track));
  bar->bar = engine::Ref<engine::RectTransform>(RT(fill));
  bar->minSize = 20.0f;
  bar->SetProgress(0.5f);
  // SetProgress does not resize the fill at once; the new width shows only after the frame has
  // run.
  EXPECT_FLOAT_EQ(RT(fill)->sizeDelta().x, 0.0f);
  Step(kFrame);
  // The fill grows from minSize to the track's width: 20 + 0.5 * (300 - 20) = 160.
  EXPECT_FLOAT_EQ(RT(fill)->sizeDelta().x, 160.0f);

  // Unlike SetProgress, this places the fill at its starting width immediately, here minSize for
  // progress 0. Delay and animation together take 0.375 s, six frames: after two the fill has not
  // moved, after four more it is full.
  bar->SetProgressAnimated(0.0f, 1.0f, 0.25f, 0.125f);
  EXPECT_FLOAT_EQ(RT(fill)->sizeDelta().x, 20.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(RT(fill)->sizeDelta().x, 20.0f) << "still in its start delay";
  Frames(4);
  EXPECT_FLOAT_EQ(RT(fill)->sizeDelta().x, 300.0f);
}

TEST_F(WidgetTest, ProgressRingTurnsItsTwoHalves) {
  auto* ring = Widget("Ring", {100.0f, 100.0f})->AddComponent<ProgressRing>();
  ring->firstHalf = engine::Ref<engine::RectTransform>(RT(Widget("First", {50.0f, 100.0f})));
  ring->secondHalf = engine::Ref<engine::RectTransform>(RT(Widget("Second", {50.0f, 100.0f})));
  Step(kFrame);
  EXPECT_FLOAT_EQ(ring->firstHalf->localEulerZ(), 180.0f) << "starts empty";
  struct Case {
    float progress, first, second;
  };
  // The first half turns from 180 to 0 degrees over progress 0 to 0.5, the second over 0.5 to 1.
  // At 0.75 the first is done and the second is halfway, at 90. Values outside 0 to 1 behave like
  // the nearer end. All cases run on one ring, so progress must also be able to go backwards.
  for (const Case& c : std::vector<Case>{{0.75f, 0.0f, 90.0f},
                                         {0.25f, 90.0f, 180.0f},
                                         {1.0f, 0.0f, 0.0f},
                                         {-1.0f, 180.0f, 180.0f},
                                         {2.0f, 0.0f, 0.0f}}) {
    ring->SetProgress(c.progress);
    EXPECT_FLOAT_EQ(ring->firstHalf->localEulerZ(), c.first) << c.progress;
    EXPECT_FLOAT_EQ(ring->secondHalf->localEulerZ(), c.second) << c.progress;
  }
}

TEST_F(WidgetTest, ProgressSetBeforeTheFirstFrameIsKept) {
  auto* ring = Widget("Ring", {100.0f, 100.0f})->AddComponent<ProgressRing>();
  ring->firstHalf = engine::Ref<engine::RectTransform>(RT(Widget("First", {50.0f, 100.0f})));
  ring->secondHalf = engine::Ref<engine::RectTransform>(RT(Widget("Second", {50.0f, 100.0f})));
  // A ring nobody has set shows empty after its first frame, so this checks that starting up does
  // not overwrite an earlier value: the second half must be at 90, not 180.
  ring->SetProgress(0.75f);
  Step(kFrame);
  EXPECT_FLOAT_EQ(ring->secondHalf->localEulerZ(), 90.0f);
}

TEST_F(WidgetTest, LinkButtonOpensItsLink) {
  std::vector<std::string> opened;
  engine::Application::SetLinkLauncher([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  engine::GameObject* host = Widget("Link", {200.0f, 80.0f});
  host->AddComponent<engine::Button>();
  host->AddComponent<OpenLinkButton>()->url = "https://example.org/privacy";
  Step(kFrame);
  EXPECT_TRUE(engine::testing::Click(harness, host));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  // The launcher is static and its lambda refers to the local `opened`, so it must be replaced
  // before the test returns. The checks above are EXPECT, not ASSERT, so a failed one still
  // reaches this line.
  engine::Application::SetLinkLauncher({});
}

// A switch 200 wide at the screen centre, its 40-wide handle on a child; on by default.
class ToggleTest : public WidgetTest {
 protected:
  // Declaration order matters: MakeToggle uses `area` and `handleObject`, so both have to be
  // initialised before `toggle`.
  engine::GameObject* area = Widget("Switch", {200.0f, 60.0f});
  engine::GameObject* handleObject = Widget("Handle", {40.0f, 60.0f}, area->transform());
  ToggleSlider* toggle = MakeToggle();
  std::vector<bool> changes;

  ToggleSlider* MakeToggle() {
    auto* t = area->AddComponent<ToggleSlider>();
    t->handle = engine::Ref<engine::RectTransform>(RT(handleObject));
    t->handleSlideArea = engine::Ref<engine::RectTransform>(RT(area));
    t->handleAnimSpeed = 0.25f;
    t->handleFollowsMouse = true;
    t->handleColorGraphic = engine::Ref<engine::Graphic>(handleObject->GetComponent<engine::Image>());
    t->handleOnColor = engine::Color::green();
    t->handleOffColor = engine::Color::red();
    t->onText = engine::Ref<engine::Text>(UI("On", area->transform())->AddComponent<engine::Text>());
    t->offText = engine::Ref<engine::Text>(UI("Off", area->transform())->AddComponent<engine::Text>());
    return t;
  }
  // The callback is attached after the first frame, so `changes` holds only what the test itself
  // causes, not anything reported while the switch takes its default state.
  void SetUp() override {
    Step(kFrame);
    toggle->OnValueChanged = [this](bool on) { changes.push_back(on); };
  }
  float HandleX() const { return RT(handleObject)->anchoredPosition().x; }
  // Turns an offset from the switch's middle into a screen position; the on end is At(100), the
  // off end At(-100).
  engine::Vector2 At(float x) const { return {centre.x + x, centre.y}; }
};

TEST_F(ToggleTest, StartsAtItsDefaultWithColourAndLabels) {
  EXPECT_TRUE(toggle->IsOn);
  EXPECT_FLOAT_EQ(HandleX(), 100.0f);
  EXPECT_EQ(toggle->handleColorGraphic->color, engine::Color::green());
  EXPECT_FLOAT_EQ(toggle->onText->color.a, 1.0f);
  EXPECT_FLOAT_EQ(toggle->offText->color.a, 0.0f);
}

TEST_F(ToggleTest, DraggingTheHandleFarLeftAndReleasingSlidesItOff) {
  handleObject->AddComponent<ToggleSliderHandle>();
  Down(At(100.0f));
  // 300 left of the middle is far beyond the slide area, yet the handle must come to rest at -100,
  // half the switch's width.
  Move(At(-300.0f));
  Up(At(-300.0f));
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_FALSE(toggle->IsOn);
  EXPECT_TRUE(toggle->isHandleAnimating);
  EXPECT_GT(HandleX(), -100.0f) << "the handle slides, it does not jump";
  // Five frames are 0.3125 s, enough for the slide to finish.
  Frames(5);
  EXPECT_FALSE(toggle->isHandleAnimating);
  EXPECT_FLOAT_EQ(HandleX(), -100.0f);
  EXPECT_EQ(toggle->handleColorGraphic->color, engine::Color::red());
  EXPECT_FLOAT_EQ(toggle->onText->color.a, 0.0f);
  EXPECT_FLOAT_EQ(toggle->offText->color.a, 1.0f);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ToggleTest, ReleasingOnTheRightHalfWhileOnChangesNothing) {
  // The resting handle covers 80 to 120, so this press lands on the switch beside it, and the drag
  // still moves the handle.
  Down(At(60.0f));
  Move(At(20.0f));
  EXPECT_FLOAT_EQ(HandleX(), 20.0f) << "the handle follows the pointer";
  EXPECT_TRUE(toggle->isHandleMoving);
  Up(At(20.0f));
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(toggle->IsOn);
  EXPECT_FALSE(toggle->isHandleMoving);
}

TEST_F(ToggleTest, DraggingAcrossTheMiddleTurnsItOffOnRelease) {
  Down(At(60.0f));
  Move(At(-40.0f));
  EXPECT_TRUE(changes.empty()) << "nothing is decided before the release";
  // At -40 the handle is 60 of 200 units from the off end, so its colour lies between red and
  // green and has some of both.
  const engine::Color mid = toggle->handleColorGraphic->color;
  EXPECT_GT(mid.r, 0.0f);
  EXPECT_GT(mid.g, 0.0f) << "the colour follows the handle while it moves";
  Up(At(-40.0f));
  EXPECT_EQ(changes, std::vector<bool>{false});
  // Called with no frame since the release, so the switch turns back on while the slide to off is
  // still due; the handle must end at 100 all the same.
  toggle->Toggle();
  Frames(5);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(HandleX(), 100.0f);
}

// Shake, pulse and twist as the element's routines.
class EffectsTest : public WidgetTest {
 protected:
  engine::GameObject* host = Widget("Badge", {50.0f, 50.0f});
  UIElementBehaviour* element = host->AddComponent<UIElementBehaviour>();
};

TEST_F(EffectsTest, CanvasGroupIsAddedOnceOnFirstUse) {
  EXPECT_EQ(host->GetComponent<engine::CanvasGroup>(), nullptr);
  engine::CanvasGroup* cg = element->CG();
  ASSERT_NE(cg, nullptr);
  EXPECT_EQ(element->CG(), cg);
  EXPECT_EQ(host->GetComponents<engine::CanvasGroup>().size(), 1u);
  EXPECT_EQ(element->RectT(), RT(host));
  // A plain object has no rect transform, and RectT must then give null.
  auto* plain = scene().CreateGameObject("Plain")->AddComponent<UIElementBehaviour>();
  EXPECT_EQ(plain->RectT(), nullptr);
}

TEST_F(EffectsTest, ShakeAlternatesAndReturnsWithOneAnimation) {
  std::vector<float> xs;
  // Each leg takes 0.125 s, two frames, and xs[i] is read after i + 1 frames. The three swings
  // therefore peak at xs[1], xs[3] and xs[5], and the way back to 0 is over well before the tenth
  // frame.
  element->Shake(0.0f, 3, 10.0f, 0.125f);
  for (int i = 0; i < 10; ++i) {
    Step(kFrame);
    xs.push_back(RT(host)->anchoredPosition().x);
    EXPECT_LE(host->GetComponents<UIAnimation>().size(), 1u) << "requests reuse the running animation";
  }
  EXPECT_FLOAT_EQ(xs[1], -10.0f);
  EXPECT_FLOAT_EQ(xs[3], 10.0f);
  EXPECT_FLOAT_EQ(xs[5], -10.0f);
  EXPECT_FLOAT_EQ(xs.back(), 0.0f);
  EXPECT_FALSE(element->shakeRoutine);
}

TEST_F(EffectsTest, TwistWithNoSwingsGoesOutAndBackFromTheOtherSide) {
  element->Twist(0, 15.0f, 0.125f);
  // Two frames complete the way out to -15; the next leg jumps to +15 and eases to 0.
  Frames(2);
  EXPECT_FLOAT_EQ(host->transform()->localEulerZ(), -15.0f);
  Step(kFrame);
  EXPECT_GT(host->transform()->localEulerZ(), 0.0f) << "the way back starts at +force";
  Frames(2);
  EXPECT_FLOAT_EQ(host->transform()->localEulerZ(), 0.0f);
}

TEST_F(EffectsTest, PulseEndsAtTheOriginalScaleAndRestartReplacesIt) {
  element->Pulse({1.0f, 1.0f}, 2, 1.5f, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(host->transform()->localScale().x, 1.5f);
  // Starts while the first pulse is still running. The new base scale is 2 and the factor 1, so an
  // old pulse left running would show by pulling the scale back towards 1.
  element->Pulse({2.0f, 2.0f}, 1, 1.0f, 0.25f);
  Frames(8);
  EXPECT_FLOAT_EQ(host->transform()->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(host->transform()->localScale().y, 2.0f);
  EXPECT_FALSE(element->pulseRoutine);
}

}  // namespace
}  // namespace lumo::test
