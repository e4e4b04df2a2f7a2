// A "no connection" message that hides itself once the network is back.
#pragma once

#include "engine/core/Behaviour.h"

class ConnectInternetMessage : public engine::Behaviour {
 public:
  void OnEnable() override;

 private:
  engine::Routine WaitForNetwork();
};
