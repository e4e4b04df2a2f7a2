// Start-up, test reset and shutdown of every platform service at once.
#pragma once

#include <string>
#include <vector>

namespace engine {

class PlatformServices {
 public:
  // A program's start: data folder from --data-dir DIR, $XDG_DATA_HOME/<appFolder> or
  // ~/.local/share/<appFolder> (created if missing), preferences loaded, system clock, random
  // seeded from entropy, network probed. False, with an error line, when the data folder
  // cannot be used.
  static bool Start(const std::string& appFolder, int argc, const char* const* argv);

  // Every service back to a known state for one test: data folder `dataDir` (created),
  // preferences loaded from it (empty in a fresh folder), clock fixed at kTestClockSeconds,
  // random seeded with kTestSeed and no override, network forced reachable, haptics count 0,
  // screen 1080 x 1920 with a whole-screen safe area, no quit request, not paused, device id
  // forgotten, native platform, and links recorded in openedLinks() instead of launched.
  // Log subscriptions are left alone.
  static void Reset(const std::string& dataDir);

  // The exit path: writes the preferences if they changed.
  static void Shutdown();

  // Links that OpenURL accepted since the last Reset (tests never start a browser).
  static std::vector<std::string> openedLinks();

  static constexpr long long kTestClockSeconds = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  static constexpr unsigned long long kTestSeed = 12345;
};

}  // namespace engine
