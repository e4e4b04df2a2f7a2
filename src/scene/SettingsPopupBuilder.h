// Builds the "settings" popup: switches for music, sound effects, haptics and colour labels.
#pragma once

#include <functional>

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class SettingsPopupBuilder {
 public:
  static constexpr const char* kId = "settings";
  // `colorLabelsChanged` hears the colour-label switch (the board redraws its letters).
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer,
                                       std::function<void(bool)> colorLabelsChanged);
};

}  // namespace lumo::pathgrid
