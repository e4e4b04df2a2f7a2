// Device id: read from <data folder>/device_id, or made from OS entropy and written there.
#include "engine/platform/Device.h"

#include <optional>
#include <random>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"

namespace engine {
namespace {

constexpr const char* kIdFile = "/device_id";
constexpr size_t kIdLength = 32;

Guarded<std::string>& HeldId() {
  static auto* id = new Guarded<std::string>();
  return *id;
}

bool IsValidId(const std::string& text) {
  if (text.size() != kIdLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string MakeId() {
  // The OS's entropy, not the engine's seeded generator: ids must differ between devices
  // even when every run is seeded alike.
  std::random_device entropy;
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  while (id.size() < kIdLength) {
    unsigned bits = entropy();
    for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

}  // namespace

// Under the lock, so two threads asking at once agree on one id.
std::string Device::UniqueIdentifier() {
  return HeldId().With([](std::string& id) {
    if (!id.empty()) return id;
    std::string folder = Application::persistentDataPath();
    std::string path = folder + kIdFile;
    std::optional<std::string> stored =
        folder.empty() ? std::nullopt : FileStorage::ReadAllText(path, FileCaps::kSettings);
    if (stored) {
      std::string text = *stored;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
      if (IsValidId(text)) return id = text;
      Log::Warning("[Device] The stored device id in " + path + " is unreadable; making a new one");
    }
    id = MakeId();
    if (folder.empty() || !FileStorage::WriteAllText(path, id))
      Log::Warning("[Device] The device id could not be stored; it lasts for this run only");
    return id;
  });
}

void Device::ResetForTests() {
  HeldId().With([](std::string& id) { id.clear(); });
}

}  // namespace engine
