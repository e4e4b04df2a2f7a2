// Reachability probe over getifaddrs.
#include "engine/platform/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>

namespace engine {
namespace {

// -1 probe, 0 forced off, 1 forced on; atomic since workers may ask.
std::atomic<int> forced{-1};

// Entries whose family is neither IPv4 nor IPv6, or that carry no address at all, count as
// unusable, so a link-layer entry cannot make the machine look online.
bool UsableAddress(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    bool unset = ip == 0;
    bool loopback = (ip >> 24) == 127;
    bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254/16: no address was handed out
    return !unset && !loopback && !linkLocal;
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_UNSPECIFIED(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip);
  }
  return false;
}

}  // namespace

bool Network::IsReachable() {
  int value = forced.load();
  // Tests the copy loaded above, so a ForceReachable from another thread cannot change the answer
  // between the two comparisons.
  if (value >= 0) return value == 1;
  ifaddrs* interfaces = nullptr;
  // A failed query counts as offline, and there is no list to free.
  if (::getifaddrs(&interfaces) != 0) return false;
  // The answer is worked out before the list is freed, since the walk reads its nodes.
  bool usable = HasUsableInterface(interfaces);
  ::freeifaddrs(interfaces);
  return usable;
}

void Network::ForceReachable(std::optional<bool> reachable) { forced = reachable ? (*reachable ? 1 : 0) : -1; }

std::optional<bool> Network::forcedReachable() {
  int value = forced.load();
  if (value < 0) return std::nullopt;
  return value == 1;
}

bool Network::HasUsableInterface(const ifaddrs* interfaces) {
  for (const ifaddrs* it = interfaces; it; it = it->ifa_next) {
    unsigned flags = it->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    if (UsableAddress(it->ifa_addr)) return true;
  }
  return false;
}

}  // namespace engine
