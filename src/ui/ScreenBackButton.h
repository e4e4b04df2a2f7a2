// A button that goes back one screen and fades itself out on the home screen.
#pragma once

#include <string>

#include "engine/core/Handler.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

class ScreenBackButton : public UIElementBehaviour {
 public:
  float fadeDuration = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void OnButtonClicked();
  void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);

 private:
  engine::Handler<std::string, std::string> SwitchHandler();
};

}  // namespace lumo
