// The store's in-app review service as the platform offers it: a request for review
// information that completes later, and a review dialog launched with that information that
// completes when the player leaves it. Answers arrive on the main thread a moment later, as a
// real store's do; the dialog is a small overlay above the game.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"

namespace engine {
class GameObject;
}

namespace sdk {

struct ReviewInfo {
  int64_t requestNumber = 0;  // which request it answers
};

// An operation that completes later; read its outcome once isDone.
struct ReviewRequest {
  bool isDone = false;
  std::string error;  // empty on success
  std::optional<ReviewInfo> info;
};
struct ReviewLaunch {
  bool isDone = false;
  std::string error;
  int stars = 0;  // what the player gave, 0 when they left without rating
};

class ReviewManager : public engine::SingletonComponent<ReviewManager> {
 public:
  static constexpr const char* kDialogName = "reviewDialog";
  static constexpr const char* kStarButton = "reviewStarButton";  // five of them, #0 to #4
  static constexpr const char* kNotNowButton = "reviewNotNowButton";

  // How long the store takes to answer a request, and whether it can be reached.
  float answerSeconds = 0.3f;
  bool storeReachable = true;

  std::shared_ptr<const ReviewRequest> RequestReviewFlow();
  // Shows the dialog; completes when the player rates or leaves. Information that was already
  // used, or none, completes at once with an error and shows nothing.
  std::shared_ptr<const ReviewLaunch> LaunchReviewFlow(const std::optional<ReviewInfo>& info);
  bool isDialogShown() const;
  int launchedCount() const { return launched_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CloseDialog(int stars);

  DelayedAnswers answers_;
  int64_t requests_ = 0;
  int64_t lastUsedRequest_ = 0;
  int launched_ = 0;
  engine::Ref<engine::GameObject> dialog_;
  std::shared_ptr<ReviewLaunch> openLaunch_;
};

}  // namespace sdk
