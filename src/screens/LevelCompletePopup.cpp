// The level-complete popup: title by moves, players beaten, star, rank, game progress.
#include "screens/LevelCompletePopup.h"

#include <vector>

#include "board/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/GameManager.h"
#include "screens/LevelCompleteRules.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace lumo::pathgrid {

namespace {

// The input item at `index` when it is a T, else `fallback`: a popup shown with odd data
// still opens.
template <class T>
T Item(const engine::Boxed& data, size_t index, T fallback) {
  // The size is tested before data[index] is read, so a list that is too short falls back only for
  // the items it lacks. With three items, OnShowing gets true, false and false for indices 3 to 5.
  if (index >= data.size()) return fallback;
  const T* value = engine::Unbox<T>(data[index]);
  return value ? *value : fallback;
}

constexpr float kStarStartScale = 1.5f;
// One whole turn, so the star ends at the same angle it started from.
constexpr float kStarTurn = -360.0f;
constexpr float kBarDelayAfterStar = 0.25f;

}  // namespace

int32_t LevelCompletePopup::GetLocalEpochTime() { return GameManager::GetLocalEpochTime(); }

// Gives -1 when there is no manager or no active level. That value matches neither the rating
// level nor a milestone, and it lies below the first level that offers rewarded stars, so callers
// need no check of their own.
int LevelCompletePopup::ActiveLevelIndex() const {
  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  return game && game->ActiveLevelData ? game->ActiveLevelData->LevelIndex() : -1;
}

void LevelCompletePopup::SetCanvasCameraSpace(bool cameraSpace) {
  if (engine::Canvas* canvas = parentCanvas.get())
    canvas->renderMode =
        cameraSpace ? engine::Canvas::RenderMode::ScreenSpaceCamera : engine::Canvas::RenderMode::ScreenSpaceOverlay;
}

void LevelCompletePopup::OnEnable() {
  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  // Once per installation, at the fourth level of a pack.
  if (engine::Prefs::GetInt(kRatedPref) == 0 && ActiveLevelIndex() == kRateAtLevelIndex) {
    // Shown once this popup is open, so that the prompt is the top one the back key closes.
    Invoke(
        "ShowRatePrompt",
        [] {
          // Checked when the callback runs, not when it is scheduled, since the manager may be
          // gone by then.
          if (PopupManager::Exists()) PopupManager::Instance()->Show(kRatePopup);
        },
        0.0f);
    // Set as soon as the prompt is scheduled, so opening the popup again at this level does not
    // schedule another.
    engine::Prefs::SetInt(kRatedPref, 1);
  }
  if (game) game->CheckToShowInterstitial();
  SetCanvasCameraSpace(true);
  // Shown with 0 to 4 stars and hidden from 5 on; without a game manager it is hidden.
  if (hand) hand->SetActive(game && game->StarAmount < kHandBelowStars);
  if (game) game->resetButtonClicked = 0;
}

void LevelCompletePopup::OnDisable() {
  // Undoes the switch to camera space made in OnEnable. The cheer stopped below was started in
  // OnShowing.
  SetCanvasCameraSpace(false);
  if (SoundManager::Exists()) SoundManager::Instance()->Stop(kCheerSound);
}

