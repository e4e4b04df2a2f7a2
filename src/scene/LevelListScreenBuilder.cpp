// Builds the level list "pack_levels" and its tiles.
#include "scene/LevelListScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "scene/ScrollListBuilder.h"
#include "screens/ColumnFit.h"
#include "screens/HandAnimation.h"
#include "screens/LevelListItem.h"
#include "screens/LevelListScreen.h"
#include "screens/ScreenIds.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using Face = MenuKit::Face;
using B = LevelListScreenBuilder;

// Lays out the level list as a fixed-width column, with the pack's name in a strip at the top and
// a scroll list filling the rest. Build creates this frame but no tiles; it gives LevelListScreen
// a Prefab whose function calls Tile whenever a new tile is needed. Tile wires a LevelListItem to
// its parts and leaves every state mark hidden, so the item decides what to show. Tile size,
// column count and spacing come from the class constants, which keeps the column's width, the
// tiles and the list's own arithmetic in agreement.
constexpr float kHeaderHeight = 150.0f;

// Returns a tile in a neutral state: no number, icons off, hand inactive. It sets a size but no
// position, as the list places the tiles.
engine::GameObject* Tile(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, "LevelListItem", parent);
  root->SetSizeDelta({B::kTileSide, B::kTileSide});
  auto* item = root->gameObject()->AddComponent<LevelListItem>();
  item->accentColor = style.accent;
  item->lockedColor = style.locked;
  // Made before the number and icons so that it lies behind them. The labels and icons ignore
  // presses, so a press anywhere on the tile reaches this face and its button.
  engine::Image* face = MenuKit::Panel(scene, "bkg", root, style.accent);
  auto* button = root->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  item->bkg = face;
  item->levelNumberText = MenuKit::Label(scene, "levelNumberText", root, "", 64, style.onAccent, Face::Display, style);
  MenuKit::Stretch(item->levelNumberText->rectTransform(), {0, 0.42f}, {1, 0.95f});
  // All four state icons share one box, 0.36 of the tile each way, about 63 units square. They
  // would cover one another, so each starts disabled and one at a time should be enabled. Only the
  // Image is switched off, not its object.
  auto icon = [&](const char* name, const char* svg) {
    engine::Image* image = MenuKit::Icon(scene, name, root, svg, style.onAccent, style);
    MenuKit::Stretch(image->rectTransform(), {0.32f, 0.1f}, {0.68f, 0.46f});
    image->SetEnabled(false);
    return image;
  };
  item->starIcon = icon("starIcon", "star");
  item->completeIcon = icon("completeIcon", "check");
  item->lockedIcon = icon("lockedIcon", "lock");
  item->playIcon = icon("playIcon", "play");
  engine::Image* hand = MenuKit::Icon(scene, "hand", root, "hand", Color::white(), style);
  // The hand's centre is 85 percent across and 10 percent up. Being 110 wide, it reaches past the
  // tile's right and lower edges.
  MenuKit::Place(hand->rectTransform(), {0.85f, 0.1f}, {0, 0}, {110, 110});
  hand->gameObject()->SetActive(false);
  auto* slide = hand->gameObject()->AddComponent<HandAnimation>();
  // Read back after Place, since before it the position would not yet be the hand's resting place.
  // The casts drop any fraction.
  slide->startX = static_cast<int>(hand->transform()->localPosition().x);
  slide->startY = static_cast<int>(hand->transform()->localPosition().y);
  item->hand = hand->gameObject();
  return root->gameObject();
}

}  // namespace

lumo::Screen* LevelListScreenBuilder::Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, ScreenIds::kPackLevels, parent);
  MenuKit::Stretch(root);
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.background;
  backdrop->raycastTarget = false;
  // Five tiles and the four gaps between them: 5 * 176 + 4 * 30 = 1000.
  const float width = kColumns * kTileSide + (kColumns - 1) * kSpacing;

  RectTransform* column = MenuKit::Ui(scene, "Column", root);
  auto* fit = column->gameObject()->AddComponent<ColumnFit>();
  fit->width = width;
  fit->topBar = MenuLayout::kTopBarHeight;
  fit->bottomInset = MenuLayout::kBannerHeight;
  engine::Text* name = MenuKit::Label(scene, "packNameText", column, "", 60, style.text, Face::Display, style);
  // Anchored along the column's top edge with a lower offset of -150, this is a strip 150 high.
  // The list area below ends at the same offset, so the two meet without overlapping.
  MenuKit::Stretch(name->rectTransform(), {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});

  RectTransform* listArea = MenuKit::Ui(scene, "List", column);
  MenuKit::Stretch(listArea, {0, 0}, {1, 1}, {0, 0}, {0, -kHeaderHeight});
  ScrollList list = ScrollListBuilder::Build(scene, listArea, false);
  // The list reads its padding, row spacing and alignment from the layout group; it places the
  // tiles itself, five to a row.
  auto* rows = list.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // The same constant is given to the list as column spacing, so the gaps are equal both ways and
  // rows repeat every 176 + 30 = 206 units.
  rows->spacing = kSpacing;
  rows->childAlignment = engine::TextAnchor::UpperCenter;
  rows->padding.top = 10;
  rows->padding.bottom = 40;

  auto* screen = root->gameObject()->AddComponent<LevelListScreen>();
  screen->id = ScreenIds::kPackLevels;
  MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Swipe);
  screen->packNameText = name;
  screen->levelListContainer = list.content;
  screen->levelListScrollRect = list.scroll;
  // Must equal the size Tile gives its root; both use kTileSide, so change the constant and not
  // one of the uses.
  screen->levelListItemSize = {kTileSide, kTileSide};
  screen->levelListColumns = kColumns;
  screen->levelListColumnSpacing = kSpacing;
  // The style is captured by copy because the screen keeps the template and makes tiles after
  // Build's reference may have gone.
  screen->levelListItemTemplate =
      engine::Prefab("LevelListItem", [style](engine::Scene& s, engine::Transform* p) { return Tile(s, p, style); });
  return screen;
}

}  // namespace lumo::pathgrid
