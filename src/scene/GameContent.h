// The game's configuration from content/, read once at start-up and handed to whoever needs
// it: the catalogue of bundles and packs, the rank bands, the board's colours, the sounds and
// the rooms to decorate.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/SoundList.h"
#include "game/BundleInfo.h"
#include "game/GameManager.h"
#include "game/RankSystem.h"
#include "game/ReminderTexts.h"
#include "home/RoomCatalogue.h"
#include "scene/BoardStyle.h"
#include "scene/MenuStyle.h"

namespace lumo::pathgrid {

class GameContent {
 public:
  static constexpr const char* kCatalogueFile = "content/catalogue.json";
  static constexpr const char* kRanksFile = "content/ranks.json";
  static constexpr const char* kRemindersFile = "content/reminders.json";
  static constexpr const char* kServicesFile = "content/services.json";
  static constexpr const char* kLevelCompleteFile = "content/level-complete.json";

  std::vector<std::shared_ptr<BundleInfo>> bundleInfos;
  std::vector<RankSystem> ranks;
  ReminderTexts reminders;
  BoardStyle boardStyle;
  MenuStyle menuStyle;
  std::vector<SoundListEntry> sounds;
  RoomCatalogue rooms;
  // The level-complete popup's next-button label at start: another text than the game
  // manager's "next level" label offers a bonus level on the first press.
  std::string nextButtonLabel = GameManager::kNextLevelLabel;
  // The outside services' settings as shipped (an object; empty when unreadable); the data
  // folder's services.json and the run's options go over it when the services are made.
  nlohmann::json services = nlohmann::json::object();

  // Every file below the content root; what cannot be read is left out with a log line and
  // the game goes on with the rest.
  static std::unique_ptr<GameContent> Load(const std::string& contentRoot);

  // The catalogue's bundles; level files are named relative to `contentFolder` and read only
  // when their pack is first used. A pack or bundle that is not what the catalogue holds is
  // left out with a line in `problems`.
  static std::vector<std::shared_ptr<BundleInfo>> ParseCatalogue(std::string_view json,
                                                                 const std::string& contentFolder,
                                                                 std::vector<std::string>* problems);
  static std::vector<RankSystem> ParseRanks(std::string_view json, std::vector<std::string>* problems);
  static ReminderTexts ParseReminders(std::string_view json, std::vector<std::string>* problems);
  // The next button's label; the plain "next level" label when the file names none.
  static std::string ParseNextButtonLabel(std::string_view json, std::vector<std::string>* problems);
  // A bundle holding one pack made of one level file (the --level option).
  static std::vector<std::shared_ptr<BundleInfo>> SingleLevel(const std::string& levelFile);
};

}  // namespace lumo::pathgrid
