// Builds the "level_complete" popup.
#include "scene/LevelCompletePopupBuilder.h"

#include "ads/AnalyticsManager.h"
#include "ads/MeditationAdsManager.h"
#include "art/GameArt.h"
#include "art/IconSet.h"
#include "art/SvgImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scene/GameContent.h"
#include "scene/PopupKit.h"
#include "screens/ButtonAnimation.h"
#include "screens/GiftBox.h"
#include "screens/HandAnimation.h"
#include "screens/LevelCompletePopup.h"
#include "ui/ProgressBar.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Builds the popup's whole object tree in one pass and wires it into a LevelCompletePopup
// component. Build creates each widget through PopupKit or the local helpers and stores its
// pointer in a field of the popup; most texts start empty, and optional parts start inactive.
// Creation order matters twice: later siblings draw over earlier ones, and the next button's
// children are looked up by index. Buttons that leave the popup are given an action string, while
// callbacks for rank pictures and milestones are stored as lambdas that outlive Build. At the end
// four of the widgets are also published through `parts`.
constexpr const char* kId = "level_complete";
// FromTop depends on this height, so changing it keeps the upper rows at their distance from the
// top edge. The next button is anchored to the bottom edge instead, so a smaller panel brings the
// two groups closer together.
constexpr float kPanelHeight = 1560.0f;
constexpr float kButtonWide = 700.0f;
const Color kStar(1.0f, 0.82f, 0.25f, 1.0f);
const Color kGameBar(0.44f, 0.85f, 0.5f, 1.0f);
// One distinct string for each way out. Build passes them to PopupKit::ClosesWith, so the four
// closing buttons stay distinguishable after the popup has closed.
const char* const kNextAction = "next_level";
const char* const kReplayAction = "replay";
const char* const kLevelListAction = "back_to_level_list";
const char* const kBundleListAction = "back_to_bundle_list";

RectTransform* Ui(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

// A point `down` units below the panel's top edge, as an offset from its centre.
Vector2 FromTop(float x, float down) { return {x, kPanelHeight / 2 - down}; }

engine::Text* Caption(engine::Scene& scene, engine::Transform* parent, const std::string& name, const std::string& text,
                      int size, Color color, Vector2 at, Vector2 box,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  // Both anchors sit at the parent's centre, so `box` is the label's real size and `at` is an
  // offset from that centre, which is the form FromTop returns. A row 330 units down, for
  // instance, gets y = 1560 / 2 - 330 = 450.
  RectTransform* r = Ui(scene, name, parent);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetSizeDelta(box);
  r->SetAnchoredPosition(at);
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  // Labels take no presses, so one lying over another widget doesn't block it.
  label->raycastTarget = false;
  return label;
}

// The next button: the game manager reads its label as the button's third child (the label
// says whether a press plays a bonus level or the next level).
engine::Button* NextButton(engine::Scene& scene, Popup* popup, const IconSet& icons, const std::string& text,
                           float bottom) {
  // Anchor and pivot are both at the bottom middle, so `bottom` is the gap between the panel's
  // lower edge and the button's lower edge, whatever the height of either.
  RectTransform* r = Ui(scene, "nextButton", PopupKit::PanelOf(popup));
  r->SetAnchors({0.5f, 0}, {0.5f, 0});
  r->SetPivot({0.5f, 0});
  r->SetSizeDelta({kButtonWide, PopupKit::kButtonHeight});
  r->SetAnchoredPosition({0, bottom});
  auto* face = r->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  // Sliced drawing keeps the panel picture's corners at their size while the middle stretches to
  // the button's width.
  face->type = engine::Image::Type::Sliced;
  face->color = PopupKit::kAccent;
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  // Child 0 of the button. The order Icon, hand, Label must stay: Build takes child 1 as the hand,
  // and the label has to remain the third. The icon's centre is at x = -350 + 80 = -270, near the
  // left end.
  PopupKit::Icon(scene, r, "Icon", icons, "play", PopupKit::kDarkText, {-kButtonWide / 2 + 80, 0}, {64, 64});
  // A hand points at the button for new players; its finger rests on the button's right end.
  const Vector2 handAt{kButtonWide / 2 - 20, -40};
  engine::Image* hand = PopupKit::Icon(scene, r, "hand", icons, "hand", Color::white(), handAt, {130, 130});
  // The animation gets the same point as the icon's own position, here 330 and -40, so it starts
  // where the hand was placed. The fields are integers, so a fractional offset would be cut off.
  auto* slide = hand->gameObject()->AddComponent<HandAnimation>();
  slide->startX = static_cast<int>(handAt.x);
  slide->startY = static_cast<int>(handAt.y);
  // Child 2. Anchors at opposite corners with zero offsets make the label's box equal to the
  // button, so centred text is centred on the whole button and not on the space beside the icon.
  RectTransform* labelRect = Ui(scene, "Label", r);
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetOffsetMin({0, 0});
  labelRect->SetOffsetMax({0, 0});
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = PopupKit::kButtonFont;
  label->bold = true;
  label->color = PopupKit::kDarkText;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  // A label wider than the button runs past its edges on one line instead of wrapping onto a
  // second.
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  return button;
}

// A CanvasGroup's alpha applies to its object and everything below it, so a widget held this way
// can be faded as a whole.
engine::CanvasGroup* Group(engine::GameObject* go) { return go->AddComponent<engine::CanvasGroup>(); }

}  // namespace

