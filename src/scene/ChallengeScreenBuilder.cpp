// Builds the challenge screen and its leaderboard rows in the menu style.
#include "scene/ChallengeScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ChallengeMode.h"
#include "scene/GameContent.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "scene/SceneParts.h"
#include "scene/ScrollListBuilder.h"
#include "screens/ChallengeScreen.h"
#include "screens/ColumnFit.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using Face = MenuKit::Face;

// Stacks the challenge screen in one column and separately adds a clock and crown display to the
// game screen. Build creates the ChallengeScreen component early, since its fields are filled and
// its listeners bound as the widgets are made, then appends the screen to parts.screens. Row runs
// later, through the leaderboard item template. BuildRunDisplay searches parts.screens for the
// game screen, so that one must already be listed with its counters in place, and it passes its
// objects on through parts.
constexpr float kRowHeight = 110.0f;
constexpr float kNameBlock = 330.0f;  // name, rename field and the two bests
// The blocks are measured down from the column's top: the player takes 0 to 330, play 330 to 500,
// the tabs 500 to 610, and the list starts at 626 after a gap of 16. Changing one height moves
// everything below it.
constexpr float kPlayBlock = 170.0f;
constexpr float kTabsHeight = 110.0f;

// A board row: [0] its face, [1] "rank.name", [2] the score group ([0] crown, [1] score).
engine::GameObject* Row(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  RectTransform* root = MenuKit::Ui(scene, ChallengeScreenBuilder::kRowName, parent);
  root->SetSizeDelta({MenuLayout::kColumnWidth, kRowHeight});
  // The list's layout group controls row heights and takes them from the preferred height, so the
  // size delta alone would not hold the row at 110.
  root->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = kRowHeight;
  // Creation order sets the child indexes listed above, so a new child belongs after the score
  // group, and one inside that group after the score text.
  MenuKit::Panel(scene, "face", root, style.panel);
  engine::Text* name = MenuKit::Label(scene, "rankNameText", root, "", 48, style.text, Face::Text, style,
                                      engine::TextAnchor::MiddleLeft);
  MenuKit::Stretch(name->rectTransform(), {0, 0}, {0.75f, 1}, {40, 0}, {0, 0});
  RectTransform* score = MenuKit::Ui(scene, "score", root);
  MenuKit::Stretch(score, {0.72f, 0}, {1, 1}, {0, 0}, {-30, 0});
  engine::Image* crown = MenuKit::Icon(scene, "crown", score, "crown", style.star, style);
  MenuKit::Place(crown->rectTransform(), {0, 0.5f}, {40, 0}, {60, 60});
  engine::Text* value = MenuKit::Label(scene, "scoreText", score, "", 52, style.text, Face::Display, style,
                                       engine::TextAnchor::MiddleRight);
  MenuKit::Stretch(value->rectTransform());
  return root->gameObject();
}

engine::Text* Stat(engine::Scene& scene, RectTransform* parent, const char* name, const char* caption, float left,
                   float right, const MenuStyle& style) {
  RectTransform* box = MenuKit::Ui(scene, std::string(name) + "Box", parent);
  // The box fills the lower 42% of the player block, about 139 of its 330 units, below the name
  // and the rename field.
  MenuKit::Stretch(box, {left, 0}, {right, 0.42f}, {10, 0}, {-10, 0});
  MenuKit::Panel(scene, "face", box, style.panel);
  engine::Text* label = MenuKit::Label(scene, "caption", box, caption, 36, style.textDim, Face::Text, style);
  MenuKit::Stretch(label->rectTransform(), {0, 0.55f}, {1, 1});
  // The value text carries the given name and the box that name plus "Box". The dash stands until
  // the screen writes a result through the returned pointer.
  engine::Text* value = MenuKit::Label(scene, name, box, "-", 64, style.star, Face::Display, style);
  MenuKit::Stretch(value->rectTransform(), {0, 0}, {1, 0.62f});
  return value;
}

engine::Image* Tab(engine::Scene& scene, RectTransform* parent, const char* name, const char* caption, float left,
                   float right, const MenuStyle& style, ChallengeScreen* screen, const char* board) {
  engine::Button* button = MenuKit::PanelButton(scene, name, parent, style.panelRaised);
  MenuKit::Stretch(button->GetComponent<RectTransform>(), {left, 0}, {right, 1}, {8, 0}, {-8, 0});
  engine::Text* label =
      MenuKit::Label(scene, "label", button->transform(), caption, 46, style.onAccent, Face::TextBold, style);
  (void)label;
  // The screen is held as a Ref and tested on each click. The board name is captured as a bare
  // pointer, so callers must pass a string that outlives the button, as the ChallengeScreen
  // constants do.
  engine::Ref<ChallengeScreen> target(screen);
  button->onClick.AddListener([target, board] {
    if (target) target->GetLeaderboard(board);
  });
  // Hands back the button's face and not the button, so dailyTab and weeklyTab give the screen
  // access to the tab's look. This relies on PanelButton keeping its Image on the same object.
  return button->GetComponent<engine::Image>();
}

}  // namespace

