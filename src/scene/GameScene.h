// The one scene: creates every object in the start-up order the game needs, with the
// configuration read from content/.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace lumo::pathgrid {

struct GameOptions {
  std::string contentRoot = ".";         // the folder holding content/
  std::optional<std::string> levelFile;  // play this level file instead of the catalogue
  bool offline = false;
  std::optional<std::string> backendUrl;  // replaces the backend address of content/services.json
  // The advert fill rate (0..1) and the consent answer ("accept" or "decline") of this run;
  // unset, the environment's PATHGRID_ADS_FILL and PATHGRID_CONSENT stand in (development and
  // test settings), and without those content/services.json decides and the notice asks.
  std::optional<float> adsFill;
  std::optional<std::string> consent;
};

class GameScene {
 public:
  static void Build(engine::Scene& scene, const GameOptions& options);
};

}  // namespace lumo::pathgrid
