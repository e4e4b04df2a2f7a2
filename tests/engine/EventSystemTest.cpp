// Pointer routing: what the topmost raycast target is (drawing order, canvas order, canvas
// groups), who gets down/drag/up/click, scroll views taking drags from their rows, several
// pointers at once, and objects destroyed in the middle of a gesture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace lumo::test {
using namespace engine;
namespace {

using Phase = Input::PointerPhase;

// Writes every pointer event it gets as "name:kind:pointer".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const char* kind, const PointerEventData& e) {
    log_->push_back(name_ + ":" + kind + ":" + std::to_string(e.pointerId));
  }
  std::vector<std::string>* log_;
  std::string name_;
};

class EventSystemTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();  // 1080 x 1920 screen: canvas units are pixels
    canvas = OverlayCanvas();
  }
  // An image of `size` centred at a screen point.
  Image* Box(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = Rect(name, parent, size);
    rt->SetAnchors({0, 0}, {0, 0});
    if (auto* p = dynamic_cast<RectTransform*>(parent)) centre = centre - Vector2(p->GetWorldCorners()[0]);
    rt->SetAnchoredPosition(centre);
    return rt->gameObject()->AddComponent<Image>();
  }
  Recorder* Record(Image* image, const std::string& name) {
    return image->gameObject()->AddComponent<Recorder>(&log, name);
  }
  Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre, Vector2 size = {200, 100}) {
    Button* b = Box(name, parent, centre, size)->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([this, name] { log.push_back(name + ":clicked"); });
    return b;
  }
  void Tap(int id, Vector2 at) {
    Pointer(id, Phase::Down, at);
    Pointer(id, Phase::Up, at);
  }

  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, ButtonUnderGroupThatLetsRaycastsThroughGetsNothing) {
  MakeButton("under", canvas->transform(), {540, 960});
  RectTransform* panel = Rect("panel", canvas->transform(), {1080, 1920});
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({0, 0});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  MakeButton("over", panel, {540, 960});

  group->blocksRaycasts = false;
  Tap(-1, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"under:clicked"}));  // the pointer goes through to what is below

  log.clear();
  group->blocksRaycasts = true;
  group->interactable = false;
  Tap(-1, {540, 960});
  EXPECT_TRUE(log.empty());  // hit, but a button in a group that is not interactable does nothing
}

TEST_F(EventSystemTest, PopupBlockerAboveTheBoardTakesThePointer) {
  // The popup canvas is made first but sorts above the board's.
  GameObject* popupGo = scene().CreateGameObject<RectTransform>("popups");
  auto* popupCanvas = popupGo->AddComponent<Canvas>();
  popupCanvas->sortingOrder = 10;
  popupCanvas->FitToScreen();
  Record(Box("board", canvas->transform(), {540, 960}, {800, 800}), "board");
  Image* blocker = Box("blocker", popupGo->transform(), {540, 960}, {1080, 1920});
  blocker->color = Color(0, 0, 0, 0.5f);

  Pointer(0, Phase::Down, {500, 900});
  Pointer(0, Phase::Move, {600, 900});
  Pointer(0, Phase::Up, {600, 900});
  EXPECT_TRUE(log.empty());

  blocker->gameObject()->SetActive(false);
  Tap(0, {500, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"board:down:0", "board:up:0", "board:click:0"}));
}

TEST_F(EventSystemTest, LaterSiblingDrawsOnTopAndTakesTheHit) {
  Record(Box("first", canvas->transform(), {540, 960}, {300, 300}), "first");
  Record(Box("second", canvas->transform(), {540, 960}, {300, 300}), "second");
  Pointer(-1, Phase::Down, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"second:down:-1"}));
  Pointer(-1, Phase::Up, {540, 960});
  log.clear();
  scene().Find("second")->GetComponent<Image>()->raycastTarget = false;
  Pointer(-1, Phase::Down, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"first:down:-1"}));
}

TEST_F(EventSystemTest, DownOnButtonAndUpOutsideSendsNoClick) {
  Button* button = MakeButton("ok", canvas->transform(), {540, 960});
  Record(button->GetComponent<Image>(), "ok");
  Pointer(-1, Phase::Down, {540, 960});
  EXPECT_TRUE(button->isPressed());
  Pointer(-1, Phase::Move, {540, 1500});
  EXPECT_FALSE(button->isPressed());  // the pointer left: the pressed tint goes
  Pointer(-1, Phase::Up, {540, 1500});
  EXPECT_EQ(log, (std::vector<std::string>{"ok:down:-1", "ok:begin:-1", "ok:drag:-1", "ok:up:-1", "ok:end:-1"}));

  log.clear();
  Pointer(-1, Phase::Down, {540, 960});
  Pointer(-1, Phase::Move, {1000, 960});
  Pointer(-1, Phase::Move, {545, 960});  // back on the button before the release
  Pointer(-1, Phase::Up, {545, 960});
  EXPECT_EQ(log.back(), "ok:end:-1");
  EXPECT_NE(std::find(log.begin(), log.end(), "ok:clicked"), log.end());
}

