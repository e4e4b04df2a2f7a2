// Audio sources: a one-shot ends after its length in frame time (real time, not scaled), a
// delayed start waits, Stop ends at once, loops go on; the mixer is told to start and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace lumo::test {
using namespace engine;
namespace {

class RecordingMixer : public AudioMixer {
 public:
  explicit RecordingMixer(std::vector<std::string>* log) : log_(log) {}
  int StartVoice(const AudioClip& clip, float volume, bool loop, float offset) override {
    log_->push_back("start " + clip.name() + (loop ? " loop" : "") + " v" +
                    std::to_string(static_cast<int>(volume * 10)) + " at" +
                    std::to_string(static_cast<int>(offset * 1000)));
    return next_++;
  }
  void StopVoice(int voice) override { log_->push_back("stop " + std::to_string(voice)); }
  void SetVoiceVolume(int, float) override {}
  void SetPaused(bool) override {}

 private:
  std::vector<std::string>* log_;
  int next_ = 7;
};

class AudioSourceTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    AudioMixer::Install(std::make_unique<RecordingMixer>(&mixerLog));
    // Half a second of mono at 1000 Hz; frames of 1/8 s keep the sums exact.
    clip = AudioClip::Create("blip", 1000, 1, std::vector<float>(500, 0.0f));
    source = scene().CreateGameObject("sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
  }
  void TearDown() override {
    UiTestScene::TearDown();
    AudioMixer::Install(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(0.125f);
  }

  std::vector<std::string> mixerLog;
  std::shared_ptr<AudioClip> clip;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotStopsOnceItsLengthHasPassed) {
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.375f);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixerLog, (std::vector<std::string>{"start blip v5 at0", "stop 7"}));
}

// A clip made on first use: a source times it by the length it was given and the samples are
// made once, when a mixer first reads them.
TEST_F(AudioSourceTest, AClipMadeOnFirstUseIsTimedWithoutMakingItAndMadeOnce) {
  int makes = 0;
  auto lazy = AudioClip::CreateLazy(
      "later", 1000, 1, [&makes] { return ++makes, std::vector<float>(250, 0.5f); }, 250);
  source->SetClip(lazy);
  source->Play();
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "a quarter of a second long";
  EXPECT_FALSE(lazy->samplesMade());
  EXPECT_EQ(makes, 0);
  EXPECT_EQ(lazy->samples().size(), 250u);
  EXPECT_EQ(lazy->samples().size(), 250u);
  EXPECT_EQ(makes, 1);
  auto unsized = AudioClip::CreateLazy("unsized", 1000, 1, [] { return std::vector<float>(100, 0.0f); });
  EXPECT_FLOAT_EQ(unsized->length(), 0.1f) << "without a length given, asking for it makes the samples";
  EXPECT_TRUE(unsized->samplesMade());
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhenGameTimeIsFrozen) {
  Time::SetTimeScale(0.0f);
  source->Play();
  Frames(4);
  Time::SetTimeScale(1.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelay) {
  source->PlayDelayed(0.25f);
  EXPECT_TRUE(source->isPlaying());  // already counts as playing while it waits
  EXPECT_TRUE(source->isWaitingToPlay());
  Frames(1);
  EXPECT_TRUE(mixerLog.empty());
  Frames(1);
  EXPECT_EQ(mixerLog, (std::vector<std::string>{"start blip v10 at0"}));
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());  // 0.25 s of delay + 0.5 s of sound
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndRewinds) {
  source->Play();
  Frames(2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixerLog.back(), "stop 7");
  source->PlayDelayed(1.0f);
  source->Stop();
  Frames(10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixerLog.size(), 2u);  // the cancelled delayed start never sounded
}

TEST_F(AudioSourceTest, LoopWrapsAndStartsFromThePlayPosition) {
  source->loop = true;
  source->SetTime(0.25f);
  source->Play();
  EXPECT_EQ(mixerLog.front(), "start blip loop v10 at250");
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.125f);  // 0.25 + 0.375 wrapped at 0.5
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceStopsItsVoice) {
  source->Play();
  Frames(1);
  Destroy(source->gameObject());
  Frames(1);
  EXPECT_EQ(mixerLog.back(), "stop 7");
}

}  // namespace
}  // namespace lumo::test
