// A constant spin about the z axis.
#pragma once

#include "engine/core/Behaviour.h"

class ZRotation : public engine::Behaviour {
 public:
  float rotationSpeed = 20.0f;  // degrees per second
  bool isSelf = true;           // about the object's own axes, else the world's

  void Update() override;
};
