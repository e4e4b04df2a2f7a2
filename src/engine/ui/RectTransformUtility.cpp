// Screen points to UI rectangle space.
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return Vector2(world);
  return Vector2(camera->WorldToScreenPoint(world));
}

namespace {
// The world point under `screenPoint` on the plane of a rectangle placed by `toWorld`. The
// callers pass the matrix in because working it out walks the whole parent chain. The
// rectangle is flat in its z plane, facing the orthographic camera, so the ray meets it at the
// rectangle's own z.
Vector3 WorldPointOnPlane(const Matrix2D& toWorld, Vector2 screenPoint, const Camera* camera) {
  float z = toWorld.tz;
  if (!camera) return {screenPoint.x, screenPoint.y, z};
  float distance = z - camera->transform()->position().z;
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  if (!rect) return false;
  Matrix2D toWorld = rect->localToWorldMatrix();
  worldPoint = WorldPointOnPlane(toWorld, screenPoint, camera);
  return toWorld.Determinant() != 0.0f;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = Vector2::zero();
  if (!rect) return false;
  Matrix2D toWorld = rect->localToWorldMatrix();
  if (toWorld.Determinant() == 0.0f) return false;
  localPoint = Vector2(toWorld.Inverse().MultiplyPoint(WorldPointOnPlane(toWorld, screenPoint, camera)));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
