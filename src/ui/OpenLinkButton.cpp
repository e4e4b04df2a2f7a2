// A button that opens a link with the platform's link opener.
#include "ui/OpenLinkButton.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace lumo {

void OpenLinkButton::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener(engine::Handler<>::Of(this, &OpenLinkButton::OpenLink));
}

void OpenLinkButton::OpenLink() { engine::Application::OpenURL(url); }

}  // namespace lumo
