// One place that starts and resets all platform services, so no service is forgotten.
#include "engine/platform/PlatformServices.h"

#include <cstdlib>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr const char* kPrefsFile = "/prefs.json";

// Allocated once and never deleted, so a link opened late during exit still finds a live list.
Guarded<std::vector<std::string>>& Links() {
  static auto* links = new Guarded<std::vector<std::string>>();
  return *links;
}

}  // namespace

bool PlatformServices::Start(const std::string& appFolder, int argc, const char* const* argv) {
  Application::DataDirOption option = Application::FindDataDirArgument(argc, argv);
  // A bad argument ends the start before the data path, preferences, clock or random state is
  // touched.
  if (!option.error.empty()) {
    Log::Error("[Application] " + option.error);
    return false;
  }
  std::string path =
      Application::ChooseDataPath(appFolder, option.value, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // The path must be set before the next two steps, because both the clean-up and the preference
  // load ask Application for it.
  if (!Application::SetPersistentDataPath(path)) return false;
  // What writes cut off by a kill left behind (of the save, the preferences, the reminders).
  FileStorage::RemoveLeftoverTemporaryFiles(Application::persistentDataPath());
  Prefs::Load(Application::persistentDataPath() + kPrefsFile);
  Clock::UseSystemClock();
  // Range consults an override before the generator, so seeding alone would have no effect while
  // one is installed.
  Random::ClearOverride();
  Random::SeedFromEntropy();
  Network::ForceReachable(std::nullopt);
  return true;
}

void PlatformServices::Reset(const std::string& dataDir) {
  Application::ResetForTests();
  Links().With([](std::vector<std::string>& links) { links.clear(); });
  // Stands in for the real launcher: it records the URL and reports success, so callers take the
  // same path as after a real launch.
  Application::SetLinkLauncher([](const std::string& url) {
    Links().With([&](std::vector<std::string>& links) { links.push_back(url); });
    return true;
  });
  // Clearing also detaches the store from its file. If the data folder below is refused, the test
  // runs on empty preferences held in memory, and nothing is written to the previous test's file.
  Prefs::Clear();
  if (Application::SetPersistentDataPath(dataDir)) Prefs::Load(Application::persistentDataPath() + kPrefsFile);
  Clock::SetFixed(kTestClockSeconds);
  Random::ClearOverride();
  Random::Seed(kTestSeed);
  Network::ForceReachable(true);
  Haptics::ResetForTests();
  Screen::ResetForTests();
  Device::ResetForTests();
}

void PlatformServices::Shutdown() { Application::NotifyExit(); }

std::vector<std::string> PlatformServices::openedLinks() {
  // Hands back a copy made under the lock, so the caller can walk it while further links are
  // recorded.
  return Links().With([](std::vector<std::string>& links) { return links; });
}

}  // namespace engine
