// A start makes only what its first frame draws and plays: pictures are made when first drawn,
// sounds when first played (the first frame of a fresh board shows no line, hint or cursor and
// plays no effect).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameScreenFixture.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/PrebuiltAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using Piece = CellArt::Piece;

// The art and the clips are shared by the whole program: what an earlier test in the same
// process made is left out of the check.
TEST(FirstFrame, MakesOnlyThePicturesItDrawsAndNoSoundItDoesNotPlay) {
  engine::testing::TempFolder prebuilt;
  ASSERT_TRUE(PrebuiltAssets::WriteSound(prebuilt.path(), "calm-music", GameSounds::Synthesise("calm-music")));
  PrebuiltAssets::SetFolder(prebuilt.path());
  const GameArt& art = GameArt::Shared();
  std::map<Piece, bool> pendingBefore;
  for (Piece p : {Piece::Background, Piece::EndUnConnected, Piece::Hint, Piece::Cursor, Piece::StraightHorizontal,
                  Piece::CornerTopLeft})
    pendingBefore[p] = art.Cell(p)->texture()->pixelsPending();
  std::map<std::string, bool> madeBefore;
  for (const char* sound : {"soft-click", "bright-chime", "applause", "gift-sparkle", "calm-music"})
    madeBefore[sound] = GameSounds::Clip(sound)->samplesMade();

  {
    GameScreenFixture screen(540, 960, FixtureLevel("window-5x5"));
    screen.Render();
  }
  PrebuiltAssets::SetFolder("");
  for (Piece drawn : {Piece::Background, Piece::EndUnConnected})
    EXPECT_FALSE(art.Cell(drawn)->texture()->pixelsPending()) << CellArt::Name(drawn) << " is on screen";
  for (Piece unseen : {Piece::Hint, Piece::Cursor, Piece::StraightHorizontal, Piece::CornerTopLeft})
    EXPECT_EQ(art.Cell(unseen)->texture()->pixelsPending(), pendingBefore[unseen]) << CellArt::Name(unseen);
  for (const auto& [sound, made] : madeBefore)
    EXPECT_EQ(GameSounds::Clip(sound)->samplesMade(), made) << sound << ": no audio device, nothing played";
}

}  // namespace
}  // namespace lumo::test