// `parts` is read and written: the scene, popup layer, main canvas and menu content must be set
// before the call, and the widget pointers are filled in just before the return.
PopupManager::PopupInfo LevelCompletePopupBuilder::Build(SceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::Transform* layer = parts.popupLayer;
  const IconSet& icons = parts.content.menuStyle.icons;
  auto* popup = PopupKit::Create<LevelCompletePopup>(scene, layer, kId, {PopupKit::kPanelWidth + 40, kPanelHeight});
  // The solved board behind has no way on but these buttons.
  popup->canAndroidBackClosePopup = false;
  popup->parentCanvas = parts.mainCanvas;
  // The curve climbs from 0 to 1.08 at three quarters of its length and then falls back to 1, so
  // whatever it drives overshoots by 8 percent before it settles.
  popup->starEarnedAnimCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.75f, 1.08f}, {1.0f, 1.0f}});
  popup->numMovesColor = PopupKit::kAccent;
  RectTransform* panel = PopupKit::PanelOf(popup);

  popup->titleText = PopupKit::Title(scene, popup, "LEVEL COMPLETE!", 50.0f);
  popup->titleText->color = kStar;

  engine::Image* star =
      PopupKit::Icon(scene, panel, "starEarnedImage", icons, "star", kStar, FromTop(0, 330), {230, 230});
  // The popup keeps the star's CanvasGroup in this field, not the Image itself.
  popup->starEarnedImage = Group(star->gameObject());
  popup->starInfoText =
      Caption(scene, panel, "starInfoText", "", PopupKit::kBodyFont, Color::white(), FromTop(0, 490), {800, 70});
  popup->starInfoText->bold = true;
  popup->numMovesText = Caption(scene, panel, "numMovesText", "", 42, PopupKit::kSoftText, FromTop(0, 580), {820, 90});

  // The rank: badge, name, the bar towards the next rank and the gift waiting at its end.
  popup->rankIcon =
      PopupKit::Icon(scene, panel, "rankIcon", icons, "trophy", Color::white(), FromTop(-330, 760), {100, 100});
  // The icon set is captured by copy because the popup keeps this lambda after Build has returned.
  // The badge must not be null; one without an SvgImage is left as it is. Refresh comes after
  // SetIcon so that it works on the new picture.
  popup->showRankImage = [icons](engine::Image* badge, const std::string& image) {
    if (auto* svg = badge->gameObject()->GetComponent<SvgImage>()) {
      svg->SetIcon(icons.Get(image));
      svg->Refresh();
    }
  };
  // The box is 600 wide around x = 40, so it runs from -260 to 340, the same span as the bar
  // below. Left alignment therefore starts the name at the bar's left end.
  popup->rankName = Caption(scene, panel, "rankName", "", 50, Color::white(), FromTop(40, 720), {600, 70},
                            engine::TextAnchor::MiddleLeft);
  popup->rankName->bold = true;
  popup->giftProgressBar = PopupKit::Bar(scene, panel, "giftProgressBar", FromTop(40, 800), 600, 56, PopupKit::kAccent);
  // A child of the bar and made to its size, so the text moves with the bar and is drawn over it.
  popup->giftProgressText = Caption(scene, popup->giftProgressBar->transform(), "giftProgressText", "", 36,
                                    Color::white(), {0, 0}, {600, 56});
  popup->giftProgressText->bold = true;

  RectTransform* boxRect = Ui(scene, "giftBox", panel);
  boxRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect->SetSizeDelta({110, 110});
  // At 110 wide around x = 395 the box covers 340 to 450, so it begins exactly where the rank bar
  // ends. Moving or resizing the bar means moving the gift too.
  boxRect->SetAnchoredPosition(FromTop(395, 770));
  engine::Image* base =
      PopupKit::Icon(scene, boxRect, "giftBase", icons, "gift_base", Color::white(), {0, 0}, {110, 110});
  // Created between base and lid so that the contents are drawn in front of the base and behind
  // the lid.
  engine::GameObject* contents = Ui(scene, "giftContainer", boxRect)->gameObject();
  engine::Image* lid = PopupKit::Icon(scene, boxRect, "giftTop", icons, "gift_lid", Color::white(), {0, 0}, {110, 110});
  // The gift is driven through three separate groups, so base, lid and contents can each be faded
  // on their own.
  auto* gift = boxRect->gameObject()->AddComponent<GiftBox>();
  gift->giftBase = Group(base->gameObject());
  gift->giftTop = Group(lid->gameObject());
  gift->giftContainer = Group(contents);
  popup->giftBox = gift;

  // The whole game's progress.
  Caption(scene, panel, "overallGameProgressLabel", "Game progress", 38, PopupKit::kSoftText, FromTop(-190, 900),
          {420, 60}, engine::TextAnchor::MiddleLeft);
  // The label before it and this text mirror each other around the centre. Their outer edges are
  // at -400 and 400, which are also the ends of the 800-wide bar below, and each is aligned to its
  // outer edge.
  popup->overallGameProgressPercent = Caption(scene, panel, "overallGameProgressPercent", "0.00%", 38, Color::white(),
                                              FromTop(190, 900), {420, 60}, engine::TextAnchor::MiddleRight);
  popup->overallGameProgressBar =
      PopupKit::Bar(scene, panel, "overallGameProgressBar", FromTop(0, 960), 800, 34, kGameBar);

  // Two more stars for a video, while the rank still has room for them.
  engine::Button* rewarded =
      PopupKit::QuietButton(scene, popup, "rewardedStarsButton", "+2 STARS: WATCH A VIDEO", 0, 400, kButtonWide);
  // The manager is looked up at each press, so it need not exist while the popup is being built;
  // without one the press does nothing. The qualified kStar is the manager's constant, not this
  // file's colour.
  rewarded->onClick.AddListener([] {
    if (MeditationAdsManager* a = MeditationAdsManager::instance())
      a->ShowRewardedVideoAds(MeditationAdsManager::kStar);
  });
  popup->rewardedStarsButton = rewarded->gameObject();
  // Inactive until other code switches it on. The field holds the GameObject rather than the
  // Button so that the whole widget can be shown or hidden.
  popup->rewardedStarsButton->SetActive(false);
  // The way on: the next level (or the menu after the pack's last), a replay, the level list.
  PopupKit::ClosesWith(PopupKit::QuietButton(scene, popup, "replayButton", "REPLAY", -182, 60, 336), popup,
                       kReplayAction);
  // The two 336-wide buttons at x = -182 and 182 cover -350 to -14 and 14 to 350. The row is thus
  // as wide as kButtonWide, with a gap of 28.
  PopupKit::ClosesWith(PopupKit::QuietButton(scene, popup, "levelsButton", "LEVELS", 182, 60, 336), popup,
                       kLevelListAction);
  // After the row below, so the hand is drawn over it.
  engine::Button* next = NextButton(scene, popup, icons, parts.content.nextButtonLabel, 220);
  PopupKit::ClosesWith(next, popup, kNextAction);
  next->gameObject()->AddComponent<ButtonAnimation>();  // breathes: the way on
  popup->nextLevelButton = next->gameObject();
  // Index 1 relies on the order in which NextButton adds its children.
  popup->hand = popup->nextLevelButton->transform()->GetChild(1)->gameObject();
  // Given the same 220 and the same width as the next button, so it takes that button's place. It
  // starts inactive because only one of the two should show.
  engine::Button* menu = PopupKit::MainButton(scene, popup, "menuButton", "MORE PACKS", 0, 220, kButtonWide);
  PopupKit::ClosesWith(menu, popup, kBundleListAction);
  popup->backToMenuButton = menu->gameObject();
  popup->backToMenuButton->SetActive(false);
  // Over the panel, for the gift's opening; only put back in place here.
  RectTransform* giftLayer = Ui(scene, "giftAnimContainer", popup->transform());
  giftLayer->SetAnchors({0, 0}, {1, 1});
  giftLayer->SetOffsetMin({0, 0});
  giftLayer->SetOffsetMax({0, 0});
  popup->giftAnimContainer = Group(giftLayer->gameObject());
  RectTransform* fade = Ui(scene, "giftAnimBkgFade", giftLayer);
  fade->SetAnchors({0, 0}, {1, 1});
  fade->SetOffsetMin({0, 0});
  fade->SetOffsetMax({0, 0});
  popup->giftAnimBkgFade = Group(fade->gameObject());
  // Switching the layer off also switches off the fade below it, so neither lies over the buttons
  // when the popup opens.
  giftLayer->gameObject()->SetActive(false);

  // A first star on a milestone level goes to the analytics and attribution services.
  popup->milestoneReached = [](int level) {
    // Looked up at each call, so a missing analytics manager only means that no event is sent.
    AnalyticsManager* analytics = AnalyticsManager::instance();
    if (!analytics) return;
    // Only exact level numbers count: 20 sends its event, while 21 reaches the default and sends
    // nothing.
    switch (level) {
      case 5:
        analytics->SendAchieveLevel5Event();
        break;
      case 20:
        analytics->SendAchieveLevel20Event(level);
        break;
      case 30:
        analytics->SendAchieveLevel30Event(level);
        break;
      case 40:
        analytics->SendAchieveLevel40Event(level);
        break;
      case 50:
        analytics->SendAchieveLevel50Event(level);
        break;
      case 100:
        analytics->SendAchieveLevel100Event(level);
        break;
      default:
        break;
    }
  };
  // `parts` receives the same pointers the popup holds, not copies of the widgets, so these lines
  // must come after the fields above are set.
  parts.nextLevelButtonOnLevelCompletePopup = popup->nextLevelButton;
  parts.rewardedStarButton = popup->rewardedStarsButton;
  parts.giftProgressText = popup->giftProgressText;
  parts.giftProgressBar = popup->giftProgressBar;
  return PopupKit::Info(kId, popup);
}

}  // namespace lumo::pathgrid
