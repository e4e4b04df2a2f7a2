// Reachability: the interface rule of the probe, and the forced answer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Network.h"

namespace lumo::test {
using namespace engine;
namespace {

// A hand-made getifaddrs list.
class FakeInterfaces {
 public:
  // Appends one interface to the list. A colon in the text selects IPv6, other text is read as
  // IPv4, and a null address leaves ifa_addr null.
  void Add(unsigned flags, const char* address) {
    ifaddrs& entry = entries_.emplace_back();
    // Zeroing gives the new entry a null ifa_next, which ends the list, and a null ifa_addr until
    // an address is set.
    std::memset(&entry, 0, sizeof entry);
    entry.ifa_flags = flags;
    if (address) {
      sockaddr_storage& storage = addresses_.emplace_back();
      std::memset(&storage, 0, sizeof storage);
      if (std::strchr(address, ':')) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        inet_pton(AF_INET6, address, &v6->sin6_addr);
      } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        inet_pton(AF_INET, address, &v4->sin_addr);
      }
      entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
    }
    // Links each entry to the one after it and leaves the last as the end. With two entries, only
    // index 0 gets a link.
    for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
  }
  // The entries belong to this object, so the pointer is good only while it lives and must not go
  // to freeifaddrs.
  const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front(); }

 private:
  std::deque<ifaddrs> entries_;  // deques keep element addresses stable
  std::deque<sockaddr_storage> addresses_;
};

// The cases Down and NoCarrier each leave out one of these two flags and expect a refusal.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

struct ProbeCase {
  const char* name;
  unsigned flags;
  const char* address;
  bool usable;
};

class NetworkProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(NetworkProbe, JudgesOneInterface) {
  FakeInterfaces list;
  list.Add(IFF_UP | IFF_RUNNING | IFF_LOOPBACK, "127.0.0.1");  // always there, never counts
  // The tested entry comes second, so a true result shows that the walk goes on past the refused
  // loopback.
  list.Add(GetParam().flags, GetParam().address);
  EXPECT_EQ(Network::HasUsableInterface(list.head()), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, NetworkProbe,
                         ::testing::Values(ProbeCase{"Ipv4", kUp, "192.168.1.20", true},
                                           ProbeCase{"GlobalIpv6", kUp, "2001:db8::5", true},
                                           ProbeCase{"Down", IFF_RUNNING, "192.168.1.20", false},
                                           ProbeCase{"NoCarrier", IFF_UP, "192.168.1.20", false},
                                           ProbeCase{"NoAddress", kUp, nullptr, false},
                                           ProbeCase{"Unset", kUp, "0.0.0.0", false},
                                           ProbeCase{"LinkLocalIpv4", kUp, "169.254.3.4", false},
                                           ProbeCase{"LinkLocalIpv6", kUp, "fe80::1", false},
                                           ProbeCase{"LoopbackFlag", kUp | IFF_LOOPBACK, "10.0.0.1", false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST(Network, EmptyListIsUnreachable) { EXPECT_FALSE(Network::HasUsableInterface(nullptr)); }

TEST(Network, ForcedAnswerWinsOverTheProbe) {
  Network::ForceReachable(false);
  EXPECT_FALSE(Network::IsReachable());
  Network::ForceReachable(true);
  EXPECT_TRUE(Network::IsReachable());
  // An empty optional lifts the forced answer, and IsReachable goes back to probing.
  Network::ForceReachable(std::nullopt);
  EXPECT_FALSE(Network::forcedReachable().has_value());
  // The real probe agrees with the rule applied to this machine's own interfaces.
  ifaddrs* mine = nullptr;
  ASSERT_EQ(getifaddrs(&mine), 0);
  bool expected = Network::HasUsableInterface(mine);
  // The list was allocated by getifaddrs; the answer is already held as a bool, so it can be freed
  // here.
  freeifaddrs(mine);
  EXPECT_EQ(Network::IsReachable(), expected);
  // Leaves a forced true behind, so that later IsReachable calls in this process do not depend on
  // the machine's network.
  Network::ForceReachable(true);
}

}  // namespace
}  // namespace lumo::test
