// The real game program: a scripted headless run that solves a level, a window under Xvfb
// driven by xdotool, and what happens without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "GameScreenFixture.h"
#include "board/LevelData.h"
#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"
#include "scene/BoardStyle.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";

using engine::testing::Shell;
using engine::testing::ShellRun;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Mouse gestures along every line of the solution, in window pixels.
std::string SolvingScript(GameScreenFixture& f, float& t) {
  std::ostringstream script;
  for (const auto& line : f.Solution()) {
    for (size_t i = 0; i < line.size(); ++i) {
      const engine::Vector2 p = f.WindowPoint(line[i]);
      t += i == 0 ? 0.15f : 0.05f;
      script << t << (i == 0 ? " down " : " drag ") << p.x << ' ' << p.y << '\n';
    }
    const engine::Vector2 p = f.WindowPoint(line.back());
    t += 0.05f;
    script << t << " up " << p.x << ' ' << p.y << '\n';
  }
  return script.str();
}

TEST(Program, ScriptedRunSolvesALevelFileAndThePopupLeadsOnLeavingTheSaveAsItWas) {
  engine::testing::TempFolder dir;
  const std::string level = FixtureLevel("window-5x5");
  std::string script;
  {
    GameScreenFixture layout(540, 960, level);  // where the program will draw the cells
    float t = 0.2f;
    script = SolvingScript(layout, t);
    // The level-complete popup leads on: its replay button starts the level again (the only
    // one there is).
    script += std::to_string(t + 0.1f) + " wait-for level_complete\n" + std::to_string(t + 0.6f) +
              " tap replayButton\n" + std::to_string(t + 1.1f) + " quit\n";
  }
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/solve.txt", script));
  // The player's own save, from a usual start: a level file from outside the catalogue must
  // leave it as it was.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/quit.txt", "0.3 quit\n"));
  ASSERT_EQ(Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + dir.path() +
                  "/data --input-script " + dir.path() + "/quit.txt")
                .status,
            0);
  const auto before = engine::FileStorage::ReadAllText(dir.path() + "/data/save.json");
  ASSERT_TRUE(before);
  const ShellRun run =
      Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kProgram + " --data-dir " + dir.path() +
            "/data --window 540x960 --level " + level + " --input-script " + dir.path() + "/solve.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "[GameManager] Level completed: window-5x5"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "[GameManager] Level started: window-5x5"), 2) << run.output;
  EXPECT_EQ(engine::FileStorage::ReadAllText(dir.path() + "/data/save.json"), before);
}

// A headless run stopped by SIGTERM (a test runner's timeout, a supervisor) ends as on a quit:
// status 0 and the save written.
TEST(Program, HeadlessRunStoppedByTermSignalStillSaves) {
  engine::testing::TempFolder dir;
  const std::string log = dir.path() + "/game.log";
  const std::string session = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kProgram + " --data-dir " +
                              dir.path() + "/data --level " + FixtureLevel("window-5x5") + " 2>" + log +
                              " &\n"
                              "pid=$!\n"
                              "for i in $(seq 300); do grep -q 'Level started' " +
                              log +
                              " && break; sleep 0.1; done\n"
                              "kill $pid; wait $pid\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/session.sh", session));
  const ShellRun run = Shell("sh " + dir.path() + "/session.sh");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(engine::FileStorage::Exists(dir.path() + "/data/save.json"));
}

