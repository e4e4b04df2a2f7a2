// The game program: one window (or a headless run for screenshots and scripted checks).
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "art/PrebuiltAssets.h"
#include "art/SvgIcon.h"
#include "board/GameGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/SceneRenderList.h"
#include "engine/sdl/SdlBackend.h"
#include "scene/GameScene.h"
#include "scene/StartupNotices.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/ConsentSdk.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace {

constexpr const char* kAppFolder = "pathgrid";  // the data folder under the user's data home
constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kSettleSeconds = 0.5f;  // a screenshot after a script waits for the screen to settle

struct Arguments {
  std::optional<std::string> dataDir;
  int width = 540;
  int height = 960;
  std::optional<std::string> level;
  std::optional<std::string> screenshot;
  std::optional<std::string> inputScript;
  bool headless = false;  // run the script without a window, as fast as the machine allows
  bool offline = false;
  std::optional<std::string> backend;  // the leaderboard server, in place of content/services.json's
  std::optional<float> adsFill;        // the advert fill rate of this run
  std::optional<std::string> consent;  // "accept" or "decline": the consent notice's answer
};

// A refusal of the command line: one line that names the option, and where to look.
bool Refuse(const std::string& why) {
  std::fprintf(stderr, "pathgrid: %s (see pathgrid --help)\n", why.c_str());
  return false;
}

// What an option does with its value: empty when it takes it, else why not (after the name).
using ApplyOption = std::string (*)(Arguments&, const std::string& value);

// One row per option; the parser and --help read the same rows, so the help lists every option.
struct Option {
  const char* name;
  const char* value;  // the word for its value; null for a switch
  const char* help;
  ApplyOption apply;
};

std::string TakeRate(Arguments& args, const std::string& text) {
  char extra = 0;
  float value = -1.0f;
  if (std::sscanf(text.c_str(), "%f%c", &value, &extra) != 1 || !(value >= 0.0f && value <= 1.0f))
    return "wants a share from 0 to 1, not \"" + text + "\"";
  args.adsFill = value;
  return {};
}

std::string TakeWindow(Arguments& args, const std::string& text) {
  char extra = 0;
  int width = 0, height = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 100 || height < 100 ||
      width > 8192 || height > 8192)
    return "wants WIDTHxHEIGHT, each from 100 to 8192, not \"" + text + "\"";
  args.width = width;
  args.height = height;
  return {};
}

std::string TakeBackend(Arguments& args, const std::string& url) {
  if (!engine::Application::IsOpenableLink(url)) return "wants an http:// or https:// address, not \"" + url + "\"";
  args.backend = url;
  return {};
}

std::string TakeFile(std::optional<std::string>& out, const std::string& path) {
  if (path.empty()) return "needs a file name";
  out = path;
  return {};
}

constexpr Option kOptions[] = {
    {"--data-dir", "DIR", "the save's folder (default $XDG_DATA_HOME/pathgrid, else ~/.local/share/pathgrid)",
     // Read before anything else, by Application::FindDataDirArgument.
     [](Arguments&, const std::string& dir) { return dir.empty() ? std::string("needs a folder") : std::string(); }},
    {"--window", "WxH", "the window's size in pixels, any shape (default 540x960)", TakeWindow},
    {"--level", "FILE", "play this one level file",
     [](Arguments& args, const std::string& path) { return TakeFile(args.level, path); }},
    {"--screenshot", "FILE", "render the first frame (or the one after --input-script) to a PNG and exit",
     [](Arguments& args, const std::string& path) { return TakeFile(args.screenshot, path); }},
    {"--input-script", "FILE", "play the input steps of this script (see the README)",
     [](Arguments& args, const std::string& path) { return TakeFile(args.inputScript, path); }},
    {"--headless", nullptr, "with --input-script: no window, fixed steps, exit when the script ends",
     [](Arguments& args, const std::string&) {
       args.headless = true;
       return std::string();
     }},
    {"--offline", nullptr, "play as if there were no network connection",
     [](Arguments& args, const std::string&) {
       args.offline = true;
       return std::string();
     }},
    {"--backend", "URL", "the leaderboard server, in place of content/services.json's", TakeBackend},
    {"--ads-fill", "RATE", "the share of advert loads that fill, 0 to 1 (else $PATHGRID_ADS_FILL)", TakeRate},
    {"--consent", "ANSWER", "accept or decline: answers the consent notice for this run (else $PATHGRID_CONSENT)",
     [](Arguments& args, const std::string& answer) {
       if (answer != "accept" && answer != "decline") return "wants accept or decline, not \"" + answer + "\"";
       args.consent = answer;
       return std::string();
     }},
    {"--help", nullptr, "print this text and exit", nullptr},
};

void PrintHelp() {
  std::puts("usage: pathgrid [OPTION]...\nThe line-drawing puzzle game.\n");
  for (const Option& option : kOptions) {
    const std::string left = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
    std::printf("  %-21s %s\n", left.c_str(), option.help);
  }
}

