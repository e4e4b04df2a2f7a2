// Network reachability: whether the machine has a usable network interface, unless a
// setting or a test forces the answer.
#pragma once

#include <optional>

struct ifaddrs;

namespace engine {

class Network {
 public:
  static bool IsReachable();
  // A forced answer wins over the probe; nullopt goes back to probing.
  static void ForceReachable(std::optional<bool> reachable);
  static std::optional<bool> forcedReachable();

  // The probe's rule over a getifaddrs list: some interface that is up and running, not
  // loopback, with an IPv4 address (not link-local) or a global IPv6 address.
  static bool HasUsableInterface(const ifaddrs* interfaces);
};

}  // namespace engine