// The items are read by position and type: last level (bool), moves (int32), line count (int32),
// star earned (bool), star already earned (bool), new progress (bool). Whoever shows this popup
// must keep that order and those types, or the fallbacks are used instead.
void LevelCompletePopup::OnShowing(const engine::Boxed& inData) {
  Popup::OnShowing(inData);
  const bool isLastLevel = Item<bool>(inData, 0, false);
  const int moves = Item<int32_t>(inData, 1, 0);
  const int lineCount = Item<int32_t>(inData, 2, 0);
  const bool earnedStar = Item<bool>(inData, 3, true);
  const bool alreadyEarnedStar = Item<bool>(inData, 4, false);
  const bool newProgress = Item<bool>(inData, 5, false);
  // Must come before SetupStarImage: it destroys the animations on the star image, and would end
  // the star animation if it ran after that had been started.
  ResetUI();

  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  // The active level's own count of line positions wins over the count passed in, which serves
  // when there is no active level or it cannot be parsed.
  int lines = lineCount;
  if (game && game->ActiveLevelData) {
    try {
      lines = static_cast<int>(game->ActiveLevelData->LinePositions().size());
    } catch (const LevelParseError&) {
      // A level that cannot be read keeps the count the game manager passed.
    }
  }
  if (titleText) titleText->text = LevelCompleteRules::Title(moves, lines);
  if (SoundManager::Exists()) SoundManager::Instance()->Play(kCheerSound);

  const int stars = game ? game->StarAmount : 0;
  if (numMovesText)
    numMovesText->text = LevelCompleteRules::PlayersBeatenText(
        stars, LevelCompleteRules::RgbHex(numMovesColor.r, numMovesColor.g, numMovesColor.b));
  SetupStarImage(earnedStar, alreadyEarnedStar, lineCount);
  if (nextLevelButton) nextLevelButton->SetActive(!isLastLevel);
  if (backToMenuButton) backToMenuButton->SetActive(isLastLevel);

  // The rank is the one the stars before this solve stood in.
  LevelCompleteRules::RankProgress rank;
  if (game && !game->rankList.empty()) {
    // This keeps a star that completes a rank on that rank's bar. With spans of 10 and 20, if 9
    // stars stand in rank 0, the tenth star shows "10 / 10" and not "0 / 20".
    const int r = game->FindCurrentRank(stars - 1);
    std::vector<int> spans;
    for (const RankSystem& band : game->rankList) spans.push_back(band.stars);
    rank = LevelCompleteRules::Rank(spans, r, stars);
    // The same clamp as in LevelCompleteRules::Rank, so badge, name and bar describe the same rank
    // even when r is out of range. The list is not empty here, so the upper bound is at least 0.
    const RankSystem& band = game->rankList[static_cast<size_t>(std::clamp(r, 0, static_cast<int>(spans.size()) - 1))];
    if (rankIcon && showRankImage) showRankImage(rankIcon.get(), band.image);
    // Follows showRankImage because the size is worked out from the sprite the icon holds at this
    // moment. A null icon is handled inside.
    SetSpriteToOriginalSize(rankIcon.get(), 100.0f);
    if (rankName) rankName->text = band.rankName;
  }
  // Without a game manager or ranks, the default rank gives "0 / 0" here and a full bar from Fill.
  if (giftProgressText) giftProgressText->text = rank.Text();
  // With no new progress the bar goes straight to its value, and nothing below this block runs.
  if (!newProgress) {
    if (giftProgressBar) giftProgressBar->SetProgress(rank.Fill());
    return;
  }
  // The bar waits for the popup's opening, then for the star if there is one, then a short pause.
  // With a star that is animDuration + 1.0 seconds (0.75 + 0.25), without one animDuration + 0.25.
  const float delay = (earnedStar ? StarEarnedAnimDuration : 0.0f) + animDuration + kBarDelayAfterStar;
  if (giftProgressBar)
    giftProgressBar->SetProgressAnimated(rank.FillBefore(), rank.Fill(), GiftProgressAnimDuration, delay);
  const float g = LevelCompleteRules::GameProgress(stars);
  if (overallGameProgressBar) overallGameProgressBar->SetProgressAnimated(g, g, GiftProgressAnimDuration, delay);
  if (overallGameProgressPercent) overallGameProgressPercent->text = LevelCompleteRules::GameProgressText(stars);
  if (rewardedStarsButton)
    rewardedStarsButton->SetActive(LevelCompleteRules::OffersRewardedStars(
        GetLocalEpochTime(), engine::Prefs::GetInt(kLastRewardedAdPref), rank, ActiveLevelIndex()));
}