// False (after one line saying why) for arguments the program does not understand. "--name
// value" and "--name=value" are the same.
bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "-h") name = "--help";
    const Option* option = nullptr;
    for (const Option& row : kOptions)
      if (name == row.name) option = &row;
    if (!option) return Refuse((name.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + name);
    if (!option->apply) {
      PrintHelp();
      std::exit(0);
    }
    if (!option->value && value) return Refuse(name + " takes no value");
    if (option->value && !value) {
      if (i + 1 >= argc) return Refuse(name + " needs a value (" + option->value + ")");
      value = argv[++i];
    }
    if (const std::string problem = option->apply(args, value.value_or("")); !problem.empty())
      return Refuse(name + " " + problem);
  }
  if (args.headless && !args.inputScript) return Refuse("--headless needs an --input-script to run");
  if (args.headless && args.screenshot) return Refuse("--headless runs without a --screenshot");
  const auto dataDir = engine::Application::FindDataDirArgument(argc, argv);
  if (!dataDir.error.empty()) return Refuse(dataDir.error);
  args.dataDir = dataDir.value;
  return true;
}

// The folder of the program, with a trailing slash ("" when SDL cannot tell).
std::string ProgramFolder() {
  std::string base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  return base;
}

// Where an installed program's data lies, relative to the program; the build sets it from its
// install folders.
#ifndef PATHGRID_DATA_FROM_PROGRAM
#define PATHGRID_DATA_FROM_PROGRAM "../share/pathgrid"
#endif

