// Builds the top bar.
#include "scene/TopBarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ChallengeMode.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "screens/BarFit.h"
#include "screens/ScreenIds.h"
#include "screens/TopBar.h"
#include "screens/UnsafeAreaFill.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

using engine::RectTransform;
using Face = MenuKit::Face;

// A counter: an icon and a number, right-aligned in its slot.
engine::Text* Counter(engine::Scene& scene, const char* name, const char* textName, RectTransform* parent,
                      const char* icon, engine::Color iconColor, float right, const MenuStyle& style) {
  RectTransform* slot = MenuKit::Ui(scene, name, parent);
  MenuKit::Stretch(slot, {1, 0}, {1, 1}, {-right - 230, 20}, {-right, -20});
  MenuKit::Panel(scene, "Pill", slot, engine::Color(0, 0, 0, 0.18f))->raycastTarget = false;
  engine::Image* image = MenuKit::Icon(scene, "Icon", slot, icon, iconColor, style);
  MenuKit::Stretch(image->rectTransform(), {0, 0.5f}, {0, 0.5f}, {16, -34}, {84, 34});
  engine::Text* value = MenuKit::Label(scene, textName, slot, "0", 52, style.onAccent, Face::Display, style,
                                       engine::TextAnchor::MiddleCenter);
  MenuKit::Stretch(value->rectTransform(), {0, 0}, {1, 1}, {84, 0}, {-12, 0});
  return value;
}

}  // namespace

TopBar* TopBarBuilder::Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, "TopBar", parent);
  // Along the window's top edge, enlarged in wide windows like the content under it.
  auto* fit = root->gameObject()->AddComponent<BarFit>();
  fit->top = true;
  fit->height = MenuLayout::kTopBarHeight;
  auto* bar = root->gameObject()->AddComponent<TopBar>();
  bar->accentColor = style.accent;

  // Behind a notch or status bar the bar's colour continues up to the window's edge.
  engine::Image* unsafe = MenuKit::Panel(scene, "unsafeAreaBkg", root, style.accent);
  unsafe->sprite = nullptr;
  unsafe->raycastTarget = false;
  MenuKit::Stretch(unsafe->rectTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 0});
  bar->unsafeAreaBkg = unsafe;
  root->gameObject()->AddComponent<UnsafeAreaFill>()->fill = unsafe->rectTransform();
  engine::Image* back = MenuKit::Panel(scene, "topBarUIBkg", root, style.accent);
  back->sprite = nullptr;
  back->raycastTarget = true;  // the bar takes taps that miss its buttons
  bar->topBarUIBkg = back;

  // The back button: faded in away from the home screen.
  RectTransform* backSlot = MenuKit::Ui(scene, "BackSlot", root);
  MenuKit::Stretch(backSlot, {0, 0}, {0, 1}, {20, 15}, {130, -15});
  engine::Button* backButton = MenuKit::IconButton(scene, "backButton", backSlot, "back", "",
                                                   engine::Color(0, 0, 0, 0.18f), style.onAccent, style);
  MenuKit::Stretch(backButton->GetComponent<RectTransform>());
  backButton->onClick.AddListener([] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
  });
  bar->backButton = backButton->GetComponent<engine::CanvasGroup>();

  // The header reads from just right of the back button, clear of the counters.
  bar->headerText = MenuKit::Label(scene, "headerText", root, "", 54, style.onAccent, Face::Display, style,
                                   engine::TextAnchor::MiddleLeft);
  MenuKit::Stretch(bar->headerText->rectTransform(), {0, 0}, {1, 1}, {160, 0}, {-420, 0});

  // Right side: the challenge button, the stars, and on the home screen the star currency.
  RectTransform* challengeSlot = MenuKit::Ui(scene, "challengeButton", root);
  MenuKit::Stretch(challengeSlot, {1, 0}, {1, 1}, {-130, 15}, {-20, -15});
  engine::Button* challenge = MenuKit::IconButton(scene, "ChallengeButton", challengeSlot, "crown", "",
                                                  engine::Color(0, 0, 0, 0.18f), style.onAccent, style);
  MenuKit::Stretch(challenge->GetComponent<RectTransform>());
  challenge->onClick.AddListener([] {
    if (ChallengeMode::Exists()) ChallengeMode::Instance()->CheckInternetConnectionBeforeChallenge();
  });
  bar->challengeButton = challengeSlot->gameObject();

  bar->starAmountText = Counter(scene, "Stars", "starAmountText", root, "star", style.star, 150, style);
  RectTransform* dot = MenuKit::Ui(scene, "homeDecorationNotification", bar->starAmountText->transform()->parent());
  MenuKit::Place(dot, {1, 1}, {-6, -6}, {34, 34});
  MenuKit::Panel(scene, "Dot", dot, style.notification)->raycastTarget = false;
  dot->gameObject()->SetActive(false);
  bar->homeDecorationNotification = dot->gameObject();

  RectTransform* currency = MenuKit::Ui(scene, "starsContainer", root);
  MenuKit::Stretch(currency);
  bar->starCurrencyText =
      Counter(scene, "StarCurrency", "starCurrencyText", currency, "sofa", style.onAccent, 400, style);
  currency->gameObject()->SetActive(false);
  bar->starsContainer = currency->gameObject();
  return bar;
}

}  // namespace lumo::pathgrid
