// The running application: its private data folder, quit requests, pause state, the kind
// of platform, and opening web links in the user's browser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlatformKind { Linux, Windows, MacOS, Android, IPhone };

class Application {
 public:
  // Absolute path of the data folder, without a trailing '/'; "" before one is set.
  static std::string persistentDataPath();
  // Makes `path` (absolute from here on) the data folder, creating it if missing.
  // False, with an error line, when it cannot be created.
  static bool SetPersistentDataPath(const std::string& path);
  // --data-dir DIR wins; then $XDG_DATA_HOME/<appFolder> (an absolute XDG_DATA_HOME only);
  // then <home>/.local/share/<appFolder>. The program names its own folder.
  static std::string ChooseDataPath(const std::string& appFolder, const std::optional<std::string>& dataDirArgument,
                                    const char* xdgDataHome, const char* home);
  // The value of "--data-dir DIR" or "--data-dir=DIR"; an error text when the option has no value.
  struct DataDirOption {
    std::optional<std::string> value;
    std::string error;
  };
  static DataDirOption FindDataDirArgument(int argc, const char* const* argv);

  static void Quit();
  static bool isQuitRequested();

  // Opens an http or https link in the browser; refuses (false, one warning) anything else,
  // including links with blanks or control characters. The browser is started through
  // xdg-open with the link as its one argument, never through a shell.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableLink(std::string_view url);
  using LinkLauncher = std::function<bool(const std::string& url)>;
  // Replaces the launcher (tests, other back ends); an empty function restores xdg-open.
  static void SetLinkLauncher(LinkLauncher launcher);

  static PlatformKind platform();
  static bool isMobilePlatform();
  static void SetPlatformForTests(std::optional<PlatformKind> platform);

  static bool isPaused();
  // The engine reports pause and resume here; pausing writes the preferences.
  static void NotifyPause(bool paused);
  // The engine's exit path: writes the preferences.
  static void NotifyExit();

  // Back to a fresh start: no quit request, not paused, native platform, xdg-open launcher.
  // The data folder is kept.
  static void ResetForTests();
};

}  // namespace engine
