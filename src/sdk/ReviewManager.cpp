// The review service stand-in and its dialog.
#include "sdk/ReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayUi.h"

namespace sdk {

namespace {
// The store's own dialog, drawn above everything the game shows.
constexpr int kDialogOrder = 26000;  // above the adverts
constexpr const char* kTitle = "Enjoying Pathgrid?";
constexpr const char* kPrompt = "Tap a star to rate it on the store.";
constexpr const char* kNotNow = "Not now";
constexpr const char* kStar = "\u2605";
constexpr const char* kNoConnection = "The store cannot be reached";
constexpr const char* kNoInfo = "No review information";
const engine::Color kShade(0, 0, 0, 0.55f);
const engine::Color kPanel(0.97f, 0.97f, 0.98f, 1);
const engine::Color kInk(0.12f, 0.13f, 0.16f, 1);
const engine::Color kQuiet(0.42f, 0.45f, 0.5f, 1);
const engine::Color kStarColor(1.0f, 0.72f, 0.1f, 1);
// Used as a button face it hides the image, yet Fill still marks that image as a raycast target,
// so the whole cell can take taps and not just the glyph.
const engine::Color kClear(0, 0, 0, 0);
}  // namespace

// Returns an unfinished request at once and fills it in from a later Tick. The queued answer
// shares ownership, so the caller may drop its copy. Numbers start at 1, above the initial last
// used number of 0.
std::shared_ptr<const ReviewRequest> ReviewManager::RequestReviewFlow() {
  auto request = std::make_shared<ReviewRequest>();
  const int64_t number = ++requests_;
  answers_.After(answerSeconds, [this, request, number] {
    // Reachability is tested when the answer falls due, so a connection lost during the wait still
    // gives the error.
    if (storeReachable && engine::Network::IsReachable())
      request->info = ReviewInfo{number};
    else
      request->error = kNoConnection;
    request->isDone = true;
  });
  return request;
}

std::shared_ptr<const ReviewLaunch> ReviewManager::LaunchReviewFlow(const std::optional<ReviewInfo>& info) {
  auto launch = std::make_shared<ReviewLaunch>();
  // Using the information of request 3 also uses up that of 1 and 2, since any number not above
  // the last used one is refused. A refusal while a dialog is up does not use the information, so
  // it can be tried again later.
  if (!info || info->requestNumber <= lastUsedRequest_ || isDialogShown()) {
    launch->error = kNoInfo;
    launch->isDone = true;
    return launch;
  }
  lastUsedRequest_ = info->requestNumber;
  ++launched_;
  openLaunch_ = launch;
  engine::Scene& s = *scene();
  engine::RectTransform* root = overlay::Canvas(s, kDialogName, kDialogOrder);
  overlay::Fill(root, kShade);  // takes every pointer while the dialog is up
  engine::RectTransform* panel = overlay::Rect(s, "Panel", root, {0.1f, 0.36f}, {0.9f, 0.64f});
  overlay::Fill(panel, kPanel);
  overlay::Label(s, "Title", overlay::Rect(s, "TitleRow", panel, {0.05f, 0.72f}, {0.95f, 0.95f}), kTitle, 60, kInk,
                 true);
  overlay::Label(s, "Prompt", overlay::Rect(s, "PromptRow", panel, {0.05f, 0.56f}, {0.95f, 0.72f}), kPrompt, 40,
                 kQuiet);
  engine::RectTransform* stars = overlay::Rect(s, "Stars", panel, {0.1f, 0.26f}, {0.9f, 0.54f});
  // Each star takes a fifth of the row: index 2 spans 0.4 to 0.6 and reports 3 stars. Zero is left
  // for the button that declines.
  for (int i = 0; i < 5; ++i) {
    engine::Button* star =
        overlay::Button(s, kStarButton, stars, kStar, kClear, {i * 0.2f, 0.0f}, {(i + 1) * 0.2f, 1.0f});
    if (auto* label = star->GetComponentInChildren<engine::Text>()) {
      label->fontSize = 110;
      label->color = kStarColor;
    }
    star->onClick.AddListener([this, i] { CloseDialog(i + 1); });
  }
  engine::Button* later = overlay::Button(s, kNotNowButton, panel, kNotNow, kClear, {0.3f, 0.04f}, {0.7f, 0.22f});
  if (auto* label = later->GetComponentInChildren<engine::Text>()) label->color = kQuiet;
  later->onClick.AddListener([this] { CloseDialog(0); });
  // From here on isDialogShown is true and further launches are refused until the dialog closes.
  dialog_ = engine::Ref<engine::GameObject>(root->gameObject());
  return launch;
}

bool ReviewManager::isDialogShown() const { return static_cast<bool>(dialog_); }

// Moving the open launch out leaves the member null, so a second call finds nothing to complete.
// The dialog reference is cleared at once, so a launch with newer information can open before this
// one is reported done.
void ReviewManager::CloseDialog(int stars) {
  if (engine::GameObject* dialog = dialog_.get()) engine::Destroy(dialog);
  dialog_.reset();
  // The store reports the launch done a moment after the dialog goes.
  if (std::shared_ptr<ReviewLaunch> launch = std::move(openLaunch_)) {
    answers_.After(answerSeconds, [launch, stars] {
      launch->stars = stars;
      launch->isDone = true;
    });
  }
}

// Unscaled time keeps the answers coming while the game is paused.
void ReviewManager::Update() { answers_.Tick(engine::Time::unscaledDeltaTime()); }

// Queued requests capture this manager, so they must not outlive it. Operations still waiting then
// never become done.
void ReviewManager::OnDestroy() {
  if (engine::GameObject* dialog = dialog_.get()) engine::Destroy(dialog);
  answers_.Clear();
}

}  // namespace sdk
