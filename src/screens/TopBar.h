// The bar above every screen: the back button (faded in away from the home screen), the
// header that follows the screen and the level, the star count, the star-currency counter on
// the home-decoration screen, the challenge button and the dot that invites the player to
// spend star currency.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "ui/UIElementBehaviour.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lumo::pathgrid {

class BundleInfo;

class TopBar : public lumo::UIElementBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> backButton;
  engine::Ref<engine::GameObject> starsContainer;
  engine::Ref<engine::Text> starCurrencyText;
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> starAmountText;
  engine::Ref<engine::Image> unsafeAreaBkg;
  engine::Ref<engine::Image> topBarUIBkg;
  engine::Ref<engine::GameObject> challengeButton;
  engine::Ref<engine::GameObject> homeDecorationNotification;
  std::shared_ptr<BundleInfo> selectedBundleInfo;

  // Configuration.
  engine::Color accentColor{0.0f, 0.83137256f, 1.0f, 1.0f};
  float fadeDuration = 0.35f;
  float headerSwapDuration = 0.5f;

  void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
  void OnBundleSelected(const std::string& eventId, const engine::Boxed& data);
  void OnLevelStarted(const std::string& eventId, const engine::Boxed& data);
  void OnStarsIncreased(const std::string& eventId, const engine::Boxed& data);
  void UpdateHeaderText(const std::string& toScreenId);
  void UpdateStarsText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeBackButton(float to);
  int switchListener_ = 0;
  bool registered_ = false;
};

}  // namespace lumo::pathgrid