// Without --level the game opens on the main screen; the menus lead by name to the first
// pack's first level; solving it is kept (the save records it) and the level-complete
// popup's next button moves the game on, through a skipped bonus level, to the second.
TEST(Program, MenusLeadToTheFirstShippedLevelAndSolvingItMovesOnToTheNext) {
  const std::string content = std::string(PATHGRID_SOURCE_DIR) + "/content/";
  auto catalogue = engine::FileStorage::ReadAllText(content + "catalogue.json");
  if (!catalogue) GTEST_SKIP() << "no catalogue shipped yet";
  const engine::Json pack = engine::Json::Parse(*catalogue)["bundles"][0]["packs"][0];
  auto asset = engine::TextAsset::Load(content + pack["levelFiles"][0].AsString());
  ASSERT_TRUE(asset);
  LevelData level(std::make_shared<const engine::TextAsset>(*asset), "first", 0);
  std::ostringstream script;
  script << "0.3 tap playButton\n1.0 tap PackListItem#0\n1.7 tap LevelListItem#0\n";
  float t = 2.4f;
  for (const auto& line : level.LinePositions()) {
    script << t << " draw";
    for (const CellPos& cell : line) script << ' ' << cell.row << ' ' << cell.col;
    script << '\n';
    t += 0.4f;
  }
  // Later times count from the end of a wait. The shipped next button plays a bonus level,
  // whose skip button moves on to the second.
  script << t << " wait-for level_complete\n" << t + 0.6f << " tap nextButton\n";
  script << t + 0.7f << " wait-for skipLevelButton\n" << t + 1.0f << " tap skipLevelButton\n";
  engine::testing::TempFolder dir;
  script << t + 1.8f << " dump " << dir.path() << "/ui.json\n" << t + 1.9f << " quit\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/solve.txt", script.str()));
  const ShellRun run = Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + dir.path() +
                             "/data --input-script " + dir.path() + "/solve.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "[ScreenController] Showing screen main"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "[ScreenController] Showing screen game"), 1) << run.output;
  auto save = engine::FileStorage::ReadAllText(dir.path() + "/data/save.json");
  ASSERT_TRUE(save);
  const engine::Json game = engine::Json::Parse(*save)["game"];
  EXPECT_EQ(game["star_amount"].AsInt(), 1) << *save;
  EXPECT_EQ(game["last_completed"][0]["pack_id"].AsString(), pack["packId"].AsString()) << *save;
  EXPECT_EQ(game["last_completed"][0]["last_completed_level"].AsInt(), 0) << *save;
  // The top bar tells the second level of the pack.
  const std::string second = "LEVEL 2/" + std::to_string(pack["levelFiles"].Count());
  auto dump = engine::FileStorage::ReadAllText(dir.path() + "/ui.json");
  ASSERT_TRUE(dump);
  EXPECT_NE(dump->find("\"" + second + "\""), std::string::npos) << *dump;
}

TEST(Program, ScreenshotAfterAScriptShowsItsLastFrame) {
  engine::testing::TempFolder dir;
  const std::string level = FixtureLevel("window-5x5");
  std::string script;
  engine::Vector2 a, b;
  {
    GameScreenFixture layout(540, 960, level);
    const auto line = layout.Solution()[0];
    a = layout.WindowPoint(line.front());
    b = layout.WindowPoint(line[1]);
    script = "0.2 down " + std::to_string(a.x) + " " + std::to_string(a.y) + "\n0.3 drag " + std::to_string(b.x) + " " +
             std::to_string(b.y) + "\n0.4 up " + std::to_string(b.x) + " " + std::to_string(b.y) + "\n";
  }
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/move.txt", script));
  const std::string png = dir.path() + "/shot.png";
  const ShellRun run = Shell("env -u DISPLAY " + kProgram + " --data-dir " + dir.path() + "/data --level " + level +
                             " --input-script " + dir.path() + "/move.txt --screenshot " + png);
  EXPECT_EQ(run.status, 0) << run.output;
  // The picture shows the first line drawn from its dot into the next cell.
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->w, 540);
  EXPECT_EQ(rgb->h, 960);
  const engine::Color want = BoardStyle::Load(PATHGRID_SOURCE_DIR).lineColors[0];
  for (engine::Vector2 p : {a, b, (a + b) * 0.5f}) {
    const Uint8* px =
        static_cast<const Uint8*>(rgb->pixels) + static_cast<int>(p.y) * rgb->pitch + static_cast<int>(p.x) * 3;
    EXPECT_NEAR(px[0] / 255.0f, want.r, 0.02f) << p.x << "," << p.y;
    EXPECT_NEAR(px[1] / 255.0f, want.g, 0.02f) << p.x << "," << p.y;
    EXPECT_NEAR(px[2] / 255.0f, want.b, 0.02f) << p.x << "," << p.y;
  }
  SDL_FreeSurface(rgb);
}

TEST(Program, WithoutADisplayItSaysSoAndStops) {
  engine::testing::TempFolder dir;
  const ShellRun run =
      Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kProgram + " --data-dir " + dir.path() + "/data");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Count(run.output, "\n"), 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  const ShellRun bad = Shell(kProgram + " --window 12");
  EXPECT_EQ(bad.status, 2) << bad.output;
  engine::testing::TempFolder scriptDir;
  ASSERT_TRUE(engine::FileStorage::WriteAllText(scriptDir.path() + "/bad.txt", "0.1 press 1 2\n"));
  const ShellRun badScript = Shell(kProgram + " --screenshot x.png --input-script " + scriptDir.path() + "/bad.txt");
  EXPECT_EQ(badScript.status, 2);
  EXPECT_NE(badScript.output.find("line 1"), std::string::npos) << badScript.output;
}

