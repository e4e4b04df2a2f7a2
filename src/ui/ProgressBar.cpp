// A horizontal bar whose filled part grows from a minimum width to the full track.
#include "ui/ProgressBar.h"

#include "engine/core/GameObject.h"
#include "ui/UIAnimation.h"

namespace lumo {

// Turns a progress fraction into a width for the bar, set at the end of the frame or animated
// between two widths. The fraction is not clamped.
float ProgressBar::GetBarWidth(float progress) const {
  const float full = barFillArea ? barFillArea->rect().width : 0.0f;
  // With minSize 20 and a track of 220, progress 0.5 gives 20 + 200 * 0.5 = 120.
  return minSize + (full - minSize) * progress;
}

void ProgressBar::SetProgress(float progress) { StartRoutine(SetProgressAtEndOfFrame(progress)); }

engine::Routine ProgressBar::SetProgressAtEndOfFrame(float progress) {
  co_await engine::WaitForEndOfFrame();
  if (bar) bar->SetSizeDelta({GetBarWidth(progress), bar->sizeDelta().y});
}

void ProgressBar::SetProgressAnimated(float fromProgress, float toProgress, float animDuration, float startDelay) {
  if (!bar) return;
  // An earlier animation still running would keep changing the bar against the new one.
  UIAnimation::DestroyAllAnimations(bar->gameObject());
  const float from = GetBarWidth(fromProgress);
  bar->SetSizeDelta({from, bar->sizeDelta().y});
  UIAnimation* grow = UIAnimation::Width(bar.get(), from, GetBarWidth(toProgress), animDuration);
  grow->startDelay = startDelay;
  grow->Play();
}

}  // namespace lumo
