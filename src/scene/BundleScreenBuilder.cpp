// Builds the bundle screen "bundles" and its pack rows.
#include "scene/BundleScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "scene/ScrollListBuilder.h"
#include "screens/BundleScreen.h"
#include "screens/ColumnFit.h"
#include "screens/HandAnimation.h"
#include "screens/PackListItem.h"
#include "screens/ScreenIds.h"
#include "ui/ProgressBar.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Face = MenuKit::Face;

// Assembles a column with a header and a scrolling pack list, and gives BundleScreen the parts and
// templates it needs to fill them. Build makes the fixed objects once, adds the screen component,
// then wires the arrows to its click methods. PackRow is not called during Build: it runs inside
// the item template, once for every row made from it. The list container also has a template, and
// both containers go through the same layout lambda so that their rows line up.
constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 230.0f;
constexpr float kHeaderHeight = 150.0f;

// One pack row: the tinted card, its name and description on the left, and on the right its
// progress, or its lock with the stars it waits for.
engine::GameObject* PackRow(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, "PackListItem", parent);
  // The card, texts and hand below are placed as fractions of this size, so it is set before they
  // are added.
  root->SetSizeDelta({kRowWidth, kRowHeight});
  auto* item = root->gameObject()->AddComponent<PackListItem>();
  item->accentColor = style.accent;
  item->lockedColor = style.locked;
  engine::Image* card = MenuKit::Panel(scene, "bkg", root, style.accent);
  // The card is 14 units short of the row at top and bottom, which makes it 202 high. With the
  // list's spacing of 8, neighbouring cards are 14 + 8 + 14 = 36 apart.
  MenuKit::Stretch(card->rectTransform(), {0, 0}, {1, 1}, {0, 14}, {0, -14});
  auto* button = root->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = card;
  item->bkg = card;
  item->nameText = MenuKit::Label(scene, "nameText", card->transform(), "", 60, style.onAccent, Face::Display, style,
                                  engine::TextAnchor::MiddleLeft);
  // Name and description share the left 56% of the card, split at half height. At a width of 1000
  // they run from 48 to 560, clear of the right-hand groups, which start at 580.
  MenuKit::Stretch(item->nameText->rectTransform(), {0, 0.5f}, {0.56f, 1}, {48, -6}, {0, -20});
  item->descriptionText = MenuKit::Label(scene, "descriptionText", card->transform(), "", 34, style.onAccent,
                                         Face::Text, style, engine::TextAnchor::UpperLeft);
  item->descriptionText->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
  MenuKit::Stretch(item->descriptionText->rectTransform(), {0, 0}, {0.56f, 0.5f}, {48, 14}, {0, -4});

  // Progress: "3 / 20" over a bar.
  item->progressText = MenuKit::Label(scene, "progressText", card->transform(), "", 44, style.onAccent, Face::Display,
                                      style, engine::TextAnchor::MiddleRight);
  MenuKit::Stretch(item->progressText->rectTransform(), {0.64f, 0.5f}, {1, 0.9f}, {0, 0}, {-48, 0});
  RectTransform* track = MenuKit::Ui(scene, "progressBarContainer", card->transform());
  // The progress group covers 640 to 952 of a 1000-wide card, and the locked group further down
  // covers 580 to 960. They overlap, so a row can show one or the other but not both legibly.
  MenuKit::Stretch(track, {0.64f, 0.22f}, {1, 0.42f}, {0, 0}, {-48, 0});
  MenuKit::Panel(scene, "Track", track, Color(0, 0, 0, 0.22f))->raycastTarget = false;
  engine::Image* fill = MenuKit::Panel(scene, "Bar", track, Color(1, 1, 1, 0.95f));
  fill->raycastTarget = false;
  RectTransform* fillRect = fill->rectTransform();
  // Both horizontal anchors sit on the track's left edge, so the fill's width comes from its
  // offsets and not from the track. The left pivot keeps that edge still when the width changes,
  // so the bar grows to the right.
  fillRect->SetAnchors({0, 0}, {0, 1});
  fillRect->SetPivot({0, 0.5f});
  fillRect->SetOffsetMin({0, 0});
  fillRect->SetOffsetMax({44, 0});
  auto* bar = track->gameObject()->AddComponent<lumo::ProgressBar>();
  bar->barFillArea = track;
  bar->bar = fillRect;
  // Matches the width of 44 given to the fill above; change the two together.
  bar->minSize = 44.0f;  // a round dot at 0
  item->progressBarContainer = bar;

  // Locked: a lock, and for a pack that opens at a star count, the count.
  RectTransform* locked = MenuKit::Ui(scene, "lockedContainer", card->transform());
  MenuKit::Stretch(locked, {0.58f, 0}, {1, 1}, {0, 0}, {-40, 0});
  engine::Image* lock = MenuKit::Icon(scene, "Lock", locked, "lock", style.onAccent, style);
  // The lock is a 90 by 90 box against the right edge. The star group ends 110 from that edge,
  // which leaves a gap of 20 between them.
  MenuKit::Stretch(lock->rectTransform(), {1, 0.5f}, {1, 0.5f}, {-90, -45}, {0, 45});
  item->lockedContainer = locked->gameObject();
  // Nested in the locked container, so hiding that hides the stars too, while this group can be
  // hidden alone to leave a bare lock.
  RectTransform* starsLocked = MenuKit::Ui(scene, "starsLockedContainer", locked);
  MenuKit::Stretch(starsLocked, {0, 0}, {1, 1}, {0, 0}, {-110, 0});
  item->starAmountText = MenuKit::Label(scene, "starAmountText", starsLocked, "", 36, style.onAccent, Face::TextBold,
                                        style, engine::TextAnchor::MiddleRight);
  // Ends 64 from the right to leave room for the 56-wide star and a gap of 8.
  MenuKit::Stretch(item->starAmountText->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {-64, 0});
  engine::Image* star = MenuKit::Icon(scene, "Star", starsLocked, "star", style.onAccent, style);
  MenuKit::Stretch(star->rectTransform(), {1, 0.5f}, {1, 0.5f}, {-56, -28}, {0, 28});
  item->starsLockedContainer = starsLocked->gameObject();

  // The hand that shows a new player where to start.
  engine::Image* hand = MenuKit::Icon(scene, "hand", root, "hand", Color::white(), style);
  MenuKit::Place(hand->rectTransform(), {0.8f, 0.2f}, {0, 0}, {130, 130});
  hand->gameObject()->SetActive(false);
  auto* slide = hand->gameObject()->AddComponent<HandAnimation>();
  // Read after Place, because the start point is the position Place has just produced. With the
  // row's pivot at its centre, anchor {0.8, 0.2} of 1000 by 230 gives 300 and -69. The cast drops
  // any fraction.
  slide->startX = static_cast<int>(hand->transform()->localPosition().x);
  slide->startY = static_cast<int>(hand->transform()->localPosition().y);
  item->hand = hand->gameObject();
  return root->gameObject();
}