// Scripts address the board by cells and the UI by name: a headless run draws the solution
// with "draw", dumps the UI, and a name that matches nothing is a script error that the run
// reports and ends with status 2, once the script is over.
TEST(Program, HeadlessScriptDrawsByCellsDumpsTheUiAndReportsAMissingName) {
  engine::testing::TempFolder dir;
  const std::string level = FixtureLevel("window-5x5");
  std::ostringstream script;
  {
    GameScreenFixture layout(540, 960, level);
    float t = 0.3f;
    for (const auto& line : layout.Solution()) {
      script << t << " draw";
      for (const CellPos& cell : line) script << ' ' << cell.row << ' ' << cell.col;
      script << '\n';
      t += 0.5f;
    }
    script << t << " dump " << dir.path() << "/ui.json\n";
    script << t + 0.1f << " tap noSuchButton\n";
    script << t + 0.2f << " draw 40 40\n";
  }
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/play.txt", script.str()));
  const std::string run = kProgram + " --headless --data-dir " + dir.path() + "/data --level " + level;
  const ShellRun played = Shell("SDL_AUDIODRIVER=dummy " + run + " --input-script " + dir.path() + "/play.txt");
  EXPECT_EQ(played.status, 2) << played.output;
  EXPECT_EQ(Count(played.output, "[GameManager] Level completed: window-5x5"), 1) << played.output;
  EXPECT_EQ(Count(played.output, "nothing visible is named \"noSuchButton\""), 1) << played.output;
  EXPECT_EQ(Count(played.output, "cell 40 40 is not on the board"), 1) << played.output;
  EXPECT_TRUE(engine::FileStorage::Exists(dir.path() + "/data/save.json")) << "the end of a script is an exit";

  std::optional<std::string> dump = engine::FileStorage::ReadAllText(dir.path() + "/ui.json");
  ASSERT_TRUE(dump);
  const engine::Json ui = engine::Json::Parse(*dump);
  ASSERT_GT(ui["objects"].Count(), 0);
  bool boardSeen = false;
  for (int i = 0; i < ui["objects"].Count(); ++i) {
    const engine::Json rect = ui["objects"][i]["rect"];
    ASSERT_EQ(rect.Count(), 4);
    // Everything listed is at least partly inside the 540 x 960 window.
    EXPECT_LT(rect[0].AsInt(), 540);
    EXPECT_LT(rect[1].AsInt(), 960);
    EXPECT_GT(rect[0].AsInt() + rect[2].AsInt(), 0);
    EXPECT_GT(rect[1].AsInt() + rect[3].AsInt(), 0);
    boardSeen = boardSeen || ui["objects"][i]["interactable"].AsBool();
  }
  EXPECT_TRUE(boardSeen) << *dump;

  // The same run without the bad lines ends with status 0, and a script whose times no run
  // reaches is refused before anything starts.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/quiet.txt", "0.5 dump " + dir.path() + "/ui.json\n"));
  EXPECT_EQ(Shell(run + " --input-script " + dir.path() + "/quiet.txt").status, 0);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/far.txt", "100000 quit\n"));
  const ShellRun far = Shell(run + " --input-script " + dir.path() + "/far.txt");
  EXPECT_EQ(far.status, 2);
  EXPECT_NE(far.output.find("line 1: a time beyond a day"), std::string::npos) << far.output;
  EXPECT_EQ(Shell(kProgram + " --headless --data-dir " + dir.path() + "/data").status, 2)
      << "--headless needs a script";
}

// The program loads its preferences at start-up and writes them with the save: a store with a
// bad key is read (the good keys kept, one warning), written back clean at the end of the run,
// and the next run reads it without a word.
TEST(Program, PreferencesAreLoadedAtStartAndWrittenWithTheSave) {
  engine::testing::TempFolder dir;
  ASSERT_EQ(Shell("mkdir -p " + dir.path() + "/data").status, 0);
  const std::string prefs = dir.path() + "/data/prefs.json";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(prefs, "{\"todayBest\":12,\"isRate\":1,\"bad\":\"x\"}"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/end.txt", "0.5 dump " + dir.path() + "/ui.json\n"));
  const std::string run = kProgram + " --headless --data-dir " + dir.path() + "/data --level " +
                          FixtureLevel("window-5x5") + " --input-script " + dir.path() + "/end.txt";
  const ShellRun first = Shell(run);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Count(first.output, "[Prefs] Unreadable preferences in " + prefs), 1) << first.output;
  const engine::Json written = engine::Json::Parse(engine::FileStorage::ReadAllText(prefs).value_or("null"));
  EXPECT_EQ(written["todayBest"].AsInt(), 12);
  EXPECT_EQ(written["isRate"].AsInt(), 1);
  EXPECT_FALSE(written.HasKey("bad"));

  const ShellRun second = Shell(run);
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Count(second.output, "[Prefs]"), 0) << second.output;
  EXPECT_EQ(engine::Json::Parse(engine::FileStorage::ReadAllText(prefs).value_or("null"))["todayBest"].AsInt(), 12);
}

