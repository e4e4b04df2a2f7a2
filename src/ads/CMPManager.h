// Starts the consent service at start-up and lets it show its consent notice; the game does
// not wait for or read the answer (the services themselves honour it).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace sdk {
class ConsentSdk;
}

class CMPManager : public engine::Behaviour {
 public:
  engine::Ref<sdk::ConsentSdk> consent;
  std::string apiKey;
  std::string noticeId;

  void InitConsent();

 protected:
  void Start() override;
};
