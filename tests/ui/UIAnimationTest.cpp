// Tweens driven through engine frames: easing, loops, factories and reuse, delays, colours, text swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Utilities.h"
#include "ui/UIAnimation.h"

namespace lumo::test {
namespace {

using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using LoopType = UIAnimation::LoopType;

// EaseIn is t cubed and EaseOut is its mirror, 1 - (1 - t) cubed. At 0.25 that gives 0.015625 and
// 1 - 0.421875 = 0.578125.
TEST(Easing, CubicInAndOut) {
  struct Case {
    float t, in, out;
  };
  for (const Case& c : std::vector<Case>{
           {0.0f, 0.0f, 0.0f}, {0.5f, 0.125f, 0.875f}, {1.0f, 1.0f, 1.0f}, {0.25f, 0.015625f, 0.578125f}}) {
    EXPECT_FLOAT_EQ(Utilities::EaseIn(c.t), c.in) << c.t;
    EXPECT_FLOAT_EQ(Utilities::EaseOut(c.t), c.out) << c.t;
  }
}

class UIAnimationTest : public UiFixture {
 protected:
  engine::GameObject* element = UI("Panel");
  engine::RectTransform* rt = RT(element);
  int finished = 0;
  engine::GameObject* finishedHost = nullptr;

  // Assigning replaces whatever callback the animation had, since it holds one at a time.
  void CountFinish(UIAnimation* a) {
    a->OnAnimationFinished = [this](engine::GameObject* host) {
      ++finished;
      finishedHost = host;
    };
  }
  // Counts the animations on the panel itself; one that was destroyed still counts until its frame
  // ends.
  int AnimationCount() const { return static_cast<int>(element->GetComponents<UIAnimation>().size()); }
};

TEST_F(UIAnimationTest, StylesShapeTheProgressOfAFrame) {
  struct Case {
    Style style;
    float expected;
  };
  // Halfway through a run from 0 to 100, linear progress gives 50, the cubic ease-in 0.125 * 100 =
  // 12.5 and the ease-out 87.5.
  for (const Case& c : std::vector<Case>{{Style::Linear, 50.0f}, {Style::EaseIn, 12.5f}, {Style::EaseOut, 87.5f}}) {
    rt->SetAnchoredPosition({0.0f, 7.0f});
    UIAnimation* a = UIAnimation::PositionX(rt, 0.0f, 100.0f, 1.0f);
    a->style = c.style;
    a->Play();
    Step(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, c.expected, 1e-3f) << static_cast<int>(c.style);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 7.0f) << "only x is written";
    // Clears the animation and steps a frame to complete the removal, so that the next case starts
    // with a fresh component and not a reused one.
    UIAnimation::DestroyAllAnimations(element);
    Step(0.01f);
  }
}

TEST_F(UIAnimationTest, ZeroDurationEndsOnTheFirstFrameAndRemovesItself) {
  UIAnimation* a = UIAnimation::Width(rt, 10.0f, 250.0f, 0.0f);
  CountFinish(a);
  a->Play();
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100.0f) << "nothing moves before the frame";
  Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 250.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedHost, element);
  EXPECT_EQ(AnimationCount(), 0) << "a factory-made animation is removed at the end of its frame";
  // A further frame shows that the callback does not fire a second time.
  Step(1.0f / 60.0f);
  EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimationTest, ReversePingPongsAndNeverReportsAnEnd) {
  UIAnimation* a = UIAnimation::ScaleX(rt, 0.0f, 1.0f, 1.0f);
  a->loopType = LoopType::Reverse;
  CountFinish(a);
  a->Play();
  std::vector<float> ends;
  // Each run takes two frames of 0.5 s, exact in binary, so every run ends right on its end value:
  // up to 1, back to 0, up to 1.
  for (int run = 0; run < 3; ++run) {
    Step(0.5f);
    Step(0.5f);
    ends.push_back(element->transform()->localScale().x);
  }
  EXPECT_EQ(ends, (std::vector<float>{1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(AnimationCount(), 1) << "a looping animation never removes itself";
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(UIAnimationTest, RepeatReadingItsStartAgainStaysAtTheEnd) {
  rt->SetAnchoredPosition({0.0f, 0.0f});
  // This overload takes only a target; the start is read from the element when a run begins. Under
  // Repeat the second run therefore reads the 40 that the first one reached.
  UIAnimation* a = UIAnimation::PositionY(rt, 40.0f, 1.0f);
  a->loopType = LoopType::Repeat;
  a->Play();
  Step(1.0f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 40.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 40.0f) << "the second run goes from 40 to 40";
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(UIAnimationTest, MissingTargetsLogTheirLineAndChangeNothing) {
  struct Case {
    Type type;
    const char* line;
  };
  const std::vector<Case> cases{
      {Type::Alpha,
       "[UIAnimation] Cannot play Alpha animation on GameObject Plain: There is no CanvasGroup component."},
      {Type::Color, "[UIAnimation] Cannot play Color animation on GameObject Plain: There is no Graphic component."},
      {Type::Width,
       "[UIAnimation] Cannot play Width animation on GameObject Plain: There is no RectTransform component."},
  };
  for (const Case& c : cases) {
    // A plain game object has no RectTransform, canvas group or graphic, so every case lacks its
    // target.
    engine::GameObject* plain = scene().CreateGameObject("Plain");
    UIAnimation* a = UIAnimation::CreateAnimation(c.type, plain, false, 0.0f, 1.0f, 0.1f);
    bool called = false;
    a->OnAnimationFinished = [&called](engine::GameObject*) { called = true; };
    a->Play();
    // The line is logged within Play itself, before any frame has run.
    EXPECT_TRUE(HasLog(c.line)) << c.line;
    EXPECT_FALSE(a->IsPlaying());
    // Longer than the 0.1 s duration, so an animation that had started after all would have
    // finished and called back.
    Step(0.2f);
    EXPECT_FALSE(called);
    EXPECT_EQ(plain->GetComponent<engine::CanvasGroup>(), nullptr) << "never creates the canvas group";
  }
}

TEST_F(UIAnimationTest, ARequestWhileRunningRetargetsTheSameAnimation) {
  rt->SetAnchoredPosition({0.0f, 0.0f});
  UIAnimation* first = UIAnimation::PositionX(rt, 100.0f, 1.0f);
  CountFinish(first);
  first->Play();
  Step(0.5f);
  const float halfway = rt->anchoredPosition().x;
  EXPECT_NEAR(halfway, 50.0f, 1e-3f);

  // Asking for the same kind of animation on the same object hands back the running component with
  // a new target. Playing it again starts a full second from the current position: 50 + (200 - 50)
  // * 0.5 = 125 after half of it.
  UIAnimation* second = UIAnimation::PositionX(rt, 200.0f, 1.0f);
  EXPECT_EQ(second, first);
  second->Play();
  Step(0.5f);
  EXPECT_NEAR(rt->anchoredPosition().x, halfway + (200.0f - halfway) * 0.5f, 1e-3f) << "starts from where it was";
  EXPECT_EQ(finished, 0) << "the first target was never reached";
  Step(0.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 200.0f);
  EXPECT_EQ(finished, 1) << "the first caller's callback stays attached";
  EXPECT_EQ(AnimationCount(), 0);
}

TEST_F(UIAnimationTest, ASecondCallerMayReplaceTheCallback) {
  UIAnimation* first = UIAnimation::PositionX(rt, 100.0f, 1.0f);
  CountFinish(first);
  first->Play();
  Step(0.5f);
  bool secondCalled = false;
  UIAnimation* second = UIAnimation::PositionX(rt, 0.0f, 1.0f);
  // Takes the place of the first caller's callback, so the count from CountFinish has to stay at
  // zero.
  second->OnAnimationFinished = [&secondCalled](engine::GameObject*) { secondCalled = true; };
  second->Play();
  Step(1.0f);
  EXPECT_TRUE(secondCalled);
  EXPECT_EQ(finished, 0);
}

TEST_F(UIAnimationTest, RetargetingFromItsOwnFinishedCallbackIsSafe) {
  UIAnimation* a = UIAnimation::PositionX(rt, 0.0f, 10.0f, 0.1f);
  // Keeps the component after its first run, so that the callback can ask for another run on it.
  a->destroyOnFinish = false;
  std::vector<std::string> calls;
  const std::string first = "first callback, long enough to live outside the small buffer";
  // Captures the string by value, so the string lives inside the callback object. Replacing
  // OnAnimationFinished while this runs must not destroy that object before the last line has used
  // it.
  a->OnAnimationFinished = [this, &calls, first](engine::GameObject*) {
    UIAnimation* again = UIAnimation::PositionX(rt, 10.0f, 0.0f, 0.1f);
    again->OnAnimationFinished = [&calls](engine::GameObject*) { calls.push_back("second"); };
    again->Play();
    calls.push_back(first);  // this callback's own state, after it was replaced
  };
  a->Play();
  // Each frame outlasts one 0.1 s run, so the first ends the run to 10 and the second ends the run
  // back to 0. The order of the calls also shows that the new run does not finish within the
  // callback.
  Step(0.125f);
  Step(0.125f);
  EXPECT_EQ(calls, (std::vector<std::string>{first, "second"}));
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0.0f);
}

TEST_F(UIAnimationTest, ACustomCurveOvershootsPositionsButNotColours) {
  // The curve stands at 1.5 halfway through. The position may follow it to about 150, while an
  // unclamped colour would reach 0.75 per channel, beyond the 0.5 it is heading for.
  const engine::AnimationCurve overshoot({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
  UIAnimation* move = UIAnimation::PositionX(rt, 0.0f, 100.0f, 1.0f);
  move->style = Style::Custom;
  move->animationCurve = overshoot;
  move->Play();

  engine::GameObject* imageHost = UI("Image");
  auto* image = imageHost->AddComponent<engine::Image>();
  const engine::Color from(0.0f, 0.0f, 0.0f, 0.0f);
  const engine::Color to(0.5f, 0.5f, 0.5f, 1.0f);
  UIAnimation* tint = UIAnimation::Color(image, from, to, 1.0f);
  tint->style = Style::Custom;
  tint->animationCurve = overshoot;
  tint->Play();

  Step(0.5f);
  EXPECT_GT(rt->anchoredPosition().x, 140.0f);
  EXPECT_EQ(image->color, to) << "colours are clamped at their end point";
}

TEST_F(UIAnimationTest, StopDuringTheStartDelayDoesNotPreventTheStart) {
  rt->SetAnchoredPosition({0.0f, 0.0f});
  UIAnimation* a = UIAnimation::PositionX(rt, 0.0f, 10.0f, 0.2f);
  a->startDelay = 0.5f;
  a->Play();
  Step(0.25f);
  // Stops nothing but the run, which has not begun yet; the delay keeps counting and passes 0.5 s
  // in the next step, at 0.55 s.
  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
  Step(0.3f);
  EXPECT_TRUE(a->IsPlaying()) << "the delay ran out and started the run";
  // Two steps of 0.1 s cover the whole 0.2 s run after the delay.
  Step(0.1f);
  Step(0.1f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10.0f);
}

TEST_F(UIAnimationTest, StopFreezesTheElementWithoutACallback) {
  UIAnimation* a = UIAnimation::PositionX(rt, 0.0f, 100.0f, 1.0f);
  CountFinish(a);
  a->Play();
  Step(0.25f);
  a->Stop();
  // Enough time for the run to have ended, had Stop only paused it for a frame.
  Step(1.0f);
  EXPECT_NEAR(rt->anchoredPosition().x, 25.0f, 1e-3f);
  EXPECT_EQ(finished, 0);
}

TEST_F(UIAnimationTest, StartOnFirstFrameAndCurrentFrom) {
  auto* group = element->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.8f;
  // Without a start value the animation takes the current alpha when Play is called, and the
  // element is not changed until a frame runs.
  UIAnimation* fromCurrent = UIAnimation::Alpha(group, 0.0f, 1.0f);
  fromCurrent->Play();
  EXPECT_FLOAT_EQ(fromCurrent->fromValue, 0.8f) << "read when played";
  EXPECT_FLOAT_EQ(group->alpha, 0.8f);
  UIAnimation::DestroyAllAnimations(element);
  // Completes the removal, so the next request gets a new animation and not the old one with its
  // settings.
  Step(0.01f);

  UIAnimation* firstFrame = UIAnimation::Alpha(group, 0.25f, 1.0f, 1.0f);
  firstFrame->startOnFirstFrame = true;
  firstFrame->startDelay = 0.5f;
  firstFrame->Play();
  EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "the start value is applied at once, before the delay";
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesBackIn) {
  auto* label = element->AddComponent<engine::Text>();
  label->text = "old";
  label->color = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
  // The given second covers both halves: 0.5 s to fade out, the swap at zero alpha, and 0.5 s to
  // fade back in. The text must not change while it can still be seen.
  UIAnimation::SwapText(label, "new", 1.0f);
  Step(0.25f);
  EXPECT_EQ(label->text, "old");
  EXPECT_LT(label->color.a, 1.0f);
  Step(0.25f);
  EXPECT_EQ(label->text, "new");
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);
  Step(0.25f);
  Step(0.25f);
  // The fade ends on the label's original colour, with red, green and blue untouched.
  EXPECT_EQ(label->color, engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
}

TEST_F(UIAnimationTest, ByIdOperationsSeeOnlyTheHostsOwnAnimations) {
  engine::GameObject* child = UI("Child", rt);
  // Builds an animation as a scene would hold it, added as a component and filled in field by
  // field, without the factories.
  auto addScene = [](engine::GameObject* host, const char* id, Type type) {
    auto* a = host->AddComponent<UIAnimation>();
    a->id = id;
    a->type = type;
    a->duration = 1.0f;
    a->toValue = 1.0f;
    return a;
  };
  UIAnimation* glow = addScene(element, "intro", Type::ScaleX);
  UIAnimation* other = addScene(element, "outro", Type::ScaleY);
  // Same id and type as the panel's animation but on a child, so a search that went down the
  // hierarchy would be noticed.
  UIAnimation* childGlow = addScene(child, "intro", Type::ScaleX);

  UIAnimation::PlayAllById(element, "intro");
  EXPECT_TRUE(glow->IsPlaying());
  EXPECT_FALSE(other->IsPlaying());
  EXPECT_FALSE(childGlow->IsPlaying());
  EXPECT_EQ(UIAnimation::GetAnimationsById(element, "intro"), std::vector<UIAnimation*>{glow});
  UIAnimation::StopAllById(element, "intro");
  EXPECT_FALSE(glow->IsPlaying());

  UIAnimation::DestroyAllAnimations(element);
  // Destruction waits for the end of the frame. Until then a plain lookup still finds the
  // component, but a request for one to use must not return it, or the caller's animation would
  // vanish with it.
  EXPECT_EQ(UIAnimation::GetAnimation(element, Type::ScaleY), other) << "still found until the frame ends";
  EXPECT_NE(UIAnimation::GetUIAnimation(element, Type::ScaleY), other) << "but never reused";
  Step(0.01f);
  // Looks for ScaleX, because the request above may have left a new ScaleY animation on the panel.
  EXPECT_EQ(UIAnimation::GetAnimation(element, Type::ScaleX), nullptr);
  EXPECT_EQ(child->GetComponents<UIAnimation>().size(), 1u);
}

TEST_F(UIAnimationTest, PlayOnStartRunsWhenTheComponentStarts) {
  auto* a = element->AddComponent<UIAnimation>();
  a->type = Type::RotationZ;
  a->duration = 0.5f;
  a->toValue = 90.0f;
  // Set after the component was added yet still in time, because the component starts only on the
  // next frame.
  a->playOnStart = true;
  Step(0.25f);
  // Two steps of 0.25 s complete the 0.5 s run, so the frame in which the component starts already
  // counts towards it.
  Step(0.25f);
  EXPECT_FLOAT_EQ(element->transform()->localEulerZ(), 90.0f);
}

}  // namespace
}  // namespace lumo::test
