// Application state and the link launcher.
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

// Keeps process-wide state in one locked record that the static methods copy values out of or
// write into. Startup values chain: the value FindDataDirArgument finds suits ChooseDataPath,
// whose result suits SetPersistentDataPath, and until that succeeds the data path reads as empty.
// A link must pass IsOpenableLink before OpenURL hands it to a launcher. Pausing and exiting both
// end in saving the preferences.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kBrowserOpener = "xdg-open";

struct AppState {
  std::string dataPath;
  bool quitRequested = false;
  bool paused = false;
  std::optional<PlatformKind> platformOverride;
  Application::LinkLauncher launcher;
};

Guarded<AppState>& State() {
  // Allocated once and not deleted, so a thread still running while static objects are destroyed
  // at exit can use it.
  static auto* state = new Guarded<AppState>();
  return *state;
}

// Settled at compile time; the last branch takes every target not named above, so another Unix
// also reports Linux.
constexpr PlatformKind NativePlatform() {
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return PlatformKind::IPhone;
#else
  return PlatformKind::MacOS;
#endif
#elif defined(_WIN32)
  return PlatformKind::Windows;
#else
  return PlatformKind::Linux;
#endif
}

// Starts xdg-open with the link as its only argument and reaps it in the background, so a
// slow browser start neither blocks the frame nor leaves a zombie.
bool LaunchWithXdgOpen(const std::string& url) {
  std::string program = kBrowserOpener;
  // The spawn call needs a null-terminated array of non-const pointers, hence the cast.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Searches PATH and returns the error number itself instead of setting errno. On failure there
  // is no child to wait for.
  int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Error(std::string("[Application] Could not start ") + kBrowserOpener + " to open " + url);
    return false;
  }
  // The pid is captured by value because this function returns before the thread ends. The exit
  // status is dropped, so true means only that the opener started.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay unreaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string Application::persistentDataPath() {
  return State().With([](AppState& s) { return s.dataPath; });
}

bool Application::SetPersistentDataPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(path, error);
  if (error || path.empty()) {
    Log::Error("[Application] Unusable data folder \"" + path + "\"");
    return false;
  }
  // Works on the text alone: "/a/./b/../c/" becomes "/a/c/", and the loop below cuts it to "/a/c"
  // but leaves a bare "/" whole.
  folder = folder.lexically_normal();
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // False when the folder was already there, which leaves an existing folder's permissions alone
  // further down.
  bool created = std::filesystem::create_directories(text, error);
  if (error || !std::filesystem::is_directory(text, error)) {
    Log::Error("[Application] Could not create the data folder " + text + (error ? ": " + error.message() : ""));
    return false;
  }
  // A folder that cannot be searched and listed holds nothing this program can read back.
  if (::access(text.c_str(), R_OK | X_OK) != 0) {
    Log::Error("[Application] The data folder " + text + " cannot be read: " + std::strerror(errno));
    return false;
  }
  // Private storage: a folder we made is for this user only.
  if (created) std::filesystem::permissions(text, std::filesystem::perms::owner_all, error);
  // Stored only after the checks above, so a failed call keeps the previous folder.
  State().With([&](AppState& s) { s.dataPath = text; });
  return true;
}

std::string Application::ChooseDataPath(const std::string& appFolder, const std::optional<std::string>& dataDirArgument,
                                        const char* xdgDataHome, const char* home) {
  if (dataDirArgument && !dataDirArgument->empty()) return *dataDirArgument;
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + appFolder;
  // With no home the result is relative, "./.local/share/<appFolder>", until SetPersistentDataPath
  // makes it absolute.
  std::string base = home && home[0] ? home : ".";
  return base + "/.local/share/" + appFolder;
}

// The last option wins: "--data-dir a --data-dir=b" gives b. An error ends the scan but may leave
// an earlier value set, so check `error` first.
Application::DataDirOption Application::FindDataDirArgument(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--data-dir";
  const std::string missingValue = std::string(kOption) + " needs a folder";
  DataDirOption found;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == kOption) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        found.error = missingValue;
        return found;
      }
      // Steps over the value so that it is not examined as an option itself.
      found.value = argv[++i];
    } else if (arg.size() > kOption.size() && arg.substr(0, kOption.size()) == kOption && arg[kOption.size()] == '=') {
      // The name is 10 characters and '=' sits at index 10, so the value starts at 11.
      std::string value(arg.substr(kOption.size() + 1));
      if (value.empty()) {
        found.error = missingValue;
        return found;
      }
      found.value = value;
    }
  }
  return found;
}

void Application::Quit() {
  State().With([](AppState& s) { s.quitRequested = true; });
}

bool Application::isQuitRequested() {
  return State().With([](AppState& s) { return s.quitRequested; });
}

bool Application::IsOpenableLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (char c : url) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would turn negative and
    // be refused as control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("[Application] Refused to open a link that is not http or https: " + url);
    return false;
  }
  // Copied out so that the launcher runs without the lock and may call Application itself.
  LinkLauncher launcher = State().With([](AppState& s) { return s.launcher; });
  return launcher ? launcher(url) : LaunchWithXdgOpen(url);
}

void Application::SetLinkLauncher(LinkLauncher launcher) {
  State().With([&](AppState& s) { s.launcher = std::move(launcher); });
}

PlatformKind Application::platform() {
  return State().With([](AppState& s) { return s.platformOverride.value_or(NativePlatform()); });
}

bool Application::isMobilePlatform() {
  PlatformKind kind = platform();
  return kind == PlatformKind::Android || kind == PlatformKind::IPhone;
}

void Application::SetPlatformForTests(std::optional<PlatformKind> platform) {
  State().With([&](AppState& s) { s.platformOverride = platform; });
}

bool Application::isPaused() {
  return State().With([](AppState& s) { return s.paused; });
}

void Application::NotifyPause(bool paused) {
  State().With([&](AppState& s) { s.paused = paused; });
  // Runs after the lock is released; resuming saves nothing.
  if (paused) Prefs::SaveIfChanged();
}

void Application::NotifyExit() { Prefs::SaveIfChanged(); }

void Application::ResetForTests() {
  State().With([](AppState& s) {
    // Moved aside first, because the assignment below resets every field to its default.
    std::string keptPath = std::move(s.dataPath);
    s = AppState();
    s.dataPath = std::move(keptPath);
  });
}

}  // namespace engine
