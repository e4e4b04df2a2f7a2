// Tween of one property (position, scale, rotation, size, colour or alpha) of a UI element.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Text;
}

namespace lumo {

class UIAnimation : public engine::Behaviour {
 public:
  enum class Type {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8
  };
  enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
  enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

  // Settable in the scene.
  std::string id;
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0.0f;
  float startDelay = 0.0f;
  bool startOnFirstFrame = false;
  bool useCurrentFrom = false;
  bool playOnStart = false;
  engine::AnimationCurve animationCurve;

  // Run-time state.
  float elapsedTime = 0.0f;
  float fromValue = 0.0f;
  float toValue = 0.0f;
  engine::Color fromColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color toColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool destroyOnFinish = false;
  bool isDestroyed = false;
  engine::Ref<engine::RectTransform> rectT;
  engine::Ref<engine::Graphic> graphic;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // Called with the host object when a non-looping run ends.
  std::function<void(engine::GameObject*)> OnAnimationFinished;

  bool IsPlaying() const { return isPlaying; }

  void Play();
  // Freezes the element where it is; a pending start delay still starts the run.
  void Stop();

  void Init();
  bool Check();
  void SetFromValue();
  void PlayAnimationAfterDelay(float delay);
  void PlayAnimation();
  void UpdateAnimation(float time);
  float GetLerpT(float time) const;
  float GetValue(float t) const;
  engine::Color GetColorValue(float t) const;
  void SetValue(float value);
  void SetColorValue(const engine::Color& value);
  void DestroyAnimation();

  void Start() override;
  void Update() override;

  // Factories: reuse a live animation of the same type on the element, or add one. The
  // (to, duration) forms start from the element's current value when played.
  static UIAnimation* PositionX(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* PositionX(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* PositionY(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* PositionY(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* ScaleX(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* ScaleX(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* ScaleY(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* ScaleY(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* RotationZ(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* RotationZ(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* Width(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* Width(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* Height(engine::RectTransform* rt, float to, float duration);
  static UIAnimation* Height(engine::RectTransform* rt, float from, float to, float duration);
  static UIAnimation* Alpha(engine::CanvasGroup* cg, float to, float duration);
  static UIAnimation* Alpha(engine::CanvasGroup* cg, float from, float to, float duration);
  static UIAnimation* Color(engine::Graphic* g, const engine::Color& to, float duration);
  static UIAnimation* Color(engine::Graphic* g, const engine::Color& from, const engine::Color& to, float duration);

  static UIAnimation* CreateAnimation(Type type, engine::GameObject* host, bool useCurrentFrom, float from, float to,
                                      float duration);
  static UIAnimation* CreateColorAnimation(engine::GameObject* host, bool useCurrentFrom, const engine::Color& from,
                                           const engine::Color& to, float duration);
  static UIAnimation* CreateUIAnimation(engine::GameObject* host, Type type, float duration, bool useCurrentFrom);
  static UIAnimation* GetUIAnimation(engine::GameObject* host, Type type);

  // Fades the label out, swaps its text, fades it back in.
  static void SwapText(engine::Text* label, std::string text, float duration);

  // By host object; only the host's own animations, not its children's.
  static void PlayAllById(engine::GameObject* host, const std::string& id);
  static void StopAllById(engine::GameObject* host, const std::string& id);
  static std::vector<UIAnimation*> GetAnimationsById(engine::GameObject* host, const std::string& id);
  static UIAnimation* GetAnimation(engine::GameObject* host, Type type);
  static void DestroyAllAnimations(engine::GameObject* host);

  static const char* TypeName(Type type);

 private:
  bool isPlaying = false;
  float ReadProperty() const;
  engine::Routine DelayedStart(float delay);
};

}  // namespace lumo
