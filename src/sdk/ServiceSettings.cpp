// Service settings: content defaults, data-folder override, run options, merged in that order.
#include "sdk/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace sdk {
namespace {

// Builds one settings object from up to three layers, each later one patched over the earlier.
// Load reads the base file and leaves the rest to Merge. A layer that cannot be used becomes an
// empty object or is skipped, so it changes nothing.
constexpr const char* kTag = "[ServiceSettings] ";

// The object in `path`, or nothing (with a warning unless the file is simply absent).
nlohmann::json ReadObject(const std::string& path, bool warnIfMissing) {
  std::string fault;
  const auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kSettings, &fault);
  if (!text) {
    if (warnIfMissing) engine::Log::Warning(std::string(kTag) + "Cannot read " + path + ": " + fault);
    return nlohmann::json::object();
  }
  nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    engine::Log::Warning(std::string(kTag) + path + " is not a JSON object; its settings are ignored");
    return nlohmann::json::object();
  }
  return value;
}

}  // namespace

ServiceSettings::ServiceSettings(nlohmann::json merged)
    : merged_(std::move(merged)), root_(engine::Json::From(merged_)) {}

ServiceSettings ServiceSettings::Load(const std::string& contentFile, const std::string& overrideFile,
                                      const nlohmann::json& runOptions) {
  return Merge(ReadObject(contentFile, true), overrideFile, runOptions);
}

ServiceSettings ServiceSettings::Merge(nlohmann::json base, const std::string& overrideFile,
                                       const nlohmann::json& runOptions) {
  nlohmann::json merged = base.is_object() ? std::move(base) : nlohmann::json::object();
  // Testing for the file first keeps an absent override silent. Patching {"a":1,"b":2} with
  // {"b":null} leaves {"a":1}.
  if (engine::FileStorage::Exists(overrideFile)) merged.merge_patch(ReadObject(overrideFile, true));
  // A patch that is not an object would replace the whole document, hence the test.
  if (runOptions.is_object()) merged.merge_patch(runOptions);
  return ServiceSettings(std::move(merged));
}

}  // namespace sdk
