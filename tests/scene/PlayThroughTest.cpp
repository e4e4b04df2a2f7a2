// The real program from an empty data folder to a second start: the first level played by
// name and by drawing, the bonus level after it skipped, the next one left half done, and on the restart the star, the
// pack's progress and the unfinished level's line are all back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "ShippedLevels.h"
#include "board/LevelData.h"
#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kContent = std::string(PATHGRID_SOURCE_DIR) + "/content/";

using ProgramRun = engine::testing::ShellRun;

ProgramRun Play(const std::string& dataDir, const std::string& scriptPath, const std::string& script) {
  ProgramRun run;
  if (!engine::FileStorage::WriteAllText(scriptPath, script)) return run;
  return engine::testing::Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + dataDir +
                                " --input-script " + scriptPath);
}

std::string Draw(float t, const std::vector<CellPos>& line) {
  std::ostringstream out;
  out << t << ' ' << DrawCommand(line) << '\n';
  return out.str();
}

// The texts of the dumped objects of that name.
std::vector<std::string> Texts(const std::string& dumpPath, const std::string& name) {
  std::vector<std::string> texts;
  const engine::Json ui = engine::Json::Parse(engine::FileStorage::ReadAllText(dumpPath).value_or("{}"));
  for (int i = 0; i < ui["objects"].Count(); ++i)
    if (ui["objects"][i]["name"].AsString() == name) texts.push_back(ui["objects"][i]["text"].AsString());
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(PlayThrough, ProgressAndAnUnfinishedLevelSurviveARestart) {
  const int levels = FirstPack()["levelFiles"].Count();
  const std::shared_ptr<LevelData> first = FirstPackLevel(0), second = FirstPackLevel(1);
  ASSERT_TRUE(first && second);
  engine::testing::TempFolder dir;
  const std::string data = dir.path() + "/data";

  // First start: from the main screen to the pack's first level, solved by drawing; the
  // popup's next button leads to the second, where one line is drawn and the game is left.
  std::ostringstream play;
  play << "0.3 tap playButton\n1.0 tap PackListItem#0\n1.7 tap LevelListItem#0\n";
  float t = 2.4f;
  for (const auto& line : first->LinePositions()) {
    play << Draw(t, line);
    t += 0.4f;
  }
  // Times after a wait count on from where it ends. The shipped next button plays a bonus
  // level first; its skip button leads on to the second level, whose start (the second since
  // the popup) offers a free hint, declined here.
  play << t << " wait-for level_complete\n" << t + 0.6f << " tap nextButton\n";
  play << t + 0.7f << " wait-for skipLevelButton\n" << t + 1.0f << " tap skipLevelButton\n";
  play << t + 1.1f << " wait-for free_hint\n" << t + 1.4f << " tap closeButton\n";
  play << Draw(t + 2.2f, second->LinePositions()[0]) << t + 2.8f << " quit\n";
  const ProgramRun played = Play(data, dir.path() + "/play.txt", play.str());
  ASSERT_EQ(played.status, 0) << played.output;
  ASSERT_NE(played.output.find("[GameManager] Level completed: " + *first->Id()), std::string::npos) << played.output;

  // Second start: the star in the top bar, the pack's progress on its row, and the second
  // level opens with its line in place (one of its lines joined).
  std::ostringstream look;
  look << "0.3 tap playButton\n1.0 dump " << dir.path() << "/bundles.json\n1.1 tap PackListItem#0\n";
  look << "1.8 tap LevelListItem#1\n2.6 dump " << dir.path() << "/game.json\n2.7 quit\n";
  const ProgramRun again = Play(data, dir.path() + "/look.txt", look.str());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_TRUE(Has(Texts(dir.path() + "/bundles.json", "progressText"), "1 / " + std::to_string(levels)))
      << *engine::FileStorage::ReadAllText(dir.path() + "/bundles.json");
  const std::string game = dir.path() + "/game.json";
  EXPECT_TRUE(Has(Texts(game, "starAmountText"), "1")) << *engine::FileStorage::ReadAllText(game);
  EXPECT_NE(engine::FileStorage::ReadAllText(game)->find("\"LEVEL 2/" + std::to_string(levels) + "\""),
            std::string::npos);
  const std::string lines = std::to_string(second->LinePositions().size());
  EXPECT_TRUE(Has(Texts(game, "Value"), "1/" + lines)) << *engine::FileStorage::ReadAllText(game);
  EXPECT_FALSE(Has(Texts(game, "Value"), "0/" + lines)) << *engine::FileStorage::ReadAllText(game);
}

}  // namespace
}  // namespace lumo::test