// A preference the player sets survives a restart: the colour-labels switch of the settings
// popup is turned on (a press on its right half), the run ends, and the next run's settings
// popup shows it on.
TEST(Program, APreferenceThePlayerSetsIsThereAfterARestart) {
  engine::testing::TempFolder dir;
  const std::string run = kProgram + " --headless --data-dir " + dir.path() + "/data --input-script " + dir.path();
  // Where the switch is, and where its knob sits, with the settings popup open.
  auto settings = [&](const std::string& name, const std::string& between) {
    const std::string dump = dir.path() + "/" + name + ".json";
    EXPECT_TRUE(engine::FileStorage::WriteAllText(
        dir.path() + "/" + name + ".txt",
        "0.5 tap settingsButton\n0.5 wait-for settings\n1.5 dump " + dump + "\n" + between));
    const ShellRun shown = Shell(run + "/" + name + ".txt");
    EXPECT_EQ(shown.status, 0) << shown.output;
    const engine::Json ui = engine::Json::Parse(engine::FileStorage::ReadAllText(dump).value_or("null"));
    engine::Json toggle, knob;
    for (int i = 0; i < ui["objects"].Count(); ++i) {
      if (ui["objects"][i]["name"].AsString() == "colorLabelsToggle") toggle = ui["objects"][i]["rect"];
      if (!toggle.IsNull() && knob.IsNull() && ui["objects"][i]["name"].AsString() == "handle")
        knob = ui["objects"][i]["rect"];
    }
    EXPECT_FALSE(toggle.IsNull()) << *engine::FileStorage::ReadAllText(dump);
    EXPECT_FALSE(knob.IsNull());
    return std::make_pair(toggle, knob);
  };
  auto [toggle, offKnob] = settings("first", "");
  ASSERT_FALSE(toggle.IsNull());
  const int x = toggle[0].AsInt() + toggle[2].AsInt() * 4 / 5, y = toggle[1].AsInt() + toggle[3].AsInt() / 2;
  const std::string press = "2 down " + std::to_string(x) + " " + std::to_string(y) + "\n2.05 up " + std::to_string(x) +
                            " " + std::to_string(y) + "\n3 tap doneButton\n";
  settings("switch", press);
  const engine::Json prefs =
      engine::Json::Parse(engine::FileStorage::ReadAllText(dir.path() + "/data/prefs.json").value_or("null"));
  EXPECT_EQ(prefs["colorLabels"].AsInt(), 1);

  auto [sameToggle, onKnob] = settings("restarted", "");
  ASSERT_FALSE(onKnob.IsNull());
  const int centre = toggle[0].AsInt() + toggle[2].AsInt() / 2;
  EXPECT_LT(offKnob[0].AsInt() + offKnob[2].AsInt() / 2, centre) << "off: the knob on the left";
  EXPECT_GT(onKnob[0].AsInt() + onKnob[2].AsInt() / 2, centre) << "on after the restart: on the right";
}

