// The root of a UI tree. A root canvas fits itself to the screen: as an overlay its world space
// is screen pixels; in camera mode it stands in front of its camera, filling the camera's view.
// Its rect transform is driven: size = screen size / scale factor, scale = scale factor.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class RectTransform;
class Scene;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Used in camera mode; without a camera the canvas draws as an overlay.
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  // Canvases draw (and take pointers) in increasing order; a nested canvas has its own order
  // only with overrideSorting.
  int sortingOrder = 0;
  bool overrideSorting = false;

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Canvas units to screen pixels: the root canvas's scaler decides when it has one, else the
  // value set here (1 by default).
  float scaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
  // The order this canvas draws in: its own with overrideSorting or as a root, else its root's.
  int effectiveSortingOrder() const;
  // The camera that maps this canvas to the screen: null for overlays (and camera mode
  // without a camera).
  Camera* eventCamera() const;
  // Overlay in effect (camera mode without a camera counts as overlay).
  bool isOverlay() const;

  // Fits this root canvas to the current screen size (does nothing on nested or world canvases).
  void FitToScreen();
  // Once per frame before drawing, and before pointer routing: every root canvas of the current
  // scene fits the screen, then layouts whose inputs changed are applied.
  static void UpdateCanvases();
  static void UpdateCanvases(Scene& scene);
  // The nearest enabled canvas on the transform or its ancestors.
  static Canvas* Find(const Transform* transform);
  // Active, enabled root canvases of a scene, in the order they were created (kept in a list
  // so that per-frame work does not scan every object of the scene).
  static std::vector<Canvas*> RootCanvases(const Scene& scene);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
