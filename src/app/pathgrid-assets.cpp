// Makes, at build time, the game's code-drawn pictures and synthesised sounds into the folder
// given (the game reads them from "prebuilt" beside its program instead of making them at every
// start): pathgrid-assets FOLDER; and the menu icon's PNG sizes from its SVG:
// pathgrid-assets --icon SVG FOLDER SIZE... (FOLDER/<S>x<S>/apps/pathgrid.png, as icon themes
// lay them out).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/PrebuiltAssets.h"
#include "art/SvgIcon.h"
#include "engine/platform/FileStorage.h"

namespace {

constexpr const char* kUsage = "usage: pathgrid-assets FOLDER | --icon SVG FOLDER SIZE... (see --help)";
constexpr const char* kHelp =
    "usage: pathgrid-assets FOLDER                   writes the prebuilt pictures and sounds there\n"
    "       pathgrid-assets --icon SVG FOLDER SIZE...  draws the icon as FOLDER/<S>x<S>/apps/pathgrid.png";

bool WritePng(const lumo::pathgrid::SvgIcon::Pixels& pixels, const std::string& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
                                         pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

int MakeIcons(int argc, char** argv) {
  using lumo::pathgrid::SvgIcon;
  const auto svg = engine::FileStorage::ReadAllText(argv[2]);
  if (!svg) {
    std::fprintf(stderr, "pathgrid-assets: cannot read %s\n", argv[2]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "pathgrid-assets: --icon wants sizes from 8 to 1024, not %s\n", argv[i]);
      return 2;
    }
    const auto pixels = SvgIcon::Rasterise(*svg, static_cast<int>(size), static_cast<int>(size));
    // Icon themes want square pictures of exactly the size of their folder.
    if (!pixels || pixels->width != size || pixels->height != size) {
      std::fprintf(stderr, "pathgrid-assets: %s does not draw as a %ld x %ld square\n", argv[2], size, size);
      return 1;
    }
    const std::string folder = std::string(argv[3]) + "/" + argv[i] + "x" + argv[i] + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WritePng(*pixels, folder + "/pathgrid.png")) {
      std::fprintf(stderr, "pathgrid-assets: cannot write %s/pathgrid.png: %s\n", folder.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumo::pathgrid;
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::puts(kHelp);
    return 0;
  }
  if (argc >= 5 && !std::strcmp(argv[1], "--icon")) return MakeIcons(argc, argv);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "pathgrid-assets: %s\n", kUsage);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  for (const GameArt::Picture& picture : GameArt::Pictures())
    ok = PrebuiltAssets::WritePicture(folder, picture.name, picture.draw()) && ok;
  for (std::string_view name : GameSounds::Names())
    ok = PrebuiltAssets::WriteSound(folder, name, GameSounds::Synthesise(name)) && ok;
  return ok ? 0 : 1;
}
