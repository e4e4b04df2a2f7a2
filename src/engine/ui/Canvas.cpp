// Canvases fitted to the screen.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Keeps one list of awoken canvases and fits the root ones to the screen. A canvas joins the list
// in Awake and leaves it in OnDestroy; the update picks the roots of one scene from it, fits them,
// and only then applies changed layouts, which can depend on the new sizes. Scale, event camera
// and overlay state are read from the topmost enabled canvas, so nested canvases share their
// root's values.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
}  // namespace

void Canvas::Awake() {
  auto& all = Registry();
  std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
  all.emplace_back(this);
  gameObject()->AddComponent<RectTransform>();
  FitToScreen();
}

void Canvas::OnDestroy() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : Registry()) {
    Canvas* c = ref.get();
    // The list is shared by all scenes, so entries of other scenes are filtered out here.
    if (c && c->scene() == &scene && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  return roots;
}

void Canvas::OnEnable() { FitToScreen(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::Find(const Transform* transform) {
  for (const Transform* t = transform; t; t = t->parent()) {
    for (Canvas* canvas : t->gameObject()->GetComponents<Canvas>()) {
      // Disabled canvases are passed over, so a canvas nested only under disabled ones counts as a
      // root.
      if (canvas->enabled()) return canvas;
    }
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  Transform* parent = transform()->parent();
  return !parent || !Find(parent);
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    // Each enabled canvas further up replaces the last, so the topmost wins; with none above, the
    // canvas is its own root.
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  }
  return root->scaleFactor_;
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

Camera* Canvas::eventCamera() const {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Camera* camera = root->worldCamera.get();
  // Only world mode falls back to the main camera. Camera mode without a camera returns null and
  // is treated as an overlay.
  if (root->renderMode == RenderMode::WorldSpace && !camera) return Camera::main();
  return camera;
}

bool Canvas::isOverlay() const {
  Canvas* root = rootCanvas();
  return root->renderMode == RenderMode::ScreenSpaceOverlay ||
         (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

void Canvas::FitToScreen() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  float s = scaleFactor();
  // With both anchors on the same point the size delta is the whole size. A 540 x 960 screen at
  // scale 0.5 gives a canvas of 1080 x 1920 units.
  rt->SetAnchors(Vector2::zero(), Vector2::zero());
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(screen / s);
  rt->SetLocalEulerZ(0.0f);
  Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
  // The pivot is in the middle, so the canvas is placed by the screen's centre: (540, 960) on a
  // 1080 x 1920 screen.
  Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  float scale = s;
  if (camera) {
    Vector3 eye = camera->transform()->position();
    centre = {eye.x, eye.y, eye.z + planeDistance};
    // In front of a camera, sizes are in world units, not pixels: scale 0.5 at 0.01 units per
    // pixel becomes 0.005.
    scale = s * camera->unitsPerPixel();
  }
  rt->SetLocalScale({scale, scale, 1.0f});
  Transform* parent = rt->parent();
  // The centre is in world space while the position is local, so it is converted when the canvas
  // has a parent.
  rt->SetLocalPosition(parent ? parent->InverseTransformPoint(centre) : centre);
}

void Canvas::UpdateCanvases() {
  if (Scene* scene = Scene::Current()) UpdateCanvases(*scene);
}

void Canvas::UpdateCanvases(Scene& scene) {
  for (Canvas* canvas : RootCanvases(scene)) canvas->FitToScreen();
  LayoutRebuilder::ApplyChangedLayouts(scene);
}

}  // namespace engine
