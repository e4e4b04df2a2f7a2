// Settings of the outside services' stand-ins: content/services.json, with any member
// replaced by a services.json in the data folder (tests and demos) and by the run's options.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace sdk {

class ServiceSettings {
 public:
  ServiceSettings() = default;
  explicit ServiceSettings(nlohmann::json merged);

  // Reads `contentFile`, then merges `overrideFile` over it (a JSON merge patch: members
  // replace members, objects merge, null removes) and finally `runOptions`. A missing
  // override is normal; an unreadable or malformed file is one warning and is skipped.
  static ServiceSettings Load(const std::string& contentFile, const std::string& overrideFile,
                              const nlohmann::json& runOptions = nlohmann::json::object());
  // The same over content already read (`base`, an object; anything else counts as empty).
  static ServiceSettings Merge(nlohmann::json base, const std::string& overrideFile,
                               const nlohmann::json& runOptions = nlohmann::json::object());

  // One service's section ("ads", "analytics", "app_events", "attribution", "consent").
  engine::Json Section(const std::string& name) const { return root_[name]; }
  const nlohmann::json& raw() const { return merged_; }

 private:
  nlohmann::json merged_ = nlohmann::json::object();
  engine::Json root_;
};

}  // namespace sdk
