// The real program driven by names: a player with five stars opens the home tab, buys the
// first task, quits; on the next start the rug lies in the living room, the currency is spent
// and the save holds the room's progress in its usual layout.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";

using ProgramRun = engine::testing::ShellRun;

ProgramRun Headless(const std::string& dataDir, const std::string& script) {
  return engine::testing::Shell("SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " +
                                kProgram + " --headless --window 540x960 --data-dir " + dataDir + " --input-script " +
                                script);
}

// Whether the dump lists a visible object of that name.
bool Shows(const engine::Json& dump, const std::string& name) {
  for (const engine::Json object : dump["objects"].AsArray())
    if (object["name"].AsString() == name) return true;
  return false;
}

// The text of the one visible star-currency counter ("" when there is none or more than one).
std::string CounterText(const engine::Json& dump) {
  std::string text;
  int count = 0;
  for (const engine::Json object : dump["objects"].AsArray())
    if (object["name"].AsString() == "starCurrencyText") text = object["text"].AsString(), ++count;
  return count == 1 ? text : "";
}

TEST(HomeProgramTest, ATaskBoughtByNameIsStillBuiltAfterARestart) {
  engine::testing::TempFolder dir;
  const std::string data = dir.path() + "/data";
  std::filesystem::create_directories(data);
  // A player who has earned five stars and spent none.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(
      data + "/save.json",
      R"({"game":{"home_progress":[],"num_stars_earned":[],"last_completed":[],"level_statuses":[],)"
      R"("level_save_datas":[],"star_amount":5,"star_currency":5,"hint_amount":5,"num_levels_till_ad":3}})"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/buy.txt",
                                                "0.5 tap homeTab\n"
                                                "0.6 wait-for addFurnitureButton\n"
                                                "0.8 tap addFurnitureButton#0\n"
                                                "1.0 wait-text 12%\n"
                                                "1.5 dump " +
                                                    dir.path() +
                                                    "/bought.json\n"
                                                    "2.0 quit\n"));
  const ProgramRun buy = Headless(data, dir.path() + "/buy.txt");
  ASSERT_EQ(buy.status, 0) << buy.output;
  // Buying is an ordinary click: nothing about it is worth a log line.
  for (const char* tag : {"[ClickableListItem]", "[HomeScreen]", "[RoomCatalogue]", "[SvgIcon]"})
    EXPECT_EQ(buy.output.find(tag), std::string::npos) << buy.output;
  const auto bought = engine::FileStorage::ReadAllText(dir.path() + "/bought.json");
  ASSERT_TRUE(bought);
  EXPECT_EQ(CounterText(engine::Json::Parse(*bought)), "0") << "the top bar follows the purchase at once";

  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/look.txt",
                                                "0.5 tap homeTab\n"
                                                "0.6 wait-text 12%\n"
                                                "0.8 wait-for living-rug\n"
                                                "1.0 dump " +
                                                    dir.path() +
                                                    "/again.json\n"
                                                    "1.5 quit\n"));
  const ProgramRun look = Headless(data, dir.path() + "/look.txt");
  ASSERT_EQ(look.status, 0) << look.output;
  const auto again = engine::FileStorage::ReadAllText(dir.path() + "/again.json");
  ASSERT_TRUE(again);
  const engine::Json dump = engine::Json::Parse(*again);
  EXPECT_EQ(dump["screen"].AsString(), "home");
  EXPECT_TRUE(Shows(dump, "living-rug"));
  EXPECT_FALSE(Shows(dump, "living-sofa"));
  // The rug's row is gone: the curtains and the sofa are offered now.
  int rows = 0;
  for (const engine::Json object : dump["objects"].AsArray()) rows += object["name"].AsString() == "TaskItem";
  EXPECT_EQ(rows, 2);

  EXPECT_EQ(CounterText(dump), "0");

  const auto save = engine::FileStorage::ReadAllText(data + "/save.json");
  ASSERT_TRUE(save);
  const engine::Json game = engine::Json::Parse(*save)["game"];
  EXPECT_EQ(game["home_progress"].Dump(), R"([{"pack_id":"living","progress":"0"}])");
  EXPECT_EQ(game["star_currency"].AsInt(), 0);
  EXPECT_EQ(game["star_amount"].AsInt(), 5);
}

}  // namespace
}  // namespace lumo::test
