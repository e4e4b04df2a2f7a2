// The sound manager: settings from the save section, playback by id, switching kinds on and
// off, clean-up of finished one-shots, and the button sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileStorage.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"
#include "ui/ButtonSound.h"

namespace lumo::test {
using namespace lumo;
namespace {

using Type = SoundManager::SoundType;

// A silent clip of `seconds` (the headless back end only counts time).
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
  // A second is 1000 samples here, so a clip of 3.0 seconds holds 3000 zeros.
  return engine::AudioClip::Create(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

class SoundManagerTest : public engine::testing::SceneTest {
 protected:
  // The four entries cover each pairing of music or effect with looped or one-shot. Tests rely on
  // their order: music comes before ambience, so it is the first looping source.
  std::vector<SoundManager::SoundInfo> Sounds() {
    return {
        {"tile-placed", Clip("tile", 0.1f), Type::SoundEffect, false, 0.5f},
        {"music", Clip("music", 3.0f), Type::Music, true, 0.8f},
        {"jingle", Clip("jingle", 1.0f), Type::Music, false, 1.0f},
        {"ambience", Clip("ambience", 2.0f), Type::SoundEffect, true, 1.0f},
    };
  }
  // The save manager first, then the sound manager, as the scene makes them.
  SoundManager* MakeManagers(const std::string& saveFile = "") {
    // The file has to be on disk before the save manager exists, so that its first read finds it.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    if (!saveFile.empty()) {
      EXPECT_TRUE(engine::FileStorage::WriteAllText(harness.dataDir() + "/save.json", saveFile));
    }
    scene().CreateGameObject("save_manager")->AddComponent<SaveManager>();
    return scene().CreateGameObject("sound_manager")->AddComponent<SoundManager>(Sounds());
  }
  // Counts only entries whose source still exists and is playing. A result of 0 therefore does not
  // prove that the entry has left the list; tests that need that check the list's size.
  static int Count(const std::vector<SoundManager::PlayingSound>& list, const std::string& id) {
    int n = 0;
    for (const auto& playing : list)
      n += playing.soundInfo.id == id && playing.audioSource && playing.audioSource->isPlaying();
    return n;
  }
  // The order is music, effects, haptics, so {false, true, false} means that only effects are on.
  static std::vector<bool> Flags(const SoundManager* sound) {
    return {sound->IsMusicOn, sound->IsSoundEffectsOn, sound->IsHapticOn};
  }
};

TEST_F(SoundManagerTest, FirstRunHasEverythingOnAndStartsTheLoopedSounds) {
  SoundManager* sound = MakeManagers();
  EXPECT_EQ(Flags(sound), (std::vector<bool>{true, true, true}));
  // Adding the component starts nothing; the looped sounds begin with the first step.
  EXPECT_TRUE(sound->loopingAudioSources.empty());
  Step();
  ASSERT_EQ(sound->loopingAudioSources.size(), 2u);
  EXPECT_EQ(Count(sound->loopingAudioSources, "music"), 1);
  EXPECT_EQ(Count(sound->loopingAudioSources, "ambience"), 1);
  engine::AudioSource* music = sound->loopingAudioSources[0].audioSource.get();
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_EQ(music->gameObject()->name, "sound_music");
  EXPECT_EQ(music->transform()->parent(), sound->transform());

  // Looping sounds outlive their clip; the save section has the three settings in order.
  harness.StepSeconds(4.0f);
  // Four seconds is more than the 3.0 second music clip, so a source that did not loop would have
  // ended by now.
  EXPECT_EQ(Count(sound->loopingAudioSources, "music"), 1);
  harness.engine().SendPause(true);
  EXPECT_EQ(engine::FileStorage::ReadAllText(harness.dataDir() + "/save.json").value_or(""),
            "{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":true,\"is_haptic_on\":true}}");
}

TEST_F(SoundManagerTest, SettingsComeFromTheSavedSection) {
  struct Case {
    const char* file;
    std::vector<bool> flags;
  };
  // A missing key does not always mean the default. The second row has the other two settings, so
  // its absent haptics key reads as off, while a section with none of the three keys leaves
  // everything on.
  const std::vector<Case> cases = {
      {"{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":false,\"is_haptic_on\":true}}",
       {true, false, true}},
      {"{\"sound_manager\":{\"is_music_on\":false,\"is_sound_effects_on\":true}}",
       {false, true, false}},  // no haptics key
      // No settings in it, whatever its type: the first run's defaults, not all-off.
      {"{\"sound_manager\":{}}", {true, true, true}},
      {"{\"sound_manager\":{\"volume\":3}}", {true, true, true}},
      {"{\"game\":{}}", {true, true, true}},  // no section
      {"{\"sound_manager\":[true,false]}", {true, true, true}},
      {"{\"sound_manager\":false}", {true, true, true}},
      {"{\"sound_manager\":\"on\"}", {true, true, true}},
      {"{\"sound_manager\":null}", {true, true, true}},
  };
  for (const Case& c : cases) {
    SoundManager* sound = MakeManagers(c.file);
    EXPECT_EQ(Flags(sound), c.flags) << c.file;
    // Both managers go, and the step completes their destruction, before the next round makes new
    // ones. A leftover save manager would still hold the singleton and the section it had already
    // read.
    engine::Destroy(sound->gameObject());
    engine::Destroy(SaveManager::Instance()->gameObject());
    Step();
  }
}

TEST_F(SoundManagerTest, MusicOffStopsEveryMusicPlaybackAndOnRestartsTheLoopedOnes) {
  SoundManager* sound = MakeManagers();
  Step();
  sound->Play("jingle");
  sound->Play("tile-placed");
  // This handle turns false once the source is destroyed, which the check after the later step
  // relies on. A raw pointer could not show that.
  engine::Ref<engine::AudioSource> firstMusic = sound->loopingAudioSources[0].audioSource;
  // Half a second is less than the jingle's 1.0, so when it is found silent below, the switch
  // stopped it and not its own end.
  harness.StepSeconds(0.5f);

  sound->SetSoundTypeOnOff(Type::Music, true);  // already on: nothing restarts
  EXPECT_EQ(sound->loopingAudioSources[0].audioSource, firstMusic);
  // The position shows that the music ran on; a restart would have put it back near zero.
  EXPECT_GT(firstMusic->time(), 0.4f);

  sound->SetSoundTypeOnOff(Type::Music, false);
  EXPECT_FALSE(sound->IsMusicOn);
  EXPECT_EQ(Count(sound->loopingAudioSources, "music"), 0);
  EXPECT_EQ(Count(sound->playingAudioSources, "jingle"), 0);
  EXPECT_EQ(Count(sound->loopingAudioSources, "ambience"), 1);  // effects go on
  sound->Play("music");
  EXPECT_EQ(Count(sound->playingAudioSources, "music"), 0);  // music is off
  Step();
  EXPECT_FALSE(firstMusic);  // its host is gone
  EXPECT_EQ(scene().Find("sound_music"), nullptr);

  sound->SetSoundTypeOnOff(Type::Music, true);
  ASSERT_EQ(Count(sound->loopingAudioSources, "music"), 1);
  // The restarted music is added behind the ambience that kept playing, hence back(). A time of
  // zero shows a new playback rather than a resumed one.
  EXPECT_EQ(sound->loopingAudioSources.back().audioSource->time(), 0.0f);
  EXPECT_EQ(Count(sound->loopingAudioSources, "jingle"), 0);  // not a start-looped sound

  sound->SetSoundTypeOnOff(Type::SoundEffect, false);
  EXPECT_EQ(Count(sound->loopingAudioSources, "ambience"), 0);
  sound->SetHapticOnOff(false);
  EXPECT_EQ(Flags(sound), (std::vector<bool>{true, false, false}));
}

TEST_F(SoundManagerTest, EachPlayIsItsOwnPlaybackAndOneShotsAreCleanedUpAfterTheyEnd) {
  SoundManager* sound = MakeManagers();
  sound->Play("tile-placed");
  sound->Play("tile-placed");
  EXPECT_EQ(Count(sound->playingAudioSources, "tile-placed"), 2);
  // One Stop ends both playbacks of the id and removes their entries at once, without waiting for
  // a step.
  sound->Stop("tile-placed");
  EXPECT_TRUE(sound->playingAudioSources.empty());

  sound->Play("tile-placed");
  sound->Play("jingle", false, 0.5f);
  // The jingle was played last, so it is the last entry. Its 0.5 second delay has not begun to run
  // out yet.
  engine::AudioSource* delayed = sound->playingAudioSources.back().audioSource.get();
  EXPECT_TRUE(delayed->isWaitingToPlay());
  harness.StepSeconds(0.2f);  // the 0.1 s tick has ended; the jingle waits or plays
  EXPECT_EQ(Count(sound->playingAudioSources, "tile-placed"), 0);
  // The size shows that the finished tick's entry was removed, not just silent. The jingle is
  // still inside its delay at 0.2 seconds and must not be mistaken for a finished sound.
  EXPECT_EQ(sound->playingAudioSources.size(), 1u);
  // This brings the total to 1.7 seconds, past the jingle's end at 0.5 + 1.0 = 1.5.
  harness.StepSeconds(1.5f);
  EXPECT_TRUE(sound->playingAudioSources.empty());
  // The host objects must go along with the list entries, or each one-shot would leave an object
  // in the scene.
  EXPECT_EQ(scene().Find("sound_jingle"), nullptr);
  EXPECT_EQ(scene().Find("sound_tile-placed"), nullptr);
}

TEST_F(SoundManagerTest, UnknownIdsAreReportedEvenWithEffectsOffAndSwitchedOffKindsAreSilent) {
  SoundManager* sound = MakeManagers();
  sound->SetSoundTypeOnOff(Type::SoundEffect, false);
  // Clearing here makes the empty log below speak for the Play call alone.
  harness.ClearLogs();
  sound->Play("tile-placed");
  EXPECT_TRUE(sound->playingAudioSources.empty());
  EXPECT_TRUE(harness.logs().empty());
  // Ids are matched with their case. The report comes although effects are off, so the id is
  // looked up before the switch is considered.
  sound->Play("Tile-Placed");
  EXPECT_TRUE(harness.HasLog("[SoundManager] There is no Sound Info with the given id: Tile-Placed"));
  EXPECT_EQ(sound->GetSoundInfo("Tile-Placed"), nullptr);
  EXPECT_TRUE(sound->playingAudioSources.empty());
}

TEST_F(SoundManagerTest, ASecondManagerAddsNoSecondSection) {
  SoundManager* sound =
      MakeManagers("{\"sound_manager\":{\"is_music_on\":false,\"is_sound_effects_on\":false,\"is_haptic_on\":true}}");
  SoundManager* another = scene().CreateGameObject("another")->AddComponent<SoundManager>(Sounds());
  EXPECT_EQ(SaveManager::Instance()->Saveables().size(), 1u);
  // Nor does it start the looped sounds the player switched off.
  Step();
  EXPECT_TRUE(sound->loopingAudioSources.empty());
  // The second manager has the same looped sounds, so if it went by the first-run defaults, music
  // and ambience would start here.
  EXPECT_TRUE(another->loopingAudioSources.empty());
}

class ButtonSoundTest : public engine::testing::SceneTest {
 protected:
  engine::GameObject* MakeButton(const std::string& soundId) {
    engine::GameObject* canvas = scene().CreateGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = scene().CreateGameObject<engine::RectTransform>("button", canvas->transform());
    button->GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
    button->AddComponent<engine::Image>();
    // Both components are in place before the step below, so the sound has to find its button
    // whichever of them was added first.
    if (soundFirst) button->AddComponent<ButtonSound>(soundId);
    button->AddComponent<engine::Button>();
    if (!soundFirst) button->AddComponent<ButtonSound>(soundId);
    Step();
    return button;
  }
  bool soundFirst = false;
};

TEST_F(ButtonSoundTest, AClickPlaysTheConfiguredSound) {
  // No save manager exists in this test, so the sound manager must also work, with effects on,
  // when there is nowhere to load settings from.
  auto* sound = scene()
                    .CreateGameObject("sound_manager")
                    ->AddComponent<SoundManager>(std::vector<SoundManager::SoundInfo>{
                        {"click", Clip("click", 0.2f), Type::SoundEffect, false, 1.0f}});
  for (bool first : {false, true}) {  // either order of adding the two components
    soundFirst = first;
    engine::GameObject* button = MakeButton("click");
    ASSERT_TRUE(engine::testing::Click(harness, button));
    ASSERT_EQ(sound->playingAudioSources.size(), 1u) << first;
    EXPECT_EQ(sound->playingAudioSources[0].soundInfo.id, "click");
    // Emptying the list lets the next round expect exactly one entry again. The destroyed button
    // is gone after the step inside the next MakeButton, before the next click.
    sound->Stop("click");
    engine::Destroy(button);
  }
}

TEST_F(ButtonSoundTest, WithoutASoundManagerAClickPlaysNothingAndSaysNothing) {
  engine::GameObject* button = MakeButton("click");
  harness.ClearLogs();
  // The click itself must still reach the button, otherwise the empty log would prove nothing.
  ASSERT_TRUE(engine::testing::Click(harness, button));
  EXPECT_TRUE(harness.logs().empty());
  // Only the sound component is removed and the button stays. The component has to take its
  // listener off, or a later click would call into a destroyed object.
  engine::Destroy(button->GetComponent<ButtonSound>());
  Step();
  EXPECT_EQ(button->GetComponent<engine::Button>()->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace lumo::test
