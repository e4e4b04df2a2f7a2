// The settings popup through real frames: its switches show the saved settings without
// touching them, and each switch reaches the sound manager or the colour-label preference.
#include "screens/SettingsPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"

namespace lumo::test {
namespace {

using sorrel::SettingsPopup;
using Type = SoundManager::SoundType;

// The sound manager is a member, so it exists before a test body starts, while the popup is made
// by the test itself. That lets a test change the saved settings first and then see what the popup
// makes of them.
class SettingsPopupTest : public ScreensFixture {
 protected:
  SoundManager* sound = MakeSound();
  std::vector<bool> labelChanges;

  SoundManager* MakeSound() {
    scene().CreateGameObject("save_manager")->AddComponent<SaveManager>();
    // 24000 silent samples at 8000 a second last 3 seconds. The tests step at most three frames,
    // 0.1875 seconds, so the clip can't run out and upset the playing counts.
    auto clip = engine::AudioClip::Create("music", 8000, 1, std::vector<float>(8000 * 3, 0.0f));
    return scene()
        .CreateGameObject("sound_manager")
        ->AddComponent<SoundManager>(std::vector<SoundManager::SoundInfo>{{"music", clip, Type::Music, true, 1.0f}});
  }
  ToggleSlider* MakeToggle(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = UI(name, parent);
    RT(go)->SetSizeDelta({200.0f, 80.0f});
    go->AddComponent<engine::Image>();
    engine::GameObject* area = UI("slideArea", go->transform());
    // This width sets the handle's ends: half of 120 is the 60 in the -60 expected for a switch
    // that is off. The handle's own width of 80 plays no part in it.
    RT(area)->SetSizeDelta({120.0f, 80.0f});
    engine::GameObject* handle = UI("handle", area->transform());
    RT(handle)->SetSizeDelta({80.0f, 80.0f});
    auto* toggle = go->AddComponent<ToggleSlider>();
    toggle->handle = RT(handle);
    toggle->handleSlideArea = RT(area);
    toggle->handleAnimSpeed = 0.25f;
    return toggle;
  }
  // The toggles and the callback are assigned before Initialize() runs. Show() is left to the
  // test.
  SettingsPopup* MakePopup() {
    engine::GameObject* host = UI("settings");
    auto* popup = host->AddComponent<SettingsPopup>();
    popup->musicToggle = MakeToggle("musicToggle", host->transform());
    popup->soundToggle = MakeToggle("soundToggle", host->transform());
    popup->hapticToggle = MakeToggle("hapticToggle", host->transform());
    popup->colorLabelsToggle = MakeToggle("colorLabelsToggle", host->transform());
    popup->colorLabelsChanged = [this](bool on) { labelChanges.push_back(on); };
    popup->Initialize();
    return popup;
  }
  // A count and not a yes or no, so that music started twice would read 2 and fail the checks for
  // 1. Entries without a source are skipped.
  int MusicPlaying() const {
    int n = 0;
    for (const auto& p : sound->loopingAudioSources) n += p.audioSource && p.audioSource->isPlaying();
    return n;
  }
  static float HandleX(ToggleSlider* t) { return t->handle->anchoredPosition().x; }
};

TEST_F(SettingsPopupTest, OpeningShowsTheSavedSettingsWithoutAnimatingOrChangingThem) {
  // The music starts by itself within the first frame, so the settings below are changed on a
  // sound manager that is already running.
  Frames(1);
  sound->SetSoundTypeOnOff(Type::Music, false);
  sound->SetHapticOnOff(false);
  // Music and haptics off and labels on are each the opposite of a fresh install, so a switch
  // showing its default would fail here. Sound effects stay as they were.
  engine::Prefs::SetInt(SettingsPopup::kColorLabelsKey, 1);
  SettingsPopup* popup = MakePopup();
  popup->Show();
  Frames(2);
  EXPECT_FALSE(popup->musicToggle->IsOn);
  EXPECT_FLOAT_EQ(HandleX(popup->musicToggle.get()), -60.0f) << "at the off end at once, no slide";
  EXPECT_FALSE(popup->musicToggle->isHandleAnimating);
  EXPECT_TRUE(popup->soundToggle->IsOn);
  EXPECT_FALSE(popup->hapticToggle->IsOn);
  EXPECT_TRUE(popup->colorLabelsToggle->IsOn);
  // The switches' own start shows them on first; had that reached the sound manager, the
  // music would be playing now.
  EXPECT_FALSE(sound->IsMusicOn);
  EXPECT_EQ(MusicPlaying(), 0);
  EXPECT_FALSE(sound->IsHapticOn);
  EXPECT_TRUE(labelChanges.empty());
}

TEST_F(SettingsPopupTest, ColourLabelsAreOffOnAFreshInstall) {
  // The sound manager already exists here but has not been through a frame yet.
  engine::Prefs::DeleteAll();
  SettingsPopup* popup = MakePopup();
  popup->Show();
  Frames(2);
  EXPECT_FALSE(SettingsPopup::ColorLabelsOn());
  EXPECT_FALSE(popup->colorLabelsToggle->IsOn);
  EXPECT_TRUE(popup->musicToggle->IsOn) << "the sound settings start on";
}

TEST_F(SettingsPopupTest, EachSwitchReachesWhatItControls) {
  engine::Prefs::DeleteAll();
  Frames(1);
  // The starting point for the check below: without music playing first, a count of 0 after the
  // switch would prove nothing.
  ASSERT_EQ(MusicPlaying(), 1);
  SettingsPopup* popup = MakePopup();
  popup->Show();
  Frames(2);

  // Toggle() is called directly and no frame runs before the checks, so each switch has to take
  // effect within the call.
  popup->musicToggle->Toggle();
  EXPECT_FALSE(sound->IsMusicOn);
  EXPECT_EQ(MusicPlaying(), 0) << "switching music off stops it";
  popup->soundToggle->Toggle();
  EXPECT_FALSE(sound->IsSoundEffectsOn);
  popup->hapticToggle->Toggle();
  EXPECT_FALSE(sound->IsHapticOn);
  popup->colorLabelsToggle->Toggle();
  EXPECT_TRUE(SettingsPopup::ColorLabelsOn()) << "kept in the preferences";
  // Exactly one entry: opening the popup and flipping the other three switches added none.
  EXPECT_EQ(labelChanges, std::vector<bool>{true});
  EXPECT_TRUE(sound->IsMusicOn == false && sound->IsSoundEffectsOn == false);

  // Only these two are flipped back. The list then holds one entry for each flip of the label
  // switch, in order.
  popup->musicToggle->Toggle();
  popup->colorLabelsToggle->Toggle();
  EXPECT_TRUE(sound->IsMusicOn);
  EXPECT_EQ(MusicPlaying(), 1) << "music on again restarts it";
  EXPECT_FALSE(SettingsPopup::ColorLabelsOn());
  EXPECT_EQ(labelChanges, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace lumo::test
