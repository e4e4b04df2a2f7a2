// The bar above every screen: back button, header, star count, challenge button, dot.
#include "screens/TopBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BundleInfo.h"
#include "game/GameManager.h"
#include "screens/ScreenIds.h"
#include "screens/TopBarRules.h"
#include "services/GameEventManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace lumo::pathgrid {

namespace {

// Keeps the bar in step with the game by listening: ScreenManager reports screen switches,
// GameEventManager reports chosen bundles, started levels and gained stars. Start subscribes and
// OnDestroy undoes it. TopBarRules decides what to show and the handlers apply it to the scene
// objects. A chosen bundle is only remembered in selectedBundleInfo; its name reaches the header
// at a later switch, so the bundle event has to come before the switch to the pack's levels.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void TopBar::Start() {
  // Starts invisible; only a switch that leaves the home screen fades it in.
  if (backButton) backButton->alpha = 0.0f;
  UpdateStarsText();
  if (ScreenManager* screens = ScreenManager::Instance()) {
    engine::Ref<TopBar> self(this);
    switchListener_ = screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
      if (self) self->OnSwitchingScreens(from, to);
    });
  }
  if (GameEventManager* bus = GameEventManager::Instance()) {
    bus->RegisterEventHandler(GameEventManager::EventId_BundleSelected,
                              EventHandler::Of(this, &TopBar::OnBundleSelected));
    bus->RegisterEventHandler(GameEventManager::EventId_LevelStarted, EventHandler::Of(this, &TopBar::OnLevelStarted));
    bus->RegisterEventHandler(GameEventManager::EventId_StarsIncreased,
                              EventHandler::Of(this, &TopBar::OnStarsIncreased));
    registered_ = true;
  }
}

void TopBar::OnDestroy() {
  // Exists is asked before Instance because a manager may already be gone when the scene is torn
  // down.
  if (switchListener_ && ScreenManager::Exists())
    ScreenManager::Instance()->OnSwitchingScreens.RemoveListener(switchListener_);
  if (registered_ && GameEventManager::Exists()) {
    GameEventManager* bus = GameEventManager::Instance();
    bus->UnRegisterEventHandler(GameEventManager::EventId_BundleSelected,
                                EventHandler::Of(this, &TopBar::OnBundleSelected));
    bus->UnRegisterEventHandler(GameEventManager::EventId_LevelStarted,
                                EventHandler::Of(this, &TopBar::OnLevelStarted));
    bus->UnRegisterEventHandler(GameEventManager::EventId_StarsIncreased,
                                EventHandler::Of(this, &TopBar::OnStarsIncreased));
  }
}

void TopBar::UpdateStarsText() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // The dot follows StarCurrency while the number below shows StarAmount, a separate count. A
  // currency of 10 leaves the dot off, 11 turns it on.
  SetActive(homeDecorationNotification, TopBarRules::ShowsNotification(game->StarCurrency));
  if (starAmountText) starAmountText->SetText(std::to_string(game->StarAmount));
}

void TopBar::OnStarsIncreased(const std::string&, const engine::Boxed&) { UpdateStarsText(); }

void TopBar::OnBundleSelected(const std::string&, const engine::Boxed& data) {
  // Cleared first, so an event without a usable bundle leaves none selected instead of the
  // previous one.
  selectedBundleInfo = nullptr;
  if (!data.empty() && data[0].type() == typeid(std::shared_ptr<BundleInfo>))
    selectedBundleInfo = std::any_cast<std::shared_ptr<BundleInfo>>(data[0]);
}

// Changes only the alpha, towards 1 for shown or 0 for hidden; the object itself stays active.
void TopBar::FadeBackButton(float to) {
  if (!backButton) return;
  UIAnimation* fade = UIAnimation::Alpha(backButton.get(), to, fadeDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->Play();
}

void TopBar::OnSwitchingScreens(const std::string& from, const std::string& to) {
  // Hidden on every switch and shown again below for the home-decoration screen alone, so leaving
  // that screen needs no case of its own.
  SetActive(starsContainer, false);
  const std::string home = ScreenManager::Exists() ? ScreenManager::Instance()->HomeScreenId() : ScreenIds::kMain;
  const TopBarRules::Fade fade = TopBarRules::BackButtonFade(from, to, home);
  if (fade != TopBarRules::Fade::None) FadeBackButton(fade == TopBarRules::Fade::In ? 1.0f : 0.0f);
  GameManager* game = GameManager::Instance();
  // From "main" as home to "home" the fade is In, and from another screen it is None; both show
  // the currency. Were "home" itself the home screen, the fade would be Out and the counter would
  // stay hidden.
  if (fade != TopBarRules::Fade::Out && to == ScreenIds::kHome) {
    // The dot stays off after this visit until UpdateStarsText runs again, at the next star gain.
    SetActive(homeDecorationNotification, false);
    if (starCurrencyText && game) starCurrencyText->SetText(std::to_string(game->StarCurrency));
    SetActive(starsContainer, true);
  }
  // A challenge level hides the button itself (OnLevelStarted).
  if (!(to == ScreenIds::kGame && game && game->isChallenge)) SetActive(challengeButton, true);
  UpdateHeaderText(to);
}

void TopBar::UpdateHeaderText(const std::string& to) {
  const std::string bundleName = selectedBundleInfo ? selectedBundleInfo->bundleName : std::string();
  // Tests whether there is a header, not whether it has text: an empty one still swaps in and
  // blanks the bar.
  if (auto header = TopBarRules::HeaderFor(to, bundleName); header && headerText)
    UIAnimation::SwapText(headerText.get(), *header, headerSwapDuration);
  // Nothing sets another colour here, so on the remaining screens both backgrounds keep the one
  // they had.
  if (TopBarRules::AccentOn(to)) {
    if (unsafeAreaBkg) unsafeAreaBkg->color = accentColor;
    if (topBarUIBkg) topBarUIBkg->color = accentColor;
  }
}

void TopBar::OnLevelStarted(const std::string&, const engine::Boxed&) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // Stays hidden until a switch to anything but a challenge board shows it again.
  if (game->isChallenge) SetActive(challengeButton, false);
  int index = 0, count = 0;
  if (game->ActiveLevelData) index = game->ActiveLevelData->LevelIndex();
  if (game->ActivePackInfo) count = static_cast<int>(game->ActivePackInfo->levelFiles.size());
  const std::string header = TopBarRules::LevelHeader(game->isChallenge, game->isBonusLevel, index, count);
  if (!headerText) return;
  // Tells a level started on the board from one started on the way there, where the header can
  // change with the usual animated swap.
  const bool onBoard = ScreenManager::Exists() && ScreenManager::Instance()->CurrentScreenId() == ScreenIds::kGame;
  if (onBoard) {
    // Next level or replay on the board itself: at once, with any running swap stopped.
    if (UIAnimation* running = UIAnimation::GetAnimation(headerText->gameObject(), UIAnimation::Type::Color))
      running->Stop();
    UIAnimation::DestroyAllAnimations(headerText->gameObject());
    // A swap stopped midway can leave the text partly faded, so full alpha is restored before the
    // new header is set.
    engine::Color c = headerText->color;
    c.a = 1.0f;
    headerText->color = c;
    headerText->SetText(header);
  } else {
    UIAnimation::SwapText(headerText.get(), header, headerSwapDuration);
  }
}

}  // namespace lumo::pathgrid
