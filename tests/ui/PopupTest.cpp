// Popups through engine frames: start-up, zoom and fade, stacking, the back key, callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace lumo::test {
namespace {

// Arguments of one closing callback, copied so that a test can check them after the callback has
// returned.
struct Closing {
  bool cancelled;
  engine::Boxed outData;
};

// Remembers what it was shown with.
class RecordingPopup : public Popup {
 public:
  // One entry per OnShowing call, so its size also tells how many times the popup was really
  // shown.
  std::vector<engine::Boxed> shownWith;
  void OnShowing(const engine::Boxed& inData) override { shownWith.push_back(inData); }
};

// Builds three popups and a manager that knows them by id, then drives them with fixed frames.
// Members initialise in declaration order, so the popups must stay above the manager: MakeManager
// reads all three pointers.
class PopupTest : public UiFixture {
 protected:
  static constexpr float kDuration = 0.25f;
  static constexpr float kFrame = 0.0625f;  // exact in binary: four frames end a run

  RecordingPopup* zoom = MakePopup("zoom_popup", Popup::AnimType::Zoom, true);
  RecordingPopup* fade = MakePopup("fade_popup", Popup::AnimType::Fade, true);
  RecordingPopup* locked = MakePopup("locked_popup", Popup::AnimType::Fade, false);
  PopupManager* manager = MakeManager();
  std::vector<std::pair<std::string, Closing>> closings;