// The installed data folder for a program in `base`, with a trailing slash.
std::string InstalledData(const std::string& base) {
  return (std::filesystem::path(base) / PATHGRID_DATA_FROM_PROGRAM / "").lexically_normal().string();
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// The pictures and sounds the build made: beside the program in the build tree, under the
// data folder of an installed program. Missing altogether, they are made by code.
std::string PrebuiltFolder() {
  const std::string base = ProgramFolder();
  if (base.empty()) return std::string();
  for (const std::string& folder : {base + "prebuilt", InstalledData(base) + "prebuilt"})
    if (IsFolder(folder)) return folder;
  engine::Log::Warning("[Game] no prebuilt pictures and sounds beside " + base + "; they are made by code");
  return std::string();
}

// The data folder of an installed program, else content/ next to the program or a few levels
// up (the build folder), else the working folder.
std::string FindContentRoot() {
  if (const char* env = std::getenv("PATHGRID_CONTENT_ROOT")) return env;
  const std::string base = ProgramFolder();
  if (!base.empty())
    for (const std::string& root : {InstalledData(base), base, base + "../", base + "../../", base + "../../../"})
      if (engine::FileStorage::Exists(root + "content/board.json")) return root;
  if (!engine::FileStorage::Exists("content/board.json"))
    engine::Log::Warning("[Game] no content/ beside " + (base.empty() ? std::string("the program") : base) +
                         ", in its data folder or here; the game has no levels");
  return ".";
}

// The window's own icon, for task bars and window switchers that do not take the menu entry's.
void SetWindowIcon(SDL_Window* window, const std::string& contentRoot) {
  constexpr int kPixels = 64;
  const std::string path = contentRoot + "/content/pathgrid.svg";
  const auto svg = engine::FileStorage::ReadAllText(path, engine::FileCaps::kIcon);
  const auto pixels = svg ? lumo::pathgrid::SvgIcon::Rasterise(*svg, kPixels, kPixels) : std::nullopt;
  if (!pixels) {
    engine::Log::Warning("[Game] " + path + " holds no icon; the window has none");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->rgba.data()), pixels->width,
                                                         pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

bool HeadlessRequested(const Arguments& args) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return args.headless || args.screenshot ||
         (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
}

// What the script cannot find by itself: board cells, the current screen, the open popups
// (and a service's full-screen cover over them).
engine::InputScript::Probes GameProbes() {
  engine::InputScript::Probes probes;
  probes.cellScreenPoint = [](engine::Scene& scene, int row, int col) -> std::optional<engine::Vector2> {
    auto* board = scene.FindObjectOfType<lumo::pathgrid::GameGrid>();
    if (!board) return std::nullopt;
    const auto& grid = board->Grid();
    if (row >= static_cast<int>(grid.size()) || col >= static_cast<int>(grid[static_cast<size_t>(row)].size()))
      return std::nullopt;
    return board->CellScreenPoint(lumo::pathgrid::CellPos(row, col));
  };
  probes.screenId = [](engine::Scene& scene) {
    auto* screens = scene.FindObjectOfType<lumo::ScreenManager>();
    return screens ? screens->CurrentScreenId() : std::string();
  };
  probes.popupIds = [](engine::Scene& scene) {
    std::vector<std::string> ids;
    auto* popups = scene.FindObjectOfType<lumo::PopupManager>();
    if (!popups) return ids;
    for (const engine::Ref<lumo::Popup>& open : popups->activePopups)
      for (const lumo::PopupManager::PopupInfo& info : popups->popupInfos)
        if (open && info.popup.get() == open.get()) {
          ids.push_back(info.popupId);
          break;
        }
    // A full-screen advert or the consent notice covers the popups: named as scripts name them.
    for (const char* cover : {sdk::AdMediationSdk::kFullScreenName, sdk::ConsentSdk::kNoticeName})
      if (engine::GameObject* object = scene.Find(cover); object && object->activeInHierarchy()) ids.push_back(cover);
    return ids;
  };
  return probes;
}

// Fixed steps of a sixtieth of a second; the script's clock is the game's. Ends on a quit
// request, after the screenshot, or (--headless) when the script ends. While a script waits
// for an answer from another thread or process, frames keep to real time, so that the game's
// own timeouts do not run out a hundred times faster than the answer can come.
int RunHeadless(engine::Engine& engine, const Arguments& args, std::optional<engine::InputScript>& script) {
  const engine::Vector2 window(static_cast<float>(args.width), static_cast<float>(args.height));
  double clock = 0.0;
  for (;;) {
    if (script) script->Run(engine.scene(), clock, window);
    const auto frameStart = std::chrono::steady_clock::now();
    engine.Step(kHeadlessStep);
    clock += kHeadlessStep;
    if (engine::Application::isQuitRequested() || engine::StopSignals::Raised()) break;
    if (args.headless && script->finished()) break;
    const bool settled = !script || (script->finished() && clock >= script->finishedAt() + kSettleSeconds);
    if (args.screenshot && settled) break;
    if (script && script->waiting())
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kHeadlessStep));
  }
  if (!args.screenshot) return 0;
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(args.width, args.height, &error);
  if (!renderer) {
    std::fprintf(stderr, "pathgrid: cannot render the screenshot: %s\n", error.c_str());
    return 1;
  }
  renderer->InstallFontMeasurer();
  engine.Step(kHeadlessStep);  // one frame with the real text measurements
  renderer->Draw(engine::SceneRenderList::Build(engine.scene(), args.width, args.height));
  if (!renderer->SavePng(*args.screenshot, &error)) {
    std::fprintf(stderr, "pathgrid: cannot write %s: %s\n", args.screenshot->c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) return 2;
  // From here on SIGTERM, SIGINT and SIGHUP (a closed terminal) end the run as a quit does, with
  // the save written; SDL leaves signals it finds taken alone, so the window hears them the same.
  engine::StopSignals::Install({SIGTERM, SIGINT, SIGHUP});

  // The data folder, the preferences read from it, the system clock and entropy for random.
  if (!engine::PlatformServices::Start(kAppFolder, argc, argv)) return 1;

  std::optional<engine::InputScript> script;
  if (args.inputScript) {
    std::string error;
    auto text = engine::FileStorage::ReadAllText(*args.inputScript, engine::FileCaps::kScript, &error);
    if (text) script = engine::InputScript::Parse(*text, &error);
    if (!script) {
      std::fprintf(stderr, "pathgrid: %s: %s\n", args.inputScript->c_str(), error.c_str());
      return 2;
    }
    script->SetProbes(GameProbes());
  }

  lumo::pathgrid::PrebuiltAssets::SetFolder(PrebuiltFolder());
  lumo::pathgrid::GameOptions options;
  options.contentRoot = FindContentRoot();
  options.levelFile = args.level;
  options.offline = args.offline;
  options.backendUrl = args.backend;
  options.adsFill = args.adsFill;
  options.consent = args.consent;

  int status = 0;
  if (HeadlessRequested(args)) {
    engine::Screen::SetSize(args.width, args.height);
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    lumo::pathgrid::GameScene::Build(engine.scene(), options);
    status = RunHeadless(engine, args, script);
    // A level file that cannot be played fails the run: its notice was on screen, why in the log.
    if (auto* notices = engine.scene().FindObjectOfType<lumo::pathgrid::StartupNotices>();
        status == 0 && notices && notices->LevelRefused())
      status = 1;
    engine.Shutdown();
    if (status == 0 && script && !script->errors().empty()) status = 2;
  } else {
    engine::SdlBackend::Options windowOptions;
    windowOptions.width = args.width;
    windowOptions.height = args.height;
    windowOptions.script = std::move(script);
    std::string error;
    auto backend = engine::SdlBackend::Create(std::move(windowOptions), &error);
    if (!backend) {
      std::fprintf(stderr, "pathgrid: no display to open the window on (%s); --screenshot FILE renders without one\n",
                   error.c_str());
      return 1;
    }
    engine::SdlBackend* window = backend.get();
    SetWindowIcon(window->window(), options.contentRoot);
    engine::Engine engine(std::move(backend));
    lumo::pathgrid::GameScene::Build(engine.scene(), options);
    window->Run(engine);
    engine.Shutdown();  // the exit path: every component hears of it and the save is written
    if (window->script() && !window->script()->errors().empty()) status = 2;
  }
  engine::Application::NotifyExit();
  SDL_Quit();  // also lets go of what SDL holds process-wide (its D-Bus connection)
  return status;
}