// A kill in the middle of play loses at most the last second: a line drawn on the first
// level reaches the save file while the program is still running (no pause, no exit), and a
// kill -9 then leaves it there.
TEST(Program, AMoveIsOnDiskWithinASecondSoAKillKeepsIt) {
  const std::string content = std::string(PATHGRID_SOURCE_DIR) + "/content/";
  auto catalogue = engine::FileStorage::ReadAllText(content + "catalogue.json");
  if (!catalogue) GTEST_SKIP() << "no catalogue shipped yet";
  const std::string file = engine::Json::Parse(*catalogue)["bundles"][0]["packs"][0]["levelFiles"][0].AsString();
  const std::string text = engine::FileStorage::ReadAllText(content + file).value_or("");
  const engine::Json level = engine::Json::Parse(text.substr(text.find('\n') + 1));
  const engine::Json line = level["line_coords"][0];
  std::string cells;
  for (int i = 0; i < line.Count(); ++i) cells += " " + std::to_string(line[i].AsInt());

  engine::testing::TempFolder dir;
  // The last wait never ends: the program runs on (for ten seconds) until it is killed.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/play.txt",
                                                "0.5 tap playButton\n1 tap PackListItem#0\n1.5 tap LevelListItem#0\n"
                                                "2.5 draw" +
                                                    cells + "\n3 wait-for neverShown\n"));
  const std::string save = dir.path() + "/data/save.json";
  const std::string session = kProgram + " --headless --data-dir " + dir.path() + "/data --input-script " + dir.path() +
                              "/play.txt 2>/dev/null &\n"
                              "pid=$!\n"
                              "for i in $(seq 80); do grep -q '\"num_moves\":1' " +
                              save +
                              " 2>/dev/null && break; sleep 0.1; done\n"
                              "kill -9 $pid || exit 3\n"  // it must still be running
                              "wait $pid; exit 0\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/session.sh", session));
  const ShellRun run = Shell("sh " + dir.path() + "/session.sh");
  ASSERT_EQ(run.status, 0) << "the program was gone before the move reached the disk\n" << run.output;
  const engine::Json game = engine::Json::Parse(engine::FileStorage::ReadAllText(save).value_or("{}"))["game"];
  ASSERT_EQ(game["level_save_datas"].Count(), 1) << *engine::FileStorage::ReadAllText(save);
  EXPECT_EQ(game["level_save_datas"][0]["num_moves"].AsInt(), 1);
}

// The window opens in portrait, is turned into a landscape one, and is then played with the
// mouse: resizing re-lays the screen out and pointer positions follow.
TEST(Program, WindowUnderXvfbResizesAndAnswersMouseDrags) {
  if (Shell("command -v xvfb-run && command -v xdotool").status != 0) GTEST_SKIP() << "needs xvfb-run and xdotool";
  engine::testing::TempFolder dir;
  const std::string level = FixtureLevel("window-5x5");
  std::ostringstream drags;
  {
    GameScreenFixture layout(960, 540, level);
    for (const auto& line : layout.Solution()) {
      const engine::Vector2 first = layout.WindowPoint(line.front());
      drags << "xdotool mousemove --window $win " << first.x << ' ' << first.y << " mousedown 1\n";
      for (size_t i = 1; i < line.size(); ++i) {
        const engine::Vector2 p = layout.WindowPoint(line[i]);
        drags << "sleep 0.05; xdotool mousemove --window $win " << p.x << ' ' << p.y << "\n";
      }
      drags << "sleep 0.05; xdotool mouseup 1; sleep 0.1\n";
    }
  }
  // No window manager: the window sits where SDL puts it, and --window moves relative to it.
  // Drags start once the level is on the board (the program says so in its log); with no
  // window manager the window sits where SDL put it, and --window moves relative to it.
  const std::string log = dir.path() + "/game.log";
  const std::string session = "LSAN_OPTIONS=suppressions=" + std::string(PATHGRID_SOURCE_DIR) +
                              "/tests/scene/lsan-system.supp " + "SDL_AUDIODRIVER=no-such-driver " + kProgram +
                              " --data-dir " + dir.path() + "/data --level " + level + " --window 540x960 2>" + log +
                              " &\n"
                              "pid=$!\n"
                              "win=$(xdotool search --sync --name Pathgrid | head -n 1)\n"
                              "for i in $(seq 300); do grep -q 'Level started' " +
                              log +
                              " && break; sleep 0.1; done\n"
                              "xdotool windowsize $win 960 540\n"
                              "sleep 1\n" +
                              drags.str() +
                              "sleep 1.5\n"
                              "xdotool getwindowgeometry $win\n"
                              "kill $pid; wait $pid; status=$?\n"
                              "cat " +
                              log +
                              "\n"
                              "exit $status\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir.path() + "/session.sh", session));
  const ShellRun run = Shell("env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER xvfb-run -a -s '-screen 0 1280x1024x24' sh " +
                             dir.path() + "/session.sh");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Geometry: 960x540"), std::string::npos) << run.output;
  EXPECT_EQ(Count(run.output, "[GameManager] Level completed: window-5x5"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "No audio device"), 1) << run.output;
}

}  // namespace
}  // namespace lumo::test
