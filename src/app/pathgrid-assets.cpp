// Makes the game's code-drawn pictures and synthesised sounds once, at build time, into the
// folder given (the game reads them from "prebuilt" beside its program instead of making them
// at every start): pathgrid-assets FOLDER.
#include <cstdio>
#include <string>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/PrebuiltAssets.h"

int main(int argc, char** argv) {
  using namespace lumo::pathgrid;
  if (argc != 2) {
    std::fputs("usage: pathgrid-assets FOLDER\n", stderr);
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
