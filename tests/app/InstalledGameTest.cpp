// The game as `cmake --install` lays it out under a staging root (as a package build does):
// the menu entry and its icon, and the installed program started from an unrelated folder,
// which must play on its installed content and prebuilt pictures, not on the build tree's.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

using engine::testing::Shell;
using engine::testing::ShellRun;
namespace fs = std::filesystem;

// A fresh install of this build: DESTDIR staging with the /usr prefix of the Debian package.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const ShellRun install = Shell("DESTDIR=" + root_.path() + " " + PATHGRID_CMAKE_COMMAND + " --install " +
                                   PATHGRID_BINARY_DIR + " --prefix /usr");
    ASSERT_EQ(install.status, 0) << install.output;
  }

  std::string Usr(const std::string& path) const { return root_.path() + "/usr/" + path; }

  // The installed game run from a folder of its own with a clean environment for its data.
  ShellRun RunInstalled(const std::string& arguments) const {
    return Shell("(cd " + elsewhere_.path() + " && env -u PATHGRID_CONTENT_ROOT " + Usr("bin/pathgrid") + " " +
                 arguments + ")");
  }

  engine::testing::TempFolder root_;
  engine::testing::TempFolder elsewhere_;
};

// "Key=value" of the desktop entry's main group, "" when missing.
std::string DesktopValue(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// The names and texts of the objects a script's dump saw, in order.
std::vector<std::string> DumpedObjects(const std::string& dumpPath) {
  std::vector<std::string> objects;
  const engine::Json ui = engine::Json::Parse(engine::FileStorage::ReadAllText(dumpPath).value_or("{}"));
  objects.push_back(ui["screen"].AsString());
  for (int i = 0; i < ui["objects"].Count(); ++i)
    objects.push_back(ui["objects"][i]["name"].AsString() + ": " + ui["objects"][i]["text"].AsString());
  return objects;
}

// The first level file under a folder of packs, in name order ("" when there is none).
std::string FirstLevelFile(const std::string& levels) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(levels, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files.empty() ? std::string() : files.front();
}

// RGB24 pixels of a PNG, empty when it cannot be read.
std::vector<Uint8> Pixels(const std::string& png) {
  std::vector<Uint8> out;
  SDL_Surface* shot = IMG_Load(png.c_str());
  if (!shot) return out;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(shot);
  if (!rgb) return out;
  for (int y = 0; y < rgb->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
    out.insert(out.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return out;
}

TEST_F(InstalledGame, ProgramsHaveManualPagesAndTheMenuEntryNamesOneAndAnIconOfEverySize) {
  for (const std::string program : {"pathgrid", "pathgrid-server", "pathgrid-levels"}) {
    EXPECT_TRUE(fs::is_regular_file(Usr("bin/") + program)) << program;
    EXPECT_GT(fs::file_size(Usr("share/man/man6/") + program + ".6.gz"), 100u) << program << " has a manual page";
  }
  EXPECT_FALSE(fs::exists(Usr("bin/pathgrid-assets"))) << "a build-time tool is not shipped";

  const auto entry = engine::testing::FileLines(Usr("share/applications/pathgrid.desktop"));
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry.front(), "[Desktop Entry]");
  EXPECT_EQ(DesktopValue(entry, "Type"), "Application");
  const std::string exec = DesktopValue(entry, "Exec");
  EXPECT_TRUE(fs::is_regular_file(Usr("bin/") + exec.substr(0, exec.find(' ')))) << exec;
  const std::string icon = DesktopValue(entry, "Icon");
  ASSERT_FALSE(icon.empty());
  const std::string svg =
      engine::FileStorage::ReadAllText(Usr("share/icons/hicolor/scalable/apps/") + icon + ".svg").value_or("");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // Each PNG is a square of exactly its theme folder's size.
  int sizes = 0;
  for (const auto& folder : fs::directory_iterator(Usr("share/icons/hicolor"))) {
    const std::string name = folder.path().filename().string();
    if (name == "scalable") continue;
    const std::string png = folder.path().string() + "/apps/" + icon + ".png";
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << png << ": " << IMG_GetError();
    EXPECT_EQ(std::to_string(picture->w) + "x" + std::to_string(picture->h), name);
    SDL_FreeSurface(picture);
    ++sizes;
  }
  EXPECT_GE(sizes, 4);
}

TEST_F(InstalledGame, PlaysFromAnyFolderOnItsInstalledContentAndPrebuiltPictures) {
  // The bundle screen shows the catalogue: the installed game's is the build tree's.
  const std::string script = elsewhere_ / "bundles.txt";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(
      script, "0.5 tap playButton\n1.5 dump " + (elsewhere_ / "seen.json") + "\n1.6 quit\n"));
  const ShellRun tree = Shell(std::string(PATHGRID_BINARY_DIR) + "/pathgrid --headless --data-dir " +
                              (elsewhere_ / "tree-data") + " --input-script " + script);
  ASSERT_EQ(tree.status, 0) << tree.output;
  const auto fromTree = DumpedObjects(elsewhere_ / "seen.json");
  ASSERT_FALSE(fs::exists(elsewhere_ / "content"));
  const ShellRun installed =
      RunInstalled("--headless --data-dir " + (elsewhere_ / "data") + " --input-script " + script);
  ASSERT_EQ(installed.status, 0) << installed.output;
  EXPECT_EQ(installed.output.find("[Game] no"), std::string::npos) << installed.output;
  EXPECT_EQ(DumpedObjects(elsewhere_ / "seen.json"), fromTree);
  EXPECT_EQ(fromTree.front(), "bundles");

  // A board drawn with the installed cell picture, then with that picture replaced: what the
  // game shows changes, so it read the installed one (and did not draw its own).
  const std::string level = FirstLevelFile(Usr("share/pathgrid/content/levels"));
  const std::string background = Usr("share/pathgrid/prebuilt/art/background.rgba");
  ASSERT_TRUE(fs::is_regular_file(level));
  ASSERT_TRUE(fs::is_regular_file(background));
  const ShellRun first =
      RunInstalled("--data-dir " + (elsewhere_ / "board-data") + " --level " + level + " --screenshot first.png");
  ASSERT_EQ(first.status, 0) << first.output;
  const auto size = fs::file_size(background);
  std::string magenta;
  for (uintmax_t i = 0; i < size / 4; ++i) magenta.append("\xff\x00\xff\xff", 4);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(background, magenta));
  const ShellRun second =
      RunInstalled("--data-dir " + (elsewhere_ / "board-data") + " --level " + level + " --screenshot second.png");
  ASSERT_EQ(second.status, 0) << second.output;
  const auto a = Pixels(elsewhere_ / "first.png");
  const auto b = Pixels(elsewhere_ / "second.png");
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  size_t changed = 0;
  for (size_t i = 0; i < a.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++changed;
  // The empty cells cover about half the window.
  EXPECT_GT(changed, a.size() / 3 / 5);
}

// The installed game's window carries the icon, and the class the menu entry names for it, so
// that a desktop shows the entry's icon and name on the running game.
TEST_F(InstalledGame, WindowCarriesTheIconAndTheClassOfTheMenuEntry) {
  if (Shell("command -v xvfb-run && command -v xdotool && command -v xprop").status != 0)
    GTEST_SKIP() << "needs xvfb-run, xdotool and xprop";
  const auto entry = engine::testing::FileLines(Usr("share/applications/pathgrid.desktop"));
  const std::string wmClass = DesktopValue(entry, "StartupWMClass");
  ASSERT_FALSE(wmClass.empty());
  const std::string session = "LSAN_OPTIONS=suppressions=" + std::string(PATHGRID_SOURCE_DIR) +
                              "/tests/scene/lsan-system.supp SDL_AUDIODRIVER=dummy " + Usr("bin/pathgrid") +
                              " --data-dir " + (elsewhere_ / "data") + " 2>" + (elsewhere_ / "game.log") +
                              " &\n"
                              "pid=$!\n"
                              "win=$(timeout 60 xdotool search --sync --name Pathgrid | head -n 1)\n"
                              "xprop -id \"$win\" WM_CLASS _NET_WM_ICON | head -n 2\n"
                              "kill $pid; wait $pid\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(elsewhere_ / "session.sh", session));
  const ShellRun run = Shell("(cd " + elsewhere_.path() +
                             " && env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER -u PATHGRID_CONTENT_ROOT xvfb-run -a -s "
                             "'-screen 0 1280x1024x24' sh session.sh)");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Icon (64 x 64)"), std::string::npos) << run.output;
  const auto log = engine::FileStorage::ReadAllText(elsewhere_ / "game.log").value_or("");
  EXPECT_EQ(log.find("[Game] no"), std::string::npos) << log;
}

}  // namespace
}  // namespace lumo::test
