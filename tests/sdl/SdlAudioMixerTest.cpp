// The SDL2_mixer voices behind audio sources (the dummy audio driver plays in real time
// without a device).
#include "engine/sdl/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace lumo::test {
using namespace engine;
namespace {

class SdlAudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    mixer = SdlAudioMixer::Open(&error);
    ASSERT_TRUE(mixer) << error;
  }
  std::unique_ptr<SdlAudioMixer> mixer;
  // One second of a quiet tone, mono, at a rate the device converts from.
  std::shared_ptr<AudioClip> clip = AudioClip::Create("tone", 22050, 1, std::vector<float>(22050, 0.1f));
};

TEST_F(SdlAudioMixerTest, VoicesPlayUntilStoppedAndStayApart) {
  const int a = mixer->StartVoice(*clip, 1.0f, false, 0.0f);
  const int b = mixer->StartVoice(*clip, 0.5f, true, 0.0f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->IsVoicePlaying(a));
  mixer->StopVoice(a);
  EXPECT_FALSE(mixer->IsVoicePlaying(a));
  EXPECT_TRUE(mixer->IsVoicePlaying(b));  // stopping one voice leaves the other
  mixer->StopVoice(a);                    // twice, and unknown ids, are ignored
  mixer->StopVoice(12345);
  mixer->SetVoiceVolume(12345, 1.0f);
  EXPECT_FALSE(mixer->IsVoicePlaying(-1));
}

TEST_F(SdlAudioMixerTest, OffsetsPastTheEndAndEmptyClipsPlayNothing) {
  EXPECT_EQ(mixer->StartVoice(*clip, 1.0f, false, 5.0f), -1);
  auto empty = AudioClip::Create("empty", 44100, 1, {});
  EXPECT_EQ(mixer->StartVoice(*empty, 1.0f, false, 0.0f), -1);
  auto bad = AudioClip::Create("bad", 44100, 7, std::vector<float>(70, 0.0f));
  EXPECT_EQ(mixer->StartVoice(*bad, 1.0f, false, 0.0f), -1);
  EXPECT_GE(mixer->StartVoice(*clip, 1.0f, false, 0.5f), 0);
}

TEST_F(SdlAudioMixerTest, AShortVoiceEnds) {
  auto tick = AudioClip::Create("tick", 44100, 2, std::vector<float>(2 * 441, 0.1f));  // 10 ms, stereo
  const int voice = mixer->StartVoice(*tick, 1.0f, false, 0.0f);
  ASSERT_GE(voice, 0);
  for (int i = 0; i < 200 && mixer->IsVoicePlaying(voice); ++i) SDL_Delay(5);
  EXPECT_FALSE(mixer->IsVoicePlaying(voice));
}

}  // namespace
}  // namespace lumo::test
