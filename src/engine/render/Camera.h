// An orthographic camera looking down +z at the world: maps world points to screen pixels and
// back. The screen is the whole window (origin bottom-left, y up).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera : public Behaviour {
 public:
  // Half the visible height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Cameras draw in increasing depth; the main camera is the enabled one of lowest depth.
  float depth = 0.0f;

  // The current scene's main camera, or null. Cameras are kept in a list as they wake, so that
  // asking (every frame, for every world-space canvas) does not scan the scene's objects.
  static Camera* main();

  Vector2 screenSize() const;
  // World units per screen pixel.
  float unitsPerPixel() const;
  // z of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // screen.z is the distance in front of the camera at which the world point lies.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
