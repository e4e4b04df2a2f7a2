// Makes the game's code-drawn pictures and synthesised sounds once, at build time, into the
// folder given (the game reads them from "prebuilt" beside its program instead of making them
// at every start): pathgrid-assets FOLDER.
#include <cstdio>
#include <cstring>
#include <string>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/PrebuiltAssets.h"

int main(int argc, char** argv) {
  using namespace lumo::pathgrid;
  constexpr const char* kUsage = "usage: pathgrid-assets FOLDER (writes the prebuilt pictures and sounds there)";
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::puts(kUsage);
    return 0;
  }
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