TEST_F(EventSystemTest, PressedTintFollowsThePointer) {
  Button* button = MakeButton("ok", canvas->transform(), {540, 960});
  Image* image = button->GetComponent<Image>();
  Pointer(-1, Phase::Down, {540, 960});
  EXPECT_EQ(image->effectiveColor(), button->pressedColor);
  Pointer(-1, Phase::Up, {540, 960});
  EXPECT_EQ(image->effectiveColor(), button->normalColor);
  button->interactable = false;
  Step();
  EXPECT_EQ(image->effectiveColor(), button->disabledColor);
}

class ScrollListTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    // A 600 x 400 viewport centred at (540, 960) showing the top of a 1000-high content with
    // ten 100-high rows.
    Image* view = Box("viewport", canvas->transform(), {540, 960}, {600, 400});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = Rect("content", view->transform(), {0, 1000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    for (int i = 0; i < 10; ++i) {
      RectTransform* row = Rect("row" + std::to_string(i), content, {0, 100});
      row->SetAnchors({0, 1}, {1, 1});
      row->SetPivot({0.5f, 1});
      row->SetAnchoredPosition({0, -100.0f * i});
      row->gameObject()->AddComponent<Image>();
      auto* b = row->gameObject()->AddComponent<Button>();
      b->onClick.AddListener([this, i] { log.push_back("row" + std::to_string(i) + ":clicked"); });
    }
    scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p.y); });
    Step();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<float> positions;
};

TEST_F(ScrollListTest, DraggingARowScrollsTheViewAndDoesNotClickTheRow) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Pointer(0, Phase::Down, {540, 1100});  // on row 0
  for (int y = 1120; y <= 1300; y += 20) Pointer(0, Phase::Move, {540, static_cast<float>(y)});
  // The drag began 20 pixels up (the threshold) and follows the finger from there.
  EXPECT_NEAR(content->anchoredPosition().y, 180.0f, 1e-3f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back(), 1.0f - 180.0f / 600.0f, 1e-3f);
  Pointer(0, Phase::Up, {540, 1300});
  EXPECT_TRUE(log.empty());

  // Inertia carries the list on after the release, then it comes to rest.
  for (int i = 0; i < 240; ++i) Step();
  EXPECT_GT(content->anchoredPosition().y, 190.0f);
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollListTest, SmallWobbleBelowTheThresholdStillClicks) {
  Pointer(0, Phase::Down, {540, 1000});  // row 1
  Pointer(0, Phase::Move, {543, 1004});
  Pointer(0, Phase::Up, {543, 1004});
  EXPECT_EQ(log, (std::vector<std::string>{"row1:clicked"}));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollListTest, MovementTypesAtTheTopEdge) {
  struct Case {
    ScrollRect::MovementType type;
    float whileDragged, afterRest;
  };
  // The finger goes 200 down past the top (the drag starts 20 in, at the threshold): clamped
  // stops at the edge, unrestricted follows and stays, elastic gives way less and springs back.
  const Case cases[] = {{ScrollRect::MovementType::Clamped, 0, 0},
                        {ScrollRect::MovementType::Unrestricted, -180, -180},
                        {ScrollRect::MovementType::Elastic, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->movementType = c.type;
    scroll->inertia = false;
    content->SetAnchoredPosition({0, 0});
    Pointer(0, Phase::Down, {540, 1000});
    for (int y = 980; y >= 800; y -= 20) Pointer(0, Phase::Move, {540, static_cast<float>(y)});
    if (c.type == ScrollRect::MovementType::Elastic) {
      EXPECT_LT(content->anchoredPosition().y, 0.0f);
      EXPECT_GT(content->anchoredPosition().y, -180.0f);
    } else {
      EXPECT_NEAR(content->anchoredPosition().y, c.whileDragged, 1e-3f);
    }
    Pointer(0, Phase::Up, {540, 800});
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_NEAR(content->anchoredPosition().y, c.afterRest, 0.5f);
  }
}

TEST_F(ScrollListTest, DisabledScrollViewTakesNoDragAndLeavesTheRowsTheirClicks) {
  scroll->SetEnabled(false);
  Pointer(0, Phase::Down, {540, 1100});
  for (int y = 1120; y <= 1300; y += 20) Pointer(0, Phase::Move, {540, static_cast<float>(y)});
  Pointer(0, Phase::Up, {540, 1140});  // back on row 0
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"row0:clicked"}));
}

TEST_F(ScrollListTest, ListTornDownMidDragIsLeftAlone) {
  Pointer(0, Phase::Down, {540, 1100});
  Pointer(0, Phase::Move, {540, 1150});
  Destroy(content->gameObject());  // the rows go with it
  Step();
  Pointer(0, Phase::Move, {540, 1200});
  Pointer(0, Phase::Up, {540, 1200});
  for (int i = 0; i < 10; ++i) Step();  // inertia with no content
  EXPECT_TRUE(log.empty());
  size_t notices = positions.size();
  scroll->SetNormalizedPosition({0.0f, 0.0f});  // nothing to move, and nothing to report
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(positions.size(), notices);

  Pointer(1, Phase::Down, {540, 1100});
  Pointer(1, Phase::Move, {540, 1150});
  Destroy(scroll->gameObject());
  Step();
  Pointer(1, Phase::Move, {540, 1200});
  Pointer(1, Phase::Up, {540, 1200});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(1));
}

