// The level-complete popup: praises the solve by its moves, tells the share of players
// beaten, shows the star just earned, the player's rank and the whole game's progress, and
// offers the next level (or the menu after a pack's last level), a replay, and two stars for
// a rewarded advert. Cheers while it is open; asks once for a rating at a pack's fourth level.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GiftBox.h"
#include "ui/Popup.h"
#include "ui/ProgressBar.h"

namespace lumo::pathgrid {

class LevelCompletePopup : public Popup {
 public:
  static constexpr float StarEarnedAnimDuration = 0.75f;
  static constexpr float GiftProgressAnimDuration = 0.5f;
  static constexpr const char* kRatePopup = "rate_us";
  static constexpr const char* kRatedPref = "isRate";
  static constexpr const char* kLastRewardedAdPref = "lastRewardedAdShown";
  static constexpr const char* kCheerSound = "crowd-cheer";
  static constexpr int kRateAtLevelIndex = 3;
  static constexpr int kHandBelowStars = 5;

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> numMovesText;
  engine::Color numMovesColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::CanvasGroup> starEarnedImage;
  engine::Ref<engine::Text> starInfoText;
  engine::AnimationCurve starEarnedAnimCurve;
  engine::Ref<engine::GameObject> rewardedStarsButton;
  engine::Ref<engine::GameObject> nextLevelButton;
  engine::Ref<engine::GameObject> backToMenuButton;
  engine::Ref<engine::Image> rankIcon;
  engine::Ref<engine::Text> rankName;
  engine::Ref<ProgressBar> giftProgressBar;
  engine::Ref<engine::Text> giftProgressText;
  engine::Ref<GiftBox> giftBox;
  engine::Ref<engine::CanvasGroup> giftAnimContainer;
  engine::Ref<engine::CanvasGroup> giftAnimBkgFade;
  engine::Ref<engine::Canvas> parentCanvas;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<ProgressBar> overallGameProgressBar;
  engine::Ref<engine::Text> overallGameProgressPercent;

  // Puts a rank's picture (the rank's image name) on the badge; configuration.
  std::function<void(engine::Image* badge, const std::string& image)> showRankImage;
  // Told the level number of a first star worth reporting (5, 20, 30, 40, 50, 100); the
  // scene hands it to the analytics.
  std::function<void(int level)> milestoneReached;

  void OnEnable() override;
  void OnDisable() override;
  void OnShowing(const engine::Boxed& inData) override;

  void ResetUI();
  void SetupStarImage(bool earnedStar, bool alreadyEarnedStar, int numMoveForStar);
  void PlayStarEarnedAnimation();
  // Sizes the image so that its picture's longer side is `target`, keeping its aspect.
  static void SetSpriteToOriginalSize(engine::Image* image, float target);
  static int32_t GetLocalEpochTime();

 private:
  void SetCanvasCameraSpace(bool cameraSpace);
  int ActiveLevelIndex() const;
};

}  // namespace lumo::pathgrid