  // The panel is a child of the popup's own object, and it is the panel's scale that ScaleX reads.
  RecordingPopup* MakePopup(const std::string& name, Popup::AnimType type, bool backCloses) {
    engine::GameObject* host = UI(name);
    auto* popup = host->AddComponent<RecordingPopup>();
    popup->animType = type;
    popup->animDuration = kDuration;
    popup->canAndroidBackClosePopup = backCloses;
    // With a linear curve the expected value is just elapsed time over duration: two frames give
    // 0.125 / 0.25 = 0.5.
    popup->animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    popup->animContainer = engine::Ref<engine::RectTransform>(RT(UI(name + "_panel", host->transform())));
    return popup;
  }
  // Configured while inactive, so that its creation step sees the registry.
  PopupManager* MakeManager() {
    engine::GameObject* host = scene().CreateGameObject("Popups");
    host->SetActive(false);
    auto* m = host->AddComponent<PopupManager>();
    // The ids differ from the object names given to MakePopup ("zoom" against "zoom_popup"); Show
    // takes the ids.
    m->popupInfos = {{"zoom", zoom}, {"fade", fade}, {"locked", locked}};
    host->SetActive(true);
    return m;
  }
  // The label is captured by value because the callback runs long after this call returns. Entries
  // land in closings in the order the popups close.
  PopupClosed Record(const std::string& who) {
    return [this, who](bool cancelled, const engine::Boxed& out) { closings.push_back({who, {cancelled, out}}); };
  }
  // MakePopup adds no CanvasGroup, and the result is not checked for null, so the popup must
  // already have one when this is called.
  static float Alpha(Popup* p) { return p->GetComponent<engine::CanvasGroup>()->alpha; }
  static float ScaleX(Popup* p) { return p->animContainer->localScale().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
};

TEST_F(PopupTest, EveryPopupStartsHiddenAndInactive) {
  for (Popup* p : {static_cast<Popup*>(zoom), static_cast<Popup*>(fade), static_cast<Popup*>(locked)}) {
    EXPECT_EQ(p->state, Popup::State::Hidden);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
  }
  EXPECT_EQ(PopupManager::Instance(), manager);
  EXPECT_TRUE(manager->activePopups.empty());
}

TEST_F(PopupTest, UnknownIdLogsAndNeverCallsBack) {
  manager->Show("nope", {}, Record("nope"));
  EXPECT_TRUE(HasLog("[PopupController] Popup with id nope does not exist"));
  EXPECT_TRUE(manager->activePopups.empty());
  // Ten frames outlast a full show and hide (four each), so a delayed callback would be caught
  // too.
  Frames(10);
  EXPECT_TRUE(closings.empty());
}

TEST_F(PopupTest, ZoomGrowsThePanelAndFadesInThenIsShown) {
  manager->Show("zoom", engine::Box(3, "x"));
  ASSERT_EQ(zoom->shownWith.size(), 1u);
  EXPECT_EQ(zoom->shownWith[0].size(), 2u);
  EXPECT_EQ(zoom->state, Popup::State::Showing);
  EXPECT_TRUE(zoom->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(ScaleX(zoom), 0.0f) << "starts on the first frame";
  EXPECT_FLOAT_EQ(Alpha(zoom), 0.0f);
  Frames(2);
  EXPECT_NEAR(ScaleX(zoom), 0.5f, 1e-4f);
  Frames(2);
  EXPECT_EQ(zoom->state, Popup::State::Shown);
  EXPECT_FLOAT_EQ(ScaleX(zoom), 1.0f);
  EXPECT_FLOAT_EQ(zoom->animContainer->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(Alpha(zoom), 1.0f);
}

TEST_F(PopupTest, HideWithActionReportsOneActionString) {
  manager->Show("fade", {}, Record("fade"));
  Frames(4);
  fade->HideWithAction("replay");
  // No frame has run since the hide, so the callback must have been called inside HideWithAction.
  ASSERT_EQ(closings.size(), 1u);
  EXPECT_FALSE(closings[0].second.cancelled);
  ASSERT_EQ(closings[0].second.outData.size(), 1u);
  // The exact type matters: the action is passed as a literal but must arrive boxed as a
  // std::string.
  ASSERT_TRUE(engine::IsExactly<std::string>(closings[0].second.outData[0]));
  EXPECT_EQ(*engine::Unbox<std::string>(closings[0].second.outData[0]), "replay");
  EXPECT_EQ(fade->state, Popup::State::Hidding);
  Frames(4);
  EXPECT_EQ(fade->state, Popup::State::Hidden);
  EXPECT_FALSE(fade->gameObject()->activeSelf());
}

TEST_F(PopupTest, BackKeyClosesOnlyTheTopmostEachTime) {
  manager->Show("zoom", {}, Record("zoom"));
  manager->Show("fade", {}, Record("fade"));
  Frames(4);
  EXPECT_TRUE(manager->CloseActivePopup());
  ASSERT_EQ(closings.size(), 1u);
  EXPECT_EQ(closings[0].first, "fade");
  EXPECT_TRUE(closings[0].second.cancelled);
  EXPECT_TRUE(closings[0].second.outData.empty());
  EXPECT_EQ(zoom->state, Popup::State::Shown);

  // No frame passes between the two calls, so fade is still fading out here. It must have left the
  // active list when its hide began, or it would take this key press as well.
  EXPECT_TRUE(manager->CloseActivePopup());
  ASSERT_EQ(closings.size(), 2u);
  EXPECT_EQ(closings[1].first, "zoom");
  EXPECT_FALSE(manager->CloseActivePopup()) << "nothing left to close";
}

TEST_F(PopupTest, APopupTheBackKeyMayNotCloseStillTakesIt) {
  manager->Show("locked", {}, Record("locked"));
  Frames(4);
  // True means the key press was used up, not that a popup closed.
  EXPECT_TRUE(manager->CloseActivePopup());
  EXPECT_TRUE(closings.empty());
  EXPECT_EQ(locked->state, Popup::State::Shown);
  EXPECT_EQ(manager->activePopups.size(), 1u);
}

TEST_F(PopupTest, HidingDuringTheZoomStopsItAndFadesOutFromFullAlpha) {
  manager->Show("zoom", {}, Record("zoom"));
  Frames(2);
  const float frozen = ScaleX(zoom);
  ASSERT_GT(frozen, 0.0f);
  ASSERT_LT(frozen, 1.0f);
  zoom->Hide(false);
  EXPECT_EQ(zoom->state, Popup::State::Hidding);
  EXPECT_FLOAT_EQ(Alpha(zoom), 1.0f) << "the fade-out starts from 1";
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(zoom), frozen) << "the zoom stopped where it was";
  EXPECT_LT(Alpha(zoom), 1.0f);
  // Five frames since the hide, one more than the fade-out needs, and seven since the show, past
  // the fourth frame where the zoom would have ended.
  Frames(3);
  EXPECT_EQ(zoom->state, Popup::State::Hidden) << "a late end of the removed zoom never marks it shown";
  EXPECT_EQ(closings.size(), 1u);
}

TEST_F(PopupTest, ShowingAgainWhileItFadesOutIsIgnored) {
  manager->Show("fade", {}, Record("first"));
  Frames(4);
  fade->Hide(true);
  manager->Show("fade", {}, Record("second"));
  // Empty for two reasons: the hide removed the popup at once, and the ignored Show did not add it
  // back.
  EXPECT_TRUE(manager->activePopups.empty());
  EXPECT_EQ(fade->state, Popup::State::Hidding);
  Frames(4);
  ASSERT_EQ(fade->state, Popup::State::Hidden);

  // Once Hidden, the same popup can be shown again with a new callback.
  manager->Show("fade", {}, Record("third"));
  EXPECT_EQ(fade->state, Popup::State::Showing);
  Frames(4);
  fade->Hide(true);
  std::vector<std::string> who;
  for (const auto& c : closings) who.push_back(c.first);
  EXPECT_EQ(who, (std::vector<std::string>{"first", "third"})) << "the ignored call's callback is dropped";
}

TEST_F(PopupTest, TheCallbackRunsOnceAtTheStartOfTheHide) {
  manager->Show("fade", {}, [&](bool cancelled, const engine::Boxed&) {
    closings.push_back({"fade", {cancelled, {}}});
    EXPECT_EQ(fade->state, Popup::State::Hidding);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f) << "before the hide animation starts";
    // A callback may open the next popup at once.
    manager->Show("zoom");
  });
  Frames(4);
  EXPECT_TRUE(manager->CloseActivePopup());
  // Hiding again during the fade-out, and once more below after it has ended, must not repeat the
  // callback. The recorded cancelled flag stays true, from the back key, although both later calls
  // pass false.
  fade->Hide(false);
  Frames(6);
  fade->Hide(false);
  ASSERT_EQ(closings.size(), 1u);
  EXPECT_TRUE(closings[0].second.cancelled);
  // Only the popup opened from inside the callback remains, so removing the closing one did not
  // disturb the entry added meanwhile.
  ASSERT_EQ(manager->activePopups.size(), 1u);
  EXPECT_EQ(manager->activePopups[0].get(), zoom);
}

}  // namespace
}  // namespace lumo::test