TEST_F(ScrollListTest, ContentOutsideTheViewportMaskTakesNoPointer) {
  scroll->gameObject()->AddComponent<RectMask2D>();
  // The viewport spans screen y 760..1160; row 4 (760..660) hangs below it, hidden by the mask.
  Tap(0, {540, 700});
  EXPECT_TRUE(log.empty());
  positions.clear();
  scroll->SetVerticalNormalizedPosition(0.0f);  // bottom: notified at once, not a frame later
  EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_NEAR(positions[0], 0.0f, 1e-5f);
  Step();
  EXPECT_EQ(positions.size(), 1u);  // and not again for the same move
}

TEST_F(EventSystemTest, TwoPointersReachTheirOwnTargets) {
  Record(Box("left", canvas->transform(), {270, 960}, {400, 400}), "left");
  Record(Box("right", canvas->transform(), {810, 960}, {400, 400}), "right");
  Input::QueuePointer(0, Phase::Down, {270, 960});
  Input::QueuePointer(1, Phase::Down, {810, 960});
  Step();
  Input::QueuePointer(0, Phase::Move, {270, 1060});
  Input::QueuePointer(1, Phase::Move, {810, 860});
  Step();
  Input::QueuePointer(1, Phase::Up, {810, 860});
  Input::QueuePointer(0, Phase::Up, {270, 1060});
  Step();
  std::vector<std::string> left, right;
  for (const std::string& s : log) (s.rfind("left", 0) == 0 ? left : right).push_back(s);
  // Released over the object that took the press and the drag: that is a click too.
  EXPECT_EQ(left, (std::vector<std::string>{"left:down:0", "left:begin:0", "left:drag:0", "left:up:0", "left:click:0",
                                            "left:end:0"}));
  EXPECT_EQ(right, (std::vector<std::string>{"right:down:1", "right:begin:1", "right:drag:1", "right:up:1",
                                             "right:click:1", "right:end:1"}));
}

TEST_F(EventSystemTest, PauseEndsGesturesWhoseReleaseMayNeverCome) {
  Record(Box("board", canvas->transform(), {540, 960}, {800, 800}), "board");
  Pointer(3, Phase::Down, {540, 960});
  Pointer(3, Phase::Move, {540, 1100});
  static_cast<HeadlessBackend&>(engine_->backend()).QueuePause(true);
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"board:down:3", "board:begin:3", "board:drag:3", "board:up:3", "board:end:3"}));
  Pointer(3, Phase::Up, {540, 1100});  // the late release changes nothing
  EXPECT_EQ(log.size(), 5u);
  Tap(4, {540, 960});
  EXPECT_EQ(log.back(), "board:click:4");
}

// Destroys its own object when pressed.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Destroy(gameObject()); }
  void OnDrag(PointerEventData&) override { ++drags; }
  int drags = 0;
};

TEST_F(EventSystemTest, ObjectsDestroyedMidGestureGetNothingMore) {
  Image* target = Box("target", canvas->transform(), {540, 960}, {400, 400});
  Record(target, "target");
  Pointer(0, Phase::Down, {540, 960});
  Destroy(target->gameObject());
  Step();  // gone at the end of this frame
  Pointer(0, Phase::Move, {540, 1200});
  Pointer(0, Phase::Up, {540, 1200});
  EXPECT_EQ(log, (std::vector<std::string>{"target:down:0"}));

  Image* self = Box("self", canvas->transform(), {540, 960}, {400, 400});
  self->gameObject()->AddComponent<SelfDestroyer>();
  Pointer(1, Phase::Down, {540, 960});  // destroyed at the end of this frame
  Pointer(1, Phase::Move, {540, 1200});
  Pointer(1, Phase::Up, {540, 1200});
  Tap(1, {540, 960});  // nothing is left there
  EXPECT_EQ(EventSystem::current()->Raycast({540, 960}).has_value(), false);

  // A button that removes itself when clicked.
  Button* once = MakeButton("once", canvas->transform(), {540, 960});
  once->onClick.AddListener([once] { Destroy(once->gameObject()); });
  Tap(2, {540, 960});
  Tap(2, {540, 960});
  EXPECT_EQ(std::count(log.begin(), log.end(), "once:clicked"), 1);

  // A pressed object switched off mid-gesture gets no up and no click.
  Button* button = MakeButton("ok", canvas->transform(), {540, 960});
  Pointer(2, Phase::Down, {540, 960});
  button->gameObject()->SetActive(false);
  Pointer(2, Phase::Up, {540, 960});
  EXPECT_EQ(std::count(log.begin(), log.end(), "ok:clicked"), 0);
}

}  // namespace
}  // namespace lumo::test
