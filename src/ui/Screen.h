// Base of every full-size screen: its id and its show and hide transitions (fade or swipe).
#pragma once

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/UIAnimation.h"

namespace lumo {

class Screen : public AdjustRectTransformForSafeArea {
 public:
  using OnTransitionEvent = engine::Event<>;

  struct TransitionInfo {
    enum class Type { Fade = 0, Swipe = 1 };
    bool animate = false;
    Type animationType = Type::Fade;
    float animationDuration = 0.0f;
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    engine::AnimationCurve animationCurve;
    // Listeners bound in the scene; invoked every time this transition runs.
    OnTransitionEvent onTransition;
  };

  std::string id;
  TransitionInfo showTransition;
  TransitionInfo hideTransition;

  const std::string& Id() const { return id; }

  virtual void Initialize();
  virtual void Show(bool back, bool immediate);
  virtual void Hide(bool back, bool immediate);
  virtual void OnShowing();
  virtual void OnHiding();

  void Transition(const TransitionInfo& info, bool back, bool immediate, bool show);
  void StartFadeAnimation(const TransitionInfo& info, bool show, float duration);
  void StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration);
  void SetVisibility(bool isVisible);

 private:
  void Configure(UIAnimation* animation, const TransitionInfo& info, bool show);
  void StopRunningTransition();

  // The animation of the last transition, until it ends.
  engine::Ref<UIAnimation> transitionAnimation;
};

}  // namespace lumo