ChallengeScreen* ChallengeScreenBuilder::Build(SceneParts& parts) {
  engine::Scene& scene = parts.scene;
  const MenuStyle& style = parts.content.menuStyle;
  RectTransform* root = MenuKit::Ui(scene, ChallengeScreen::kId, parts.screenLayer);
  MenuKit::Stretch(root);
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.background;
  backdrop->raycastTarget = false;
  auto* screen = root->gameObject()->AddComponent<ChallengeScreen>();
  screen->id = ChallengeScreen::kId;
  MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Swipe);

  const float w = MenuLayout::kColumnWidth;
  RectTransform* column = MenuKit::Ui(scene, "Column", root);
  // Centred between the bars, and larger in wide windows so that its type stays readable.
  auto* fit = column->gameObject()->AddComponent<ColumnFit>();
  fit->width = w;
  fit->topBar = MenuLayout::kTopBarHeight + 20;
  fit->bottomInset = MenuLayout::kBannerHeight;

  // The player: name, rename, bests.
  RectTransform* player = MenuKit::Ui(scene, "Player", column);
  MenuKit::Stretch(player, {0, 1}, {1, 1}, {0, -kNameBlock}, {0, 0});
  screen->nameText = MenuKit::Label(scene, "nameText", player, "", 60, style.text, Face::Display, style,
                                    engine::TextAnchor::MiddleLeft);
  MenuKit::Stretch(screen->nameText->rectTransform(), {0, 0.78f}, {1, 1}, {10, 0}, {0, 0});
  RectTransform* field = MenuKit::Ui(scene, "editNameField", player);
  // The field takes the left 70% of the block and the rename button the rest, at the same height.
  // Their insets of 10 leave 20 between them.
  MenuKit::Stretch(field, {0, 0.48f}, {0.7f, 0.74f}, {10, 0}, {-10, 0});
  MenuKit::Panel(scene, "face", field, style.panelRaised);
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  input->characterLimit = 24;
  engine::Text* typed =
      MenuKit::Label(scene, "text", field, "", 44, style.text, Face::Text, style, engine::TextAnchor::MiddleLeft);
  MenuKit::Stretch(typed->rectTransform(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
  input->textComponent = typed;
  engine::Text* hint = MenuKit::Label(scene, "placeholder", field, "New name", 44, style.textDim, Face::Text, style,
                                      engine::TextAnchor::MiddleLeft);
  // Same insets and alignment as the typed text, so the hint stands exactly where the name will
  // appear.
  MenuKit::Stretch(hint->rectTransform(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
  input->placeholder = hint;
  screen->editNameField = input;
  engine::Button* rename = MenuKit::PanelButton(scene, "renameButton", player, style.accent);
  MenuKit::Stretch(rename->GetComponent<RectTransform>(), {0.7f, 0.48f}, {1, 0.74f}, {10, 0}, {-10, 0});
  MenuKit::Label(scene, "label", rename->transform(), "RENAME", 44, style.onAccent, Face::TextBold, style);
  engine::Ref<ChallengeScreen> target(screen);
  // Submitting is tied to this button: no listener is added to the input field itself here.
  rename->onClick.AddListener([target] {
    if (target) target->EditName();
  });
  screen->todayBest = Stat(scene, player, "todayBest", "Today's best", 0.0f, 0.5f, style);
  screen->weeklyBest = Stat(scene, player, "weeklyBest", "This week's best", 0.5f, 1.0f, style);

  // The run: five minutes, as many boards as the player can.
  engine::Button* play = MenuKit::PanelButton(scene, "startChallengeButton", column, style.accent);
  // The offsets put the button between -480 and -350, which makes it 130 high with a margin of 20
  // above and below inside its 170 block.
  MenuKit::Stretch(play->GetComponent<RectTransform>(), {0, 1}, {1, 1}, {10, -kNameBlock - kPlayBlock + 20},
                   {-10, -kNameBlock - 20});
  // The time is fixed text, so a change to the length of a run has to be made here as well.
  MenuKit::Label(scene, "label", play->transform(), "PLAY  5:00", 58, style.onAccent, Face::Display, style);
  play->onClick.AddListener([] {
    // Exists() is asked first, so Instance() is called only when there is a challenge mode to
    // start.
    if (ChallengeMode::Exists()) ChallengeMode::Instance()->StartChallenge();
  });

  // The board: tabs, the status text and the rows.
  const float boardTop = kNameBlock + kPlayBlock;
  RectTransform* tabs = MenuKit::Ui(scene, "Tabs", column);
  MenuKit::Stretch(tabs, {0, 1}, {1, 1}, {0, -boardTop - kTabsHeight}, {0, -boardTop});
  screen->dailyTab = Tab(scene, tabs, "dailyTab", "TODAY", 0.0f, 0.5f, style, screen, ChallengeScreen::kDaily);
  screen->weeklyTab = Tab(scene, tabs, "weeklyTab", "THIS WEEK", 0.5f, 1.0f, style, screen, ChallengeScreen::kWeekly);
  RectTransform* listArea = MenuKit::Ui(scene, "Board", column);
  MenuKit::Stretch(listArea, {0, 0}, {1, 1}, {0, 0}, {0, -boardTop - kTabsHeight - 16});
  ScrollList list = ScrollListBuilder::Build(scene, listArea, true);
  auto* rows = list.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  rows->spacing = 12;
  // Lets the group size the rows from their LayoutElement; with forced expansion off, a short
  // board doesn't stretch them.
  rows->childControlHeight = true;
  rows->childForceExpandHeight = false;
  screen->scrollRect = list.scroll;
  screen->content = list.content;
  screen->leaderboardDescText =
      MenuKit::Label(scene, "leaderboardDescText", listArea, "", 46, style.textDim, Face::Text, style);
  // The status text hangs over the top 160 units of the list area. Its parent is that area and not
  // the content, so it stays put when the rows scroll.
  MenuKit::Stretch(screen->leaderboardDescText->rectTransform(), {0, 1}, {1, 1}, {0, -160}, {0, 0});
  // The style is copied into the template because rows are created after this method has returned.
  screen->leaderboardItemTemplate =
      engine::Prefab(kRowName, [style](engine::Scene& s, engine::Transform* p) { return Row(s, p, style); });
  parts.screens.emplace_back(screen);
  return screen;
}

void ChallengeScreenBuilder::BuildRunDisplay(SceneParts& parts) {
  engine::Scene& scene = parts.scene;
  const MenuStyle& style = parts.content.menuStyle;
  // Over the counters, which the game screen's layout places for portrait and landscape alike.
  engine::Transform* counters = nullptr;
  // Skips empty entries and takes the first direct child named "Counters" of the screen with id
  // "game"; a deeper child would not be found.
  for (const auto& screen : parts.screens) {
    if (!screen || screen->Id() != "game") continue;
    engine::Transform* t = screen->transform();
    for (int i = 0; i < t->childCount() && !counters; ++i)
      if (t->GetChild(i)->gameObject()->name == "Counters") counters = t->GetChild(i);
  }
  // Without counters nothing is built and the three run fields in parts keep their earlier values.
  if (!counters) return;
  // One group holds the clock's pill and the crowns: hiding it outside a run leaves nothing
  // behind; the clock's label sits on its own pill.
  RectTransform* row = MenuKit::Ui(scene, "challengeCrownGroup", counters);
  // Anchored to the top edge of the counters with positive offsets, so the row lies above them,
  // from 12 to 108 over that edge, 600 wide and centred.
  MenuKit::Stretch(row, {0.5f, 1}, {0.5f, 1}, {-300, 12}, {300, 108});
  engine::Image* clockFace = MenuKit::Panel(scene, "clockFace", row, style.panelRaised);
  // At 600 wide the clock's pill covers 0 to 320 and the crown's 340 to 600, a gap of 20.
  MenuKit::Stretch(clockFace->rectTransform(), {0, 0}, {0.55f, 1}, {0, 0}, {-10, 0});
  engine::Text* timer = MenuKit::Label(scene, "challengeTimerText", row, "05:00", 64, style.text, Face::Display, style);
  // The label is a sibling of its pill with the same rectangle, so it can be switched on and off
  // without the pill.
  MenuKit::Stretch(timer->rectTransform(), {0, 0}, {0.55f, 1}, {0, 0}, {-10, 0});
  engine::Image* crownFace = MenuKit::Panel(scene, "crownFace", row, style.panelRaised);
  MenuKit::Stretch(crownFace->rectTransform(), {0.55f, 0}, {1, 1}, {10, 0}, {0, 0});
  engine::Image* crown = MenuKit::Icon(scene, "crown", crownFace->transform(), "crown", style.star, style);
  MenuKit::Place(crown->rectTransform(), {0.3f, 0.5f}, {0, 0}, {64, 64});
  engine::Text* count =
      MenuKit::Label(scene, "currentCrownText", crownFace->transform(), "0", 64, style.star, Face::Display, style);
  MenuKit::Stretch(count->rectTransform(), {0.45f, 0}, {1, 1});
  // Label and row are switched off separately, so showing the clock takes both: activating the row
  // alone brings up an empty pill.
  timer->gameObject()->SetActive(false);
  row->gameObject()->SetActive(false);
  parts.challengeTimerText = timer;
  parts.challengeCrownGroup = row->gameObject();
  parts.currentCrownText = count;
}

}  // namespace lumo::pathgrid
