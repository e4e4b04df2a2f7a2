// Orthographic projection.
#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Every awake camera of every scene, in the order they woke.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::Awake() {
  auto& all = Registry();
  // References to cameras that are gone are dropped here, so the list does not grow as scenes come
  // and go.
  std::erase_if(all, [](const Ref<Camera>& c) { return !c; });
  all.emplace_back(this);
}

void Camera::OnDestroy() {
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : Registry()) {
    Camera* camera = ref.get();
    // The list spans scenes, so cameras of other scenes are skipped along with dead, inactive or
    // disabled ones.
    if (!camera || camera->scene() != scene || !camera->isActiveAndEnabled()) continue;
    // The strict comparison lets the camera that woke first win when depths are equal.
    if (!best || camera->depth < best->depth) best = camera;
  }
  return best;
}

Vector2 Camera::screenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Camera::unitsPerPixel() const {
  float h = screenSize().y;
  // With orthographicSize 5 and a height of 1920, this is 10 / 1920, about 0.0052 units per pixel.
  return h > 0.0f ? orthographicSize * 2.0f / h : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform()->position();
  float upp = unitsPerPixel();
  Vector2 size = screenSize();
  // An orthographicSize of zero would otherwise cause a division by zero below; the depth is still
  // meaningful and is returned.
  if (upp <= 0.0f) return {0.0f, 0.0f, world.z - eye.z};
  // The eye maps to the centre of the screen. On 1080 x 1920 with size 5 and the eye at x 0, world
  // x 1 lands at 540 + 192 = 732.
  return {size.x * 0.5f + (world.x - eye.x) / upp, size.y * 0.5f + (world.y - eye.y) / upp, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform()->position();
  float upp = unitsPerPixel();
  Vector2 size = screenSize();
  // The inverse of WorldToScreenPoint: with the same numbers, pixel 732 gives (732 - 540) * 10 /
  // 1920 = 1.
  return {eye.x + (screen.x - size.x * 0.5f) * upp, eye.y + (screen.y - size.y * 0.5f) * upp, eye.z + screen.z};
}

}  // namespace engine