void LevelCompletePopup::SetupStarImage(bool earnedStar, bool alreadyEarnedStar, int) {
  if (!earnedStar) return;
  if (starEarnedImage) starEarnedImage->alpha = 1.0f;
  // A star earned before is shown at full alpha, with no text, animation or milestone report.
  if (alreadyEarnedStar) {
    if (starInfoText) starInfoText->gameObject()->SetActive(false);
    return;
  }
  if (starInfoText) {
    starInfoText->gameObject()->SetActive(true);
    starInfoText->text = "You earned +1 star!";
  }
  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  // Challenge and bonus levels still show the star and its text, set above, but skip the animation
  // and the milestone report.
  if (game && (game->isChallenge || game->isBonusLevel)) return;
  PlayStarEarnedAnimation();
  if (const int level = LevelCompleteRules::MilestoneLevel(ActiveLevelIndex()); level > 0 && milestoneReached)
    milestoneReached(level);
}

void LevelCompletePopup::PlayStarEarnedAnimation() {
  engine::CanvasGroup* star = starEarnedImage.get();
  if (!star) return;
  auto* rt = star->gameObject()->GetComponent<engine::RectTransform>();
  std::vector<UIAnimation*> parts;
  if (rt) {
    // The star shrinks from one and a half times its size to its normal size. Without a
    // RectTransform the scaling and the turn are left out and only the fade plays.
    for (UIAnimation* scale : {UIAnimation::ScaleX(rt, kStarStartScale, 1.0f, StarEarnedAnimDuration),
                               UIAnimation::ScaleY(rt, kStarStartScale, 1.0f, StarEarnedAnimDuration)}) {
      scale->style = UIAnimation::Style::Custom;
      scale->animationCurve = starEarnedAnimCurve;
      parts.push_back(scale);
    }
  }
  UIAnimation* fade = UIAnimation::Alpha(star, 0.0f, 1.0f, StarEarnedAnimDuration);
  fade->style = UIAnimation::Style::EaseIn;
  parts.push_back(fade);
  if (rt) {
    UIAnimation* turn = UIAnimation::RotationZ(rt, 0.0f, kStarTurn, StarEarnedAnimDuration);
    turn->style = UIAnimation::Style::EaseIn;
    parts.push_back(turn);
  }
  // After the popup's own zoom, so the star lands on a panel that is already there.
  for (UIAnimation* a : parts) {
    a->startOnFirstFrame = true;
    // The parts share one delay and one duration, so they start and finish together, at
    // animDuration + 0.75 seconds. OnShowing counts on that end time for its progress bar delay;
    // change both together.
    a->startDelay = animDuration;
    a->Play();
  }
}

void LevelCompletePopup::SetSpriteToOriginalSize(engine::Image* image, float target) {
  if (!image || !image->sprite) return;
  const engine::Rect r = image->sprite->rect();
  const float w = r.width, h = r.height;
  // Guards the divisions below against a picture with no width or height; the image then keeps its
  // size.
  if (w <= 0.0f || h <= 0.0f) return;
  // For a target of 100, a 50 by 200 picture becomes 25 by 100 and a 200 by 50 one becomes 100 by
  // 25. A square takes the second branch and gets the target on both sides.
  if (h > w)
    image->rectTransform()->SetSizeDelta({w * target / h, target});
  else
    image->rectTransform()->SetSizeDelta({target, target / w * h});
}

void LevelCompletePopup::ResetUI() {
  // The gift animation lives on the gift layer's own objects; nothing of this popup runs it.
  if (giftBox) giftBox->ResetUI();
  for (engine::CanvasGroup* g : {starEarnedImage.get(), giftAnimBkgFade.get(), giftAnimContainer.get()})
    if (g) UIAnimation::DestroyAllAnimations(g->gameObject());
}

}  // namespace lumo::pathgrid
