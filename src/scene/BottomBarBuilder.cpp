// Builds the bottom bar.
#include "scene/BottomBarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "screens/BarFit.h"
#include "screens/BottomBar.h"
#include "screens/ScreenIds.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

using engine::RectTransform;
using Face = MenuKit::Face;

// Puts two half-width tabs in a centred column and wires them to the ScreenManager. Build makes
// the bar's root with its BarFit, BottomBar and CanvasGroup components, then calls Tab once per
// side. Tab returns the highlight object and hands the button back through its reference
// parameter, so Build can store the highlight in BottomBar and attach the click listener itself.
// The listeners don't switch the highlights; they just ask the ScreenManager for a screen.
constexpr const char* kBundlesTab = "Puzzles";
constexpr const char* kHomeTab = "Home";

// One tab: icon and caption, and the highlight that marks it as the one shown.
engine::GameObject* Tab(engine::Scene& scene, const char* name, RectTransform* bar, float left, float right,
                        const char* icon, const char* caption, const MenuStyle& style, engine::Button*& button) {
  RectTransform* slot = MenuKit::Ui(scene, std::string(name) + "Slot", bar);
  MenuKit::Stretch(slot, {left, 0}, {right, 1}, {20, 16}, {-20, -16});
  // The shown tab sits on a raised panel with an accent strip along its top.
  RectTransform* highlight = MenuKit::Ui(scene, "Highlight", slot);
  MenuKit::Stretch(highlight);
  MenuKit::Panel(scene, "Face", highlight, style.panelRaised)->raycastTarget = false;
  engine::Image* strip = MenuKit::Panel(scene, "Strip", highlight, style.accent);
  strip->raycastTarget = false;
  // Both vertical anchors are 1, so the offsets alone give the height: 12 units down from the top
  // edge, across the middle 40% of the slot.
  MenuKit::Stretch(strip->rectTransform(), {0.3f, 1}, {0.7f, 1}, {0, -12}, {0, 0});
  // The button's own face is fully transparent, so the highlight in the same slot stays visible
  // through it.
  button = MenuKit::IconButton(scene, name, slot, icon, caption, engine::Color(0, 0, 0, 0), style.text, style);
  MenuKit::Stretch(button->GetComponent<RectTransform>());
  return highlight->gameObject();
}

}  // namespace

BottomBar* BottomBarBuilder::Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, "BottomBar", parent);
  auto* fit = root->gameObject()->AddComponent<BarFit>();
  fit->top = false;
  fit->height = MenuLayout::kBottomBarHeight;
  auto* bar = root->gameObject()->AddComponent<BottomBar>();
  engine::Image* back = MenuKit::Panel(scene, "Background", root, style.panel);
  back->sprite = nullptr;
  bar->bottomBarGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();

  RectTransform* tabs = MenuKit::Ui(scene, "Tabs", root);
  bar->tabs = tabs->gameObject();
  MenuKit::Stretch(tabs, {0.5f, 0}, {0.5f, 1}, {-MenuLayout::kColumnWidth / 2, 0}, {MenuLayout::kColumnWidth / 2, 0});
  engine::Button* bundles = nullptr;
  engine::Button* home = nullptr;
  bar->bundleSceneHighlight = Tab(scene, "bundlesTab", tabs, 0.0f, 0.5f, "grid", kBundlesTab, style, bundles);
  bar->homeSceneHighlight = Tab(scene, "homeTab", tabs, 0.5f, 1.0f, "sofa", kHomeTab, style, home);
  // The bar starts with the Puzzles tab marked, so one highlight is on before the first screen
  // change.
  bar->homeSceneHighlight->SetActive(false);
  // The manager is looked up at click time, so the bar can be built before it exists; a click
  // without one does nothing.
  bundles->onClick.AddListener([] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Home();
  });
  home->onClick.AddListener([] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(ScreenIds::kHome);
  });
  return bar;
}

}  // namespace lumo::pathgrid
