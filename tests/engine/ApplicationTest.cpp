// Application: the data folder choice, and which links may be opened (and how).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace engine;
namespace {

TEST(Application, ChoosesTheDataFolder) {
  // The three sources are tried in order. A folder given explicitly is used as it stands, while
  // the app name is appended to the XDG and home folders.
  EXPECT_EQ(Application::ChooseDataPath("pathgrid", std::string("/d"), "/x", "/h"), "/d");
  EXPECT_EQ(Application::ChooseDataPath("pathgrid", std::nullopt, "/x", "/h"), "/x/pathgrid");
  EXPECT_EQ(Application::ChooseDataPath("pathgrid", std::nullopt, "", "/h"), "/h/.local/share/pathgrid");
  // A null pointer, which is what getenv gives for an unset variable, counts the same as an empty
  // value.
  EXPECT_EQ(Application::ChooseDataPath("pathgrid", std::nullopt, nullptr, "/h"), "/h/.local/share/pathgrid");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
  EXPECT_EQ(Application::ChooseDataPath("pathgrid", std::nullopt, "rel", "/h"), "/h/.local/share/pathgrid");
}

TEST(Application, ReadsTheDataDirOption) {
  const char* spaced[] = {"pathgrid", "--data-dir", "/tmp/a b"};
  EXPECT_EQ(Application::FindDataDirArgument(3, spaced).value, "/tmp/a b");
  const char* joined[] = {"pathgrid", "--data-dir=/tmp/c"};
  EXPECT_EQ(Application::FindDataDirArgument(2, joined).value, "/tmp/c");
  // The option name has to match whole: a longer name that merely begins with the same letters
  // gives no value.
  const char* none[] = {"pathgrid", "--data-directory=/x"};
  EXPECT_FALSE(Application::FindDataDirArgument(2, none).value.has_value());
  const char* missing[] = {"pathgrid", "--data-dir"};
  // The option without a value, whether it ends the list or has nothing after the equals sign, is
  // reported as an error and does not pass as an absent option.
  EXPECT_FALSE(Application::FindDataDirArgument(2, missing).error.empty());
  const char* empty[] = {"pathgrid", "--data-dir="};
  EXPECT_FALSE(Application::FindDataDirArgument(2, empty).error.empty());
}

TEST(Application, StartCreatesTheDataFolderAndLoadsPrefs) {
  engine::testing::TempFolder dir;
  std::string data = dir / "deep/er/data";
  // The trailing slash is there on purpose: the path is expected back without it, so that
  // appending "/prefs.json" gives no double slash.
  std::string arg = "--data-dir=" + data + "/";
  const char* argv[] = {"pathgrid", arg.c_str()};
  ASSERT_TRUE(PlatformServices::Start("pathgrid", 2, argv));
  EXPECT_EQ(Application::persistentDataPath(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  Prefs::SetInt("isRate", 1);
  // The file is looked for only after Shutdown, by which time the value set above must be on disk.
  PlatformServices::Shutdown();
  EXPECT_TRUE(FileStorage::Exists(data + "/prefs.json"));
  PlatformServices::Reset(dir.path());
}

TEST(Application, UnusableDataFolderFailsStartWithAnError) {
  engine::testing::TempFolder dir;
  // A regular file stands where a parent folder would be needed, so creating the folder fails
  // whatever rights the test runs with.
  ASSERT_TRUE(FileStorage::WriteAllText(dir / "file", "x"));
  std::string arg = "--data-dir=" + (dir / "file/sub");
  const char* argv[] = {"pathgrid", arg.c_str()};
  engine::testing::LogCapture log;
  EXPECT_FALSE(PlatformServices::Start("pathgrid", 2, argv));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  PlatformServices::Reset(dir.path());
}

struct LinkCase {
  const char* url;
  // Expected both as the result of OpenURL and as whether the link reaches the launcher.
  bool opens;
};

class OpenLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenLink, OnlyHttpAndHttpsLinksReachTheLauncher) {
  engine::testing::TempFolder dir;
  PlatformServices::Reset(dir.path());
  engine::testing::LogCapture log;
  EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().opens);
  auto opened = PlatformServices::openedLinks();
  if (GetParam().opens) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetParam().url);
    EXPECT_TRUE(log.lines().empty());
  } else {
    EXPECT_TRUE(opened.empty());
    // A refused link leaves exactly one warning, while an opened one logs nothing.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, OpenLink,
                         ::testing::Values(LinkCase{"https://example.com/app?id=1&x=2", true},
                                           LinkCase{"http://example.com", true}, LinkCase{"HTTPS://Example.com/", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false}, LinkCase{"ftp://example.com", false},
                                           LinkCase{"market://details?id=x", false}, LinkCase{"/usr/bin/xterm", false},
                                           LinkCase{"--help", false}, LinkCase{"", false}, LinkCase{"http://", false},
                                           LinkCase{"https:///etc/passwd", false}, LinkCase{"http://a b", false},
                                           LinkCase{"https://x.com/\n--new-window", false},
                                           LinkCase{" https://x.com", false}, LinkCase{"httpx://x.com", false}));

// The real launcher, with a stand-in xdg-open first on PATH that records its arguments: the
// link arrives as one argument, untouched, and nothing in it is run by a shell.
TEST(Application, LauncherPassesTheLinkAsOneArgumentWithoutAShell) {
  engine::testing::TempFolder dir;
  PlatformServices::Reset(dir.path());
  Application::SetLinkLauncher({});
  std::string script = dir / "xdg-open";
  // The script writes the argument count and the first argument to a temporary name, then renames
  // it. The rename makes the file appear complete, so the polling loop below cannot read half of
  // it.
  ASSERT_TRUE(FileStorage::WriteAllText(
      script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n"));
  // Without the execute bit a PATH search would pass over this file and could start an installed
  // xdg-open.
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);

  // A shell would run both touch commands and leave the two files behind. ${IFS} stands for the
  // blank, since a real space would get the link refused before it reached the launcher.
  std::string url =
      "https://example.com/?a=1&b=$(touch${IFS}" + (dir / "pwned") + ")&c=`touch${IFS}" + (dir / "pwned2") + "`;x";
  // The result is kept and checked only once PATH is restored: a failing ASSERT returns at once
  // and would leave the changed PATH to later tests.
  bool opened = Application::OpenURL(url);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  std::optional<std::string> args;
  // The script runs as its own process and may finish after OpenURL has returned, so its output is
  // polled for up to 500 * 10 ms = 5 s.
  for (int i = 0; i < 500 && !(args = FileStorage::ReadAllText(script + ".args")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  PlatformServices::Reset(dir.path());
  ASSERT_TRUE(args.has_value());
  // The leading 1 is the argument count: a link split at any character would give a higher number
  // or a shorter second line.
  EXPECT_EQ(*args, "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST(Application, MissingBrowserOpenerIsAFailureNotASuccess) {
  engine::testing::TempFolder dir;
  PlatformServices::Reset(dir.path());
  Application::SetLinkLauncher({});
  // Here PATH is replaced, not extended, so that an xdg-open installed on the machine cannot be
  // found.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", dir.path().c_str(), 1);  // no xdg-open in here
  engine::testing::LogCapture log;
  bool opened = Application::OpenURL("https://example.com");
  ::setenv("PATH", oldPath.c_str(), 1);
  PlatformServices::Reset(dir.path());
  // The link itself is acceptable, so this is a failure to launch: it logs an error, where a
  // refused link logs a warning.
  EXPECT_FALSE(opened);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace lumo::test
