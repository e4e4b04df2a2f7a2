// A button that opens a link with the platform's link opener.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace lumo {

class OpenLinkButton : public engine::Behaviour {
 public:
  std::string url;

  void Start() override;
  void OpenLink();
};

}  // namespace lumo
