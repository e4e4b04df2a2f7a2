// Turns a scene into the RenderList a back end draws: world sprites and particles through the
// main camera, then the UI graphics of every canvas in drawing order, mapped to window pixels,
// with tint, canvas-group alpha, clipping, sliced sprites and labels broken into lines; last,
// particles of emitters inside a canvas (confetti over the UI), in that canvas's space.
// Cameras and sprite renderers are world objects: inside a canvas they are not looked for.
#pragma once

#include "engine/render/RenderList.h"

namespace engine {

class Scene;

class SceneRenderList {
 public:
  // What the scene shows on a window of width x height pixels.
  static RenderList Build(const Scene& scene, int width, int height);
};

}  // namespace engine
