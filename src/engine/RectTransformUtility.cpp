// Screen points to UI rectangle space.
#include "engine/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace engine {

// Maps screen points through a rectangle's plane into its local space, each test building on the
// one before: world point, local point, containment. A null camera means that screen and world x
// and y are the same.
Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return Vector2(world);
  return Vector2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  if (!rect) return false;
  // The rectangle is flat in its z plane, facing the orthographic camera, so the ray meets it
  // at the rectangle's own z.
  float z = rect->position().z;
  if (!camera) {
    worldPoint = {screenPoint.x, screenPoint.y, z};
  } else {
    // Depth measured from the camera: a rectangle at z 0 and a camera at z -10 give 10.
    float distance = z - camera->transform()->position().z;
    worldPoint = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
  }
  // A zero determinant, as with a scale of 0 on one axis, leaves no inverse for the local
  // conversion; worldPoint has been written even then.
  return rect->localToWorldMatrix().Determinant() != 0.0f;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  // Set first, so the caller gets a defined value on failure too.
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
