// Reads content/ once: catalogue, ranks, reminders, popup texts, board style and sounds.
#include "scene/GameContent.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"

namespace lumo::pathgrid {

namespace {
// Turns the JSON files under the content root into the objects GameScene builds from. Load reads
// each file it parses itself through Read and hands the text to a parser, which returns whatever
// it could use and adds a line to a problem list for what it refused. Report then logs that list
// under the file's name. Nothing here stops the start-up on a bad file: a field whose file cannot
// be read keeps the default its member was declared with.
constexpr const char* kTag = "[GameContent] ";
// Upper bound for a pack's star price, low enough that a value which passed the check fits an int.
constexpr int64_t kMaxUnlockStars = 1'000'000;

void Report(const std::vector<std::string>& problems, const std::string& file) {
  for (const std::string& p : problems) engine::Log::Warning(std::string(kTag) + file + ": " + p);
}

// The document in `json`, or nothing after one line in `problems`.
std::optional<engine::Json> ParseDocument(std::string_view json, std::vector<std::string>* problems) {
  // The parser throws on bad syntax. Catching it here lets each caller return its own fallback: an
  // empty list, default texts or the standard button label.
  try {
    return engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    if (problems) problems->push_back(std::string("not JSON: ") + e.what());
    return std::nullopt;
  }
}

// An unreadable file is logged here as an error, with its reason, so Load only has to skip the
// parsing when the result is empty.
std::optional<std::string> Read(const std::string& path) {
  std::string fault;
  auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault);
  if (!text) engine::Log::Error(std::string(kTag) + "Cannot read " + path + ": " + fault);
  return text;
}

}  // namespace

// Faults are contained at the level where they occur: a bad level entry costs that level, a bad
// pack costs that pack, and a bundle is dropped only when it is no object or has no pack array.
// What remains keeps the file's order.
std::vector<std::shared_ptr<BundleInfo>> GameContent::ParseCatalogue(std::string_view json,
                                                                     const std::string& contentFolder,
                                                                     std::vector<std::string>* problems) {
  std::vector<std::shared_ptr<BundleInfo>> bundles;
  // Callers may pass null for problems; the lines are then dropped and the parsing result is the
  // same.
  auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  const std::optional<engine::Json> document = ParseDocument(json, problems);
  if (!document) return bundles;
  const engine::Json& root = *document;
  const engine::Json list = root["bundles"];
  if (!list.IsArray()) {
    problem("no list of bundles");
    return bundles;
  }
  for (int b = 0; b < list.Count(); ++b) {
    const engine::Json bundleJson = list[b];
    if (!bundleJson.IsObject() || !bundleJson["packs"].IsArray()) {
      problem("bundle " + std::to_string(b) + " has no list of packs; left out");
      continue;
    }
    auto bundle = std::make_shared<BundleInfo>();
    bundle->bundleName = bundleJson["bundleName"].AsString();
    bundle->packListItemTemplate = bundleJson["packListItemTemplate"].AsString();
    const engine::Json packs = bundleJson["packs"];
    for (int p = 0; p < packs.Count(); ++p) {
      const engine::Json packJson = packs[p];
      // Positions count from 0 in the file, including entries left out, so "bundle 0 pack 2" is
      // the third pack written there.
      const std::string where = "bundle " + std::to_string(b) + " pack " + std::to_string(p);
      if (!packJson.IsObject() || !packJson["packId"].IsString() || packJson["packId"].AsString().empty()) {
        problem(where + " has no pack id; left out");
        continue;
      }
      auto pack = std::make_shared<PackInfo>();
      pack->packId = packJson["packId"].AsString();
      pack->packName = packJson["packName"].AsString();
      pack->packDescription = packJson["packDescription"].AsString();
      const engine::Json unlockType = packJson["unlockType"];
      const engine::Json stars = packJson["unlockStarsAmount"];
      // A missing price is accepted. A written one must be a whole number from 0 to 1,000,000: 2.5
      // is refused because no whole number equals it, and so is -1. The range is tested before
      // AsLong, so a huge number never reaches that conversion.
      const bool starsOk = stars.IsNull() || (stars.IsNumber() && stars.AsDouble() >= 0 &&
                                              stars.AsDouble() <= static_cast<double>(kMaxUnlockStars) &&
                                              stars.AsDouble() == static_cast<double>(stars.AsLong()));
      if (!starsOk ||
          !(unlockType.IsNull() || (unlockType.IsNumber() && (unlockType.AsInt() == 0 || unlockType.AsInt() == 1)))) {
        // A pack whose rule cannot be read stays closed rather than open to everyone.
        problem(where + " (\"" + pack->packId + "\") has no readable unlock rule; left out");
        continue;
      }
      // The check above lets no number but 0 or 1 reach this cast; a missing type takes what AsInt
      // gives for null.
      pack->unlockType = static_cast<PackUnlockType>(unlockType.AsInt());
      pack->unlockStarsAmount = stars.AsInt();
      const engine::Json files = packJson["levelFiles"];
      for (int f = 0; f < files.Count(); ++f) {
        if (!files[f].IsString()) {
          problem(where + " (\"" + pack->packId + "\") level " + std::to_string(f) + " is no file name; left out");
          continue;
        }
        // The name is joined on without a separator, so contentFolder must end in a slash. With
        // the root "." Load passes "./content/", and a file "a.json" becomes "./content/a.json".
        pack->levelFiles.push_back(
            engine::TextAsset::Deferred(contentFolder + files[f].AsString(), engine::FileCaps::kLevel));
      }
      // A pack without levels is reported but still added, unlike one without an id.
      if (pack->levelFiles.empty()) problem(where + " (\"" + pack->packId + "\") has no levels");
      // The move empties pack, so every message that quotes its packId has to come before this.
      bundle->packInfos.push_back(std::move(pack));
    }
    // A bundle stays in the list even if all its packs were refused.
    bundles.push_back(std::move(bundle));
  }
  if (bundles.empty()) problem("no bundles");
  return bundles;
}

