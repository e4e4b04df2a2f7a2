// Makes the outside services' stand-ins and the game's managers of them: the advert gateway,
// analytics, attribution and consent, configured from content/services.json, the data
// folder's services.json and the run's options.
#pragma once

#include <nlohmann/json.hpp>

#include "sdk/ServiceSettings.h"

namespace lumo::pathgrid {

class GameContent;
struct GameOptions;
struct SceneParts;

class ServicesBuilder {
 public:
  // The run's own settings: --ads-fill and --consent, else PATHGRID_ADS_FILL and
  // PATHGRID_CONSENT. A value the services cannot use is one warning and is left out.
  static nlohmann::json RunOptions(const GameOptions& options);
  // The content's settings with the data folder's services.json and the run's options over them.
  static sdk::ServiceSettings Settings(const GameContent& content, const GameOptions& options);
  // The stand-ins, then the advert manager, analytics, attribution and consent, in that order.
  static void Build(SceneParts& parts, const sdk::ServiceSettings& settings);
};

}  // namespace lumo::pathgrid