engine::Button* Arrow(engine::Scene& scene, const char* name, RectTransform* header, const char* icon, float side,
                      const MenuStyle& style) {
  RectTransform* slot = MenuKit::Ui(scene, std::string(name) + "Slot", header);
  // The side picks both the anchor and the direction of the inset: 0 moves the slot 70 to the
  // right, 1 moves it 70 to the left. Centred there, the 120-wide slot ends 130 from the edge,
  // inside the 150 that the bundle name keeps free.
  MenuKit::Place(slot, {side, 0.5f}, {side < 0.5f ? 70.0f : -70.0f, 0}, {120, 120});
  engine::Button* b = MenuKit::IconButton(scene, name, slot, icon, "", style.panelRaised, style.text, style);
  MenuKit::Stretch(b->GetComponent<RectTransform>());
  return b;
}

}  // namespace

lumo::Screen* BundleScreenBuilder::Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, ScreenIds::kBundles, parent);
  MenuKit::Stretch(root);
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.background;
  backdrop->raycastTarget = false;

  RectTransform* column = MenuKit::Ui(scene, "Column", root);
  auto* fit = column->gameObject()->AddComponent<ColumnFit>();
  fit->width = kRowWidth;
  fit->topBar = MenuLayout::kTopBarHeight;
  fit->bottomInset = MenuLayout::kBannerHeight;
  RectTransform* header = MenuKit::Ui(scene, "Header", column);
  // The header hangs from the column's top edge, and the list area below stops at the same
  // -kHeaderHeight, so the two meet without overlapping at any column height.
  MenuKit::Stretch(header, {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
  engine::Text* bundleText = MenuKit::Label(scene, "bundleText", header, "", 64, style.text, Face::Display, style);
  MenuKit::Stretch(bundleText->rectTransform(), {0, 0}, {1, 1}, {150, 0}, {-150, 0});

  RectTransform* listArea = MenuKit::Ui(scene, "List", column);
  MenuKit::Stretch(listArea, {0, 0}, {1, 1}, {0, 0}, {0, -kHeaderHeight});
  ScrollList list = ScrollListBuilder::Build(scene, listArea, true);
  auto layout = [](RectTransform* content) {
    auto* rows = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Without forced expansion a short list keeps its rows at their own size, packed at the top,
    // instead of spreading them over the container.
    rows->childForceExpandHeight = false;
    rows->childForceExpandWidth = false;
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    rows->spacing = 8.0f;
  };
  layout(list.content);

  auto* screen = root->gameObject()->AddComponent<BundleScreen>();
  screen->id = ScreenIds::kBundles;
  MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Swipe);
  screen->bundleText = bundleText;
  screen->leftBundleButton = Arrow(scene, "leftBundleButton", header, "back", 0.0f, style);
  screen->rightBundleButton = Arrow(scene, "rightBundleButton", header, "next", 1.0f, style);
  // The listeners hold a Ref and test it on each click, so a click with no screen behind it is
  // ignored.
  engine::Ref<BundleScreen> self(screen);
  screen->leftBundleButton->onClick.AddListener([self] {
    if (self) self->OnLeftButtonClicked();
  });
  screen->rightBundleButton->onClick.AddListener([self] {
    if (self) self->OnRightButtonClicked();
  });
  screen->packListContainer = list.content;
  screen->packListScrollRect = list.scroll;
  // The second container is made like the first, for the slide between bundles.
  screen->packListContainerTemplate =
      engine::Prefab("PackListContainer", [layout](engine::Scene& s, engine::Transform* p) {
        // Runs whenever the template is instantiated, which can be after Build has returned, so
        // the layout lambda is captured by value.
        RectTransform* content = MenuKit::Ui(s, "Content", p);
        // Fits the container's height to its rows so that the scroll range follows their number:
        // three rows of 230 with two gaps of 8 need 706.
        content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        layout(content);
        return content->gameObject();
      });
  // The map key is the name by which a row template is looked up, and this is the one entry
  // registered here. The style is captured by value because rows are made after the caller's
  // reference may have gone.
  screen->packListItemTemplates[kPackListItemTemplate] = engine::Prefab(
      kPackListItemTemplate, [style](engine::Scene& s, engine::Transform* p) { return PackRow(s, p, style); });
  return screen;
}

}  // namespace lumo::pathgrid
