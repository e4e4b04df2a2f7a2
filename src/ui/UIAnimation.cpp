// Tween of one property of a UI element: factories, play/stop, the per-frame step.
#include "ui/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "services/Utilities.h"

namespace lumo {

namespace {

// Moves one property of a UI element from a start value to an end value over time. A factory picks
// or adds the component on the host and fills in its ends; nothing moves until Play, which finds
// the component to write, checks that it exists, may take the start from the element, and begins
// at once or after a delay. Update then adds frame time and writes new values until the duration
// is used up, and after that loops or ends with optional removal and the callback. It does nothing
// unless isPlaying is set and isDestroyed is not.
enum class Target { Rect, Transform, Graphic, CanvasGroup };

// Init and Check both go by this grouping, so they agree on what must exist. The default takes
// ScaleX, ScaleY and RotationZ; a new type that writes another component needs its own case, or
// Check lets it pass unexamined.
Target TargetOf(UIAnimation::Type type) {
  switch (type) {
    case UIAnimation::Type::PositionX:
    case UIAnimation::Type::PositionY:
    case UIAnimation::Type::Width:
    case UIAnimation::Type::Height:
      return Target::Rect;
    case UIAnimation::Type::Color:
      return Target::Graphic;
    case UIAnimation::Type::Alpha:
      return Target::CanvasGroup;
    default:
      return Target::Transform;
  }
}

}  // namespace

const char* UIAnimation::TypeName(Type type) {
  switch (type) {
    case Type::PositionX:
      return "PositionX";
    case Type::PositionY:
      return "PositionY";
    case Type::ScaleX:
      return "ScaleX";
    case Type::ScaleY:
      return "ScaleY";
    case Type::RotationZ:
      return "RotationZ";
    case Type::Width:
      return "Width";
    case Type::Height:
      return "Height";
    case Type::Color:
      return "Color";
    case Type::Alpha:
      return "Alpha";
  }
  return "?";
}

void UIAnimation::Start() {
  if (playOnStart) Play();
}

void UIAnimation::Update() {
  // A removed animation may still be stepped in the frame its removal was requested.
  if (!isPlaying || isDestroyed) return;
  // The value is written before the end is tested, so the last step lands on t = 1 even when the
  // frame overshoots: with a duration of 0.5, an elapsed 0.51 is capped by GetLerpT. A zero
  // duration ends on the first step.
  elapsedTime += engine::Time::deltaTime();
  UpdateAnimation(elapsedTime);
  if (elapsedTime < duration) return;
  // Cleared before the loop cases, because Play sets it again only through PlayAnimation; with a
  // start delay the animation rests between rounds.
  isPlaying = false;
  switch (loopType) {
    case LoopType::Repeat:
      Play();
      break;
    case LoopType::Reverse:
      // Play would otherwise read the start from the element again and overwrite the swapped one.
      // A run from 0 to 10 is followed by 10 to 0, then 0 to 10.
      useCurrentFrom = false;
      std::swap(fromValue, toValue);
      std::swap(fromColor, toColor);
      Play();
      break;
    case LoopType::None:
      // Marked as removed before the callback runs, so a factory called there for the same type
      // does not hand this component back. Looping runs do not come here, so they are neither
      // removed nor reported.
      if (destroyOnFinish) DestroyAnimation();
      if (OnAnimationFinished) {
        // A copy: the callback may retarget this very animation and replace it.
        auto finished = OnAnimationFinished;
        finished(gameObject());
      }
      break;
  }
}

void UIAnimation::Play() {
  Init();
  if (!Check()) return;
  // Taken now, not when the delay ends, so a move of the element during the wait does not change
  // the start.
  if (useCurrentFrom) SetFromValue();
  // Shows the start value during a delay instead of leaving the element as it was. With a zero
  // duration GetLerpT works from t = 1, so this writes the end of the tween.
  if (startOnFirstFrame) UpdateAnimation(0.0f);
  if (startDelay > 0.0f)
    PlayAnimationAfterDelay(startDelay);
  else
    PlayAnimation();
}

// A stop brings neither the callback nor removal, and a later Play starts from zero elapsed time,
// not from where the run halted.
void UIAnimation::Stop() { isPlaying = false; }

void UIAnimation::Init() {
  switch (TargetOf(type)) {
    case Target::Rect:
      rectT = engine::Ref<engine::RectTransform>(gameObject()->GetComponent<engine::RectTransform>());
      break;
    case Target::Graphic:
      graphic = engine::Ref<engine::Graphic>(gameObject()->GetComponent<engine::Graphic>());
      break;
    case Target::CanvasGroup:
      canvasGroup = engine::Ref<engine::CanvasGroup>(gameObject()->GetComponent<engine::CanvasGroup>());
      break;
    case Target::Transform:
      break;
  }
}

bool UIAnimation::Check() {
  const char* missing = nullptr;
  switch (TargetOf(type)) {
    case Target::Rect:
      if (!rectT) missing = "RectTransform";
      break;
    case Target::Graphic:
      if (!graphic) missing = "Graphic";
      break;
    case Target::CanvasGroup:
      if (!canvasGroup) missing = "CanvasGroup";
      break;
    case Target::Transform:
      break;
  }
  if (!missing) return true;
  engine::Log::Error(std::string("[UIAnimation] Cannot play ") + TypeName(type) + " animation on GameObject " +
                     gameObject()->name + ": There is no " + missing + " component.");
  return false;
}

// Uses the references unchecked, so it may run only after Check has passed for the current type.
// Color is no single number and yields 0; SetFromValue reads it separately.
float UIAnimation::ReadProperty() const {
  engine::Transform* t = transform();
  switch (type) {
    case Type::PositionX:
      return rectT->anchoredPosition().x;
    case Type::PositionY:
      return rectT->anchoredPosition().y;
    case Type::ScaleX:
      return t->localScale().x;
    case Type::ScaleY:
      return t->localScale().y;
    case Type::RotationZ:
      return t->localEulerZ();
    case Type::Width:
      return rectT->sizeDelta().x;
    case Type::Height:
      return rectT->sizeDelta().y;
    case Type::Alpha:
      return canvasGroup->alpha;
    case Type::Color:
      break;
  }
  return 0.0f;
}

void UIAnimation::SetFromValue() {
  if (type == Type::Color)
    fromColor = graphic->color;
  else
    fromValue = ReadProperty();
}

void UIAnimation::PlayAnimationAfterDelay(float delay) { StartRoutine(DelayedStart(delay)); }

// Calls PlayAnimation and not Play, so the start value taken before the wait is kept and the delay
// is not applied a second time.
engine::Routine UIAnimation::DelayedStart(float delay) {
  co_await engine::WaitForSeconds(delay);
  PlayAnimation();
}

void UIAnimation::PlayAnimation() {
  isPlaying = true;
  elapsedTime = 0.0f;
}

void UIAnimation::UpdateAnimation(float time) {
  if (type == Type::Color)
    SetColorValue(GetColorValue(GetLerpT(time)));
  else
    SetValue(GetValue(GetLerpT(time)));
}

float UIAnimation::GetLerpT(float time) const {
  // A zero duration counts as finished, which avoids 0 / 0. Otherwise time is capped: with a
  // duration of 0.5, time 0.2 gives 0.4 and time 0.6 gives 1.
  const float t = duration == 0.0f ? 1.0f : std::min(time, duration) / duration;
  switch (style) {
    case Style::Linear:
      return t;
    case Style::EaseIn:
      return Utilities::EaseIn(t);
    case Style::EaseOut:
      return Utilities::EaseOut(t);
    case Style::Custom:
      return animationCurve.Evaluate(t);
  }
  return t;
}

// Not clamped: a custom curve may overshoot the target.
float UIAnimation::GetValue(float t) const { return fromValue + (toValue - fromValue) * t; }

// Colours never leave the range between their end points.
engine::Color UIAnimation::GetColorValue(float t) const { return engine::Color::Lerp(fromColor, toColor, t); }

// Writes the one component the type names and keeps the others.
void UIAnimation::SetValue(float value) {
  engine::Transform* t = transform();
  engine::RectTransform* rt = rectT.get();
  switch (type) {
    case Type::PositionX:
      if (rt) rt->SetAnchoredPosition({value, rt->anchoredPosition().y});
      break;
    case Type::PositionY:
      if (rt) rt->SetAnchoredPosition({rt->anchoredPosition().x, value});
      break;
    case Type::ScaleX: {
      // Read, change, write back: the other two axes keep the value they have this frame, so a
      // ScaleY animation can run beside this one.
      engine::Vector3 s = t->localScale();
      s.x = value;
      t->SetLocalScale(s);
      break;
    }
    case Type::ScaleY: {
      engine::Vector3 s = t->localScale();
      s.y = value;
      t->SetLocalScale(s);
      break;
    }
    case Type::RotationZ:
      t->SetLocalEulerZ(value);
      break;
    case Type::Width:
      if (rt) rt->SetSizeDelta({value, rt->sizeDelta().y});
      break;
    case Type::Height:
      if (rt) rt->SetSizeDelta({rt->sizeDelta().x, value});
      break;
    case Type::Alpha:
      if (canvasGroup) canvasGroup->alpha = value;
      break;
    case Type::Color:
      break;
  }
}

void UIAnimation::SetColorValue(const engine::Color& value) {
  if (graphic) graphic->color = value;
}

void UIAnimation::DestroyAnimation() {
  // The flag works at once: Update and GetUIAnimation ignore this component from here on, even
  // while it is still on the host. The finish callback is not called from here.
  isDestroyed = true;
  isPlaying = false;
  engine::Destroy(this);
}

// ---- factories -------------------------------------------------------------------------

UIAnimation* UIAnimation::GetUIAnimation(engine::GameObject* host, Type type) {
  if (!host) return nullptr;
  // Reusing the live animation keeps two of them from writing the same property in turn. It keeps
  // its style, loop type, delay and callback from before, so callers set the ones they depend on.
  for (UIAnimation* a : host->GetComponents<UIAnimation>())
    if (a->type == type && !a->isDestroyed) return a;
  UIAnimation* a = host->AddComponent<UIAnimation>();
  a->type = type;
  return a;
}

UIAnimation* UIAnimation::CreateUIAnimation(engine::GameObject* host, Type type, float duration, bool useCurrentFrom) {
  UIAnimation* a = GetUIAnimation(host, type);
  if (!a) return nullptr;
  a->duration = duration;
  // This applies to a reused animation as well, including one set up in the scene: it is removed
  // when its next non-looping run ends.
  a->destroyOnFinish = true;
  a->useCurrentFrom = useCurrentFrom;
  return a;
}

UIAnimation* UIAnimation::CreateAnimation(Type type, engine::GameObject* host, bool useCurrentFrom, float from,
                                          float to, float duration) {
  UIAnimation* a = CreateUIAnimation(host, type, duration, useCurrentFrom);
  if (!a) return nullptr;
  // With useCurrentFrom the from argument is ignored, and Play fills fromValue from the element.
  if (!useCurrentFrom) a->fromValue = from;
  a->toValue = to;
  return a;
}

UIAnimation* UIAnimation::CreateColorAnimation(engine::GameObject* host, bool useCurrentFrom, const engine::Color& from,
                                               const engine::Color& to, float duration) {
  UIAnimation* a = CreateUIAnimation(host, Type::Color, duration, useCurrentFrom);
  if (!a) return nullptr;
  if (!useCurrentFrom) a->fromColor = from;
  a->toColor = to;
  return a;
}

namespace {
template <class C>
engine::GameObject* HostOf(C* c) {
  // A null component becomes a null host, which GetUIAnimation answers with null, so the factories
  // pass null back to their callers.
  return c ? c->gameObject() : nullptr;
}
}  // namespace

// NAME is both the method and the Type enumerator, so a name listed below must exist as both.
#define LUMO_RECT_FACTORY(NAME)                                                                     \
  UIAnimation* UIAnimation::NAME(engine::RectTransform* rt, float to, float duration) {             \
    return CreateAnimation(Type::NAME, HostOf(rt), true, 0.0f, to, duration);                       \
  }                                                                                                 \
  UIAnimation* UIAnimation::NAME(engine::RectTransform* rt, float from, float to, float duration) { \
    return CreateAnimation(Type::NAME, HostOf(rt), false, from, to, duration);                      \
  }
LUMO_RECT_FACTORY(PositionX)
LUMO_RECT_FACTORY(PositionY)
LUMO_RECT_FACTORY(ScaleX)
LUMO_RECT_FACTORY(ScaleY)
LUMO_RECT_FACTORY(RotationZ)
LUMO_RECT_FACTORY(Width)
LUMO_RECT_FACTORY(Height)
#undef LUMO_RECT_FACTORY

UIAnimation* UIAnimation::Alpha(engine::CanvasGroup* cg, float to, float duration) {
  return CreateAnimation(Type::Alpha, HostOf(cg), true, 0.0f, to, duration);
}
UIAnimation* UIAnimation::Alpha(engine::CanvasGroup* cg, float from, float to, float duration) {
  return CreateAnimation(Type::Alpha, HostOf(cg), false, from, to, duration);
}
UIAnimation* UIAnimation::Color(engine::Graphic* g, const engine::Color& to, float duration) {
  return CreateColorAnimation(HostOf(g), true, to, to, duration);
}
UIAnimation* UIAnimation::Color(engine::Graphic* g, const engine::Color& from, const engine::Color& to,
                                float duration) {
  return CreateColorAnimation(HostOf(g), false, from, to, duration);
}

void UIAnimation::SwapText(engine::Text* label, std::string text, float duration) {
  if (!label) return;
  const engine::Color c = label->color;
  const engine::Color opaque(c.r, c.g, c.b, 1.0f);
  const engine::Color clear(c.r, c.g, c.b, 0.0f);
  // Each fade takes half the time: 0.4 seconds give 0.2 out and 0.2 in. A second call during the
  // fade-out reuses that animation and replaces its callback, so the earlier text is never shown.
  UIAnimation* fadeOut = Color(label, opaque, clear, duration * 0.5f);
  fadeOut->style = Style::EaseOut;
  // Held as a reference that can be tested when the callback runs, since the label may be gone by
  // then.
  engine::Ref<engine::Text> target(label);
  fadeOut->OnAnimationFinished = [target, text = std::move(text), opaque, clear, duration](engine::GameObject*) {
    if (!target) return;
    target->text = text;
    // The fade-out is already marked as removed, so the factory does not return it with its
    // callback, which would swap the text again.
    UIAnimation* fadeIn = Color(target.get(), clear, opaque, duration * 0.5f);
    fadeIn->style = Style::EaseOut;
    fadeIn->Play();
  };
  fadeOut->Play();
}

// ---- by host ---------------------------------------------------------------------------

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::GameObject* host, const std::string& id) {
  std::vector<UIAnimation*> found;
  if (!host) return found;
  for (UIAnimation* a : host->GetComponents<UIAnimation>())
    if (a->id == id) found.push_back(a);
  return found;
}

void UIAnimation::PlayAllById(engine::GameObject* host, const std::string& id) {
  for (UIAnimation* a : GetAnimationsById(host, id)) a->Play();
}

void UIAnimation::StopAllById(engine::GameObject* host, const std::string& id) {
  for (UIAnimation* a : GetAnimationsById(host, id)) a->isPlaying = false;
}

// Only looks: unlike GetUIAnimation it adds nothing, and it can also return an animation already
// marked as removed.
UIAnimation* UIAnimation::GetAnimation(engine::GameObject* host, Type type) {
  if (!host) return nullptr;
  for (UIAnimation* a : host->GetComponents<UIAnimation>())
    if (a->type == type) return a;
  return nullptr;
}

void UIAnimation::DestroyAllAnimations(engine::GameObject* host) {
  if (!host) return;
  for (UIAnimation* a : host->GetComponents<UIAnimation>()) a->DestroyAnimation();
}

}  // namespace lumo