// Ranks keep the order of the file; nothing here sorts them.
std::vector<RankSystem> GameContent::ParseRanks(std::string_view json, std::vector<std::string>* problems) {
  std::vector<RankSystem> ranks;
  auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  const std::optional<engine::Json> document = ParseDocument(json, problems);
  if (!document) return ranks;
  const engine::Json& root = *document;
  const engine::Json list = root["ranks"];
  for (int i = 0; i < list.Count(); ++i) {
    const engine::Json r = list[i];
    const engine::Json stars = r["stars"];
    // A span of 0 or less is refused along with a missing name; the image is not checked.
    if (!r["rankName"].IsString() || !stars.IsNumber() || stars.AsInt() <= 0) {
      problem("rank " + std::to_string(i) + " has no name or no positive star span; left out");
      continue;
    }
    ranks.push_back(RankSystem{r["image"].AsString(), r["rankName"].AsString(), stars.AsInt()});
  }
  if (ranks.empty()) problem("no ranks");
  return ranks;
}

// Whatever could be read is returned even when a problem is reported, so one missing text does not
// discard the others.
ReminderTexts GameContent::ParseReminders(std::string_view json, std::vector<std::string>* problems) {
  ReminderTexts texts;
  auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  const std::optional<engine::Json> document = ParseDocument(json, problems);
  if (!document) return texts;
  const engine::Json& root = *document;
  for (int i = 0; i < root["titles"].Count(); ++i)
    if (root["titles"][i].IsString()) texts.titles.push_back(root["titles"][i].AsString());
  texts.body = root["body"].AsString();
  texts.inactivityTitle = root["inactivityTitle"].AsString();
  texts.inactivityBody = root["inactivityBody"].AsString();
  const engine::Json color = root["smallIconColor"];
  // The colour is replaced only when exactly four components are given; otherwise the default of
  // ReminderTexts stands.
  if (color.Count() == 4)
    texts.smallIconColor =
        engine::Color(color[0].AsFloat(), color[1].AsFloat(), color[2].AsFloat(), color[3].AsFloat());
  if (texts.titles.empty() || texts.body.empty() || texts.inactivityTitle.empty())
    problem("the reminder titles or bodies are missing");
  return texts;
}

// Bad syntax, a label that is no string and an empty label all end in the same fallback, so the
// button always has a text.
std::string GameContent::ParseNextButtonLabel(std::string_view json, std::vector<std::string>* problems) {
  const std::optional<engine::Json> document = ParseDocument(json, problems);
  if (!document) return GameManager::kNextLevelLabel;
  const engine::Json label = (*document)["nextButtonLabel"];
  if (!label.IsString() || label.AsString().empty()) {
    if (problems) problems->push_back("no \"nextButtonLabel\" text; the next button advances");
    return GameManager::kNextLevelLabel;
  }
  return label.AsString();
}

// Always returns one bundle with one pack, which GameScene relies on when it takes the first of
// each. The path is used as given, without the content folder in front.
std::vector<std::shared_ptr<BundleInfo>> GameContent::SingleLevel(const std::string& levelFile) {
  auto pack = std::make_shared<PackInfo>();
  pack->packId = engine::TextAsset::NameOf(levelFile);
  pack->packName = pack->packId;
  pack->levelFiles.push_back(engine::TextAsset::Deferred(levelFile, engine::FileCaps::kLevel));
  auto bundle = std::make_shared<BundleInfo>();
  // Has to read packId before the next line moves the pack away.
  bundle->bundleName = pack->packId;
  bundle->packInfos.push_back(std::move(pack));
  return {bundle};
}

std::unique_ptr<GameContent> GameContent::Load(const std::string& contentRoot) {
  auto content = std::make_unique<GameContent>();
  const std::string root = contentRoot + "/";
  std::vector<std::string> problems;
  if (auto text = Read(root + kCatalogueFile)) {
    content->bundleInfos = ParseCatalogue(*text, root + "content/", &problems);
    Report(problems, kCatalogueFile);
  }
  // The list is shared by all the files; without clearing it, the catalogue's problems would be
  // logged again under the ranks file.
  problems.clear();
  if (auto text = Read(root + kRanksFile)) {
    content->ranks = ParseRanks(*text, &problems);
    Report(problems, kRanksFile);
  }
  problems.clear();
  if (auto text = Read(root + kRemindersFile)) {
    content->reminders = ParseReminders(*text, &problems);
    Report(problems, kRemindersFile);
  }
  problems.clear();
  if (auto text = Read(root + kLevelCompleteFile)) {
    content->nextButtonLabel = ParseNextButtonLabel(*text, &problems);
    Report(problems, kLevelCompleteFile);
  }
  if (auto text = Read(root + kServicesFile)) {
    // With exceptions switched off, bad syntax yields a discarded value, which is no object
    // either, so both cases reach the warning below.
    nlohmann::json services = nlohmann::json::parse(*text, nullptr, false);
    if (services.is_object())
      content->services = std::move(services);
    else
      engine::Log::Warning(std::string(kTag) + kServicesFile + ": not a JSON object; the services keep their defaults");
  }
  // These loaders get the root without the trailing slash and do not add to the problem list here.
  content->boardStyle = BoardStyle::Load(contentRoot);
  content->menuStyle = MenuStyle::Load(contentRoot);
  content->sounds = SoundList::Load(contentRoot);
  content->rooms = RoomCatalogue::Load(contentRoot);
  return content;
}

}  // namespace lumo::pathgrid
