// The pictures and sounds made at build time: read back as the code makes them, refused when
// damaged (then made by code).
#include "art/PrebuiltAssets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Checks that pictures and sounds written to a folder read back exactly, and that damaged files
// are refused so that the sound is synthesised instead. Writes are given the folder explicitly,
// while reads and clips use the one that SetUp stores in PrebuiltAssets, so both must name the
// same temporary folder. The folder setting outlives a test, which is why TearDown replaces it.
// Some tests write raw bytes past the normal writer to produce files it would not make.
class PrebuiltAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { PrebuiltAssets::SetFolder(folder.path()); }
  void TearDown() override { PrebuiltAssets::SetFolder(""); }

  void WriteBytes(const std::string& relative, const std::string& bytes) {
    // Opening a file for output does not create missing directories. The temporary stream closes
    // at the end of its statement, so the bytes can be read as soon as this returns.
    std::filesystem::create_directories(std::filesystem::path(folder.path() + "/" + relative).parent_path());
    std::ofstream(folder.path() + "/" + relative, std::ios::binary) << bytes;
  }
  static std::string FloatBytes(std::vector<float> samples) {
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  }

  engine::testing::TempFolder folder;
};

TEST_F(PrebuiltAssetsTest, WhatTheBuildWritesReadsBackAsTheCodeMakesIt) {
  for (const GameArt::Picture& picture : GameArt::Pictures()) {
    const std::vector<uint8_t> drawn = picture.draw();
    ASSERT_TRUE(PrebuiltAssets::WritePicture(folder.path(), picture.name, drawn));
    const auto read = PrebuiltAssets::ReadPicture(picture.name, picture.width, picture.height);
    ASSERT_TRUE(read) << picture.name;
    EXPECT_TRUE(*read == drawn) << picture.name;
    // The file is intact here; one extra row in the requested size is enough to refuse it.
    EXPECT_FALSE(PrebuiltAssets::ReadPicture(picture.name, picture.width, picture.height + 1)) << "another size";
  }
  for (std::string_view name : {"soft-click", "calm-music"}) {
    const std::vector<float> made = GameSounds::Synthesise(name);
    ASSERT_TRUE(PrebuiltAssets::WriteSound(folder.path(), name, made));
    EXPECT_EQ(PrebuiltAssets::SoundFrames(name), static_cast<int>(made.size()));
    const auto read = PrebuiltAssets::ReadSound(name);
    ASSERT_TRUE(read) << name;
    EXPECT_TRUE(*read == made) << name;
  }
  EXPECT_FALSE(PrebuiltAssets::ReadSound("applause")) << "not written";
  PrebuiltAssets::SetFolder("");
  // The file written in the loop above is still on disk, so only the changed folder setting can
  // refuse this read.
  EXPECT_FALSE(PrebuiltAssets::ReadSound("soft-click")) << "no folder reads nothing";
}

TEST_F(PrebuiltAssetsTest, DamagedOrStrangeFilesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::string bytes;
  } sounds[] = {
      {"not whole samples", std::string(10, '\0')},
      {"a sample that is not a number", FloatBytes({0.1f, nan, 0.2f})},
      {"a sample beyond full scale", FloatBytes({0.1f, 3.0f})},
  };
  for (const auto& c : sounds) {
    // Each case replaces the previous file, since opening for output truncates it.
    WriteBytes("sounds/soft-click.f32", c.bytes);
    EXPECT_FALSE(PrebuiltAssets::ReadSound("soft-click")) << c.what;
  }
  // 100 bytes cannot hold 96 * 96 = 9216 pixels, even at one byte each.
  WriteBytes("art/panel.rgba", std::string(100, '\x7f'));
  EXPECT_FALSE(PrebuiltAssets::ReadPicture("panel", 96, 96)) << "a picture of the wrong size";
  std::filesystem::create_directories(folder.path() + "/sounds/applause.f32");
  EXPECT_EQ(PrebuiltAssets::SoundFrames("applause"), -1) << "a folder where the file should be";
  // Creating the FIFO must succeed, because a missing file is refused too and would let the next
  // check pass without testing anything.
  ASSERT_EQ(::mkfifo((folder.path() + "/sounds/gift-sparkle.f32").c_str(), 0600), 0);
  EXPECT_FALSE(PrebuiltAssets::ReadSound("gift-sparkle")) << "a FIFO is not read (it would block)";
  for (const char* name : {"../escape", "a/b", "", "..", "name with space"}) {
    EXPECT_FALSE(PrebuiltAssets::WriteSound(folder.path(), name, {0.0f})) << name;
    EXPECT_FALSE(PrebuiltAssets::ReadPicture(name, 1, 1)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/../escape.f32"));
}

// A damaged file costs nothing but the time to make the sound again.
TEST_F(PrebuiltAssetsTest, ClipsReadThePrebuiltFileOrMakeTheSoundWhenItIsDamaged) {
  const std::vector<float> made = GameSounds::Synthesise("bright-chime");
  std::vector<float> marked = made;
  // 0.5 is within full scale, so the file is still accepted.
  marked[0] = 0.5f;  // tells the file's samples from synthesised ones
  ASSERT_TRUE(PrebuiltAssets::WriteSound(folder.path(), "bright-chime", marked));
  // One NaN is four bytes, a whole sample, so only its value can get the file refused.
  WriteBytes("sounds/applause.f32", FloatBytes({std::numeric_limits<float>::quiet_NaN()}));
  // Clips are shared for the whole run: these two are first made here.
  auto chime = GameSounds::Clip("bright-chime");
  auto applause = GameSounds::Clip("applause");
  ASSERT_TRUE(chime && applause);
  EXPECT_EQ(GameSounds::Clip("bright-chime"), chime) << "one clip per sound";
  EXPECT_FALSE(GameSounds::Clip("no-such-sound"));
  EXPECT_EQ(chime->frameCount(), static_cast<int>(made.size()));
  // This has to come before the samples() call below, which needs the samples themselves.
  EXPECT_FALSE(chime->samplesMade()) << "its length came from the file's size";
  EXPECT_EQ(chime->samples(), marked);
  // Comparing with a second synthesis works because the same name gives the same samples each
  // time.
  EXPECT_EQ(applause->samples(), GameSounds::Synthesise("applause"));
}

}  // namespace
}  // namespace lumo::test
