// A steady pulse: the element grows from one scale to another and back, for as long as it is on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ScaleAnimation : public engine::Behaviour {
 public:
  float startScale = 1.0f;
  float endScale = 1.0f;
  float time = 0.0f;  // seconds of one way
  engine::Ref<engine::RectTransform> rt;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Pulse();
  void SetScale(float s);
};
