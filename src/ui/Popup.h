// Base of every popup: shown over the current screen with a fade or a zoom, reports how it closed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

// (cancelled, outData); outData is empty when the popup closed without output.
using PopupClosed = std::function<void(bool cancelled, const engine::Boxed& outData)>;

class Popup : public UIElementBehaviour {
 public:
  enum class AnimType { Fade = 0, Zoom = 1 };
  enum class State { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };

  // Scene data.
  bool canAndroidBackClosePopup = false;
  float animDuration = 0.0f;
  AnimType animType = AnimType::Fade;
  engine::AnimationCurve animCurve;
  engine::Ref<engine::RectTransform> animContainer;

  // Run-time state.
  State state = State::Hidden;
  PopupClosed callback;

  bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }

  virtual void Initialize();
  virtual void OnShowing(const engine::Boxed& inData);
  virtual void OnHiding();

  bool Show();
  // False, and nothing happens, unless the popup is hidden.
  bool Show(const engine::Boxed& inData, PopupClosed callback);
  void Hide(bool cancelled);
  void Hide(bool cancelled, const engine::Boxed& outData);
  void HideWithAction(const std::string& action);

 private:
  void DoFadeAnim();
  void DoZoomAnim();
};

}  // namespace lumo
