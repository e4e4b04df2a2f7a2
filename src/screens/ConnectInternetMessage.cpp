// A "no connection" message that hides itself once the network is back.
#include "screens/ConnectInternetMessage.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"

namespace {
constexpr float kCheckEvery = 1.0f;
}

void ConnectInternetMessage::OnEnable() { StartRoutine(WaitForNetwork()); }

engine::Routine ConnectInternetMessage::WaitForNetwork() {
  while (!engine::Network::IsReachable()) co_await engine::WaitForSeconds(kCheckEvery);
  gameObject()->SetActive(false);
}
