// Builds the home-decoration screen, its room templates from the rooms' configuration (SVG
// pictures placed in room units), the world-space stage the room stands on, and the
// room in the room-complete popup.
#include "scene/HomeScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "art/SvgIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "home/HomeLayout.h"
#include "home/HomeScreen.h"
#include "home/Room.h"
#include "home/RoomCompletePopup.h"
#include "home/RoomProgress.h"
#include "home/RoomStage.h"
#include "home/TaskItem.h"
#include "scene/MenuLayout.h"
#include "screens/BarFit.h"
#include "screens/TopBar.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Room pictures are drawn at this many pixels per room unit: a room fills a 1080-pixel-wide
// phone at about 190 (the rasteriser's largest picture, 1024 pixels, bounds the background).
constexpr float kPicturePixelsPerUnit = 190.0f;

// Looks, in canvas units of the 1080 x 1920 reference.
constexpr float kPanelWidth = 1020.0f;
constexpr float kHeaderHeight = 150.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kRowSpacing = 16.0f;
constexpr float kBarHeight = 26.0f;
constexpr float kRewardedBottom = 240.0f;  // above the bottom bar
// The popup's room copy stands 170 units above this point: between the title and the button.
constexpr float kPopupRoomOffset = -140.0f;
constexpr int kTitleFont = 54;
constexpr int kPercentFont = 48;
constexpr int kTaskFont = 40;
constexpr int kPriceFont = 46;
constexpr int kButtonFont = 42;
constexpr int kStarPixels = 96;

// The menus' colours and typefaces, and the star, as the screen uses them.
struct Look {
  Color panel, panelRaised, text, accent, onAccent, star;
  std::shared_ptr<engine::Font> display, body;
  std::shared_ptr<engine::Sprite> starSprite;
  // The star currency wears the top bar's sofa, so that it never reads as the star count.
  std::shared_ptr<engine::Sprite> currencySprite;
};

Look MakeLook(const MenuStyle& menu) {
  Look look{menu.panel, menu.panelRaised,   menu.text,       menu.accent, menu.onAccent,
            menu.star,  menu.fonts.display, menu.fonts.text, nullptr,     nullptr};
  if (auto icon = menu.icons.Get("star")) look.starSprite = icon->SpriteAt(kStarPixels);
  if (auto icon = menu.icons.Get("sofa")) look.currencySprite = icon->SpriteAt(kStarPixels);
  return look;
}

const char* kFurniturePlacedSound = "tile-placed";
const char* kRewardedLabel = "Watch an advert for 10";

// The pictures of the rooms, read from their files once and drawn when a copy first needs
// them. The last room's sprites are kept, so that showing the screen again draws nothing.
class RoomArt {
 public:
  explicit RoomArt(std::string folder) : folder_(std::move(folder)) {}

  std::shared_ptr<engine::Sprite> Sprite(const std::string& roomID, const RoomPlan::Piece& piece) {
    if (roomID != keptRoom_) {
      kept_.clear();
      keptRoom_ = roomID;
    }
    const int pixels = Pixels(piece);
    const std::string key = piece.picture + "@" + std::to_string(pixels);
    auto& sprite = kept_[key];
    if (!sprite) {
      const std::shared_ptr<SvgIcon>& icon = Icon(piece.picture);
      // Drawn ahead: at most the rest of that drawing is waited for.
      if (aheadKeys_.count(key)) TakeDrawnAhead();
      auto drawn = drawn_.find(key);
      if (icon && drawn != drawn_.end() && drawn->second)
        sprite = icon->SpriteFrom(pixels, *drawn->second);
      else if (icon)
        sprite = icon->SpriteAt(pixels);
      if (drawn != drawn_.end()) drawn_.erase(drawn);
    }
    return sprite;
  }

  // Starts drawing the pictures of `plan` that are not drawn yet, one after the other on one
  // worker thread (one stack, one memory pool); Sprite takes them up.
  void DrawAhead(const RoomPlan& plan) {
    if (ahead_.valid()) return;  // one room at a time
    std::vector<const RoomPlan::Piece*> pieces;
    if (!plan.background.picture.empty()) pieces.push_back(&plan.background);
    for (const RoomPlan::Group& g : plan.furnitureGroups)
      for (const RoomPlan::Piece& piece : g.furnitures) pieces.push_back(&piece);
    struct Job {
      std::string key, svg;
      int size;
    };
    std::vector<Job> jobs;
    for (const RoomPlan::Piece* piece : pieces) {
      const int pixels = Pixels(*piece);
      const std::string key = piece->picture + "@" + std::to_string(pixels);
      if (drawn_.count(key) || aheadKeys_.count(key) || (plan.roomID == keptRoom_ && kept_.count(key))) continue;
      const std::shared_ptr<SvgIcon>& icon = Icon(piece->picture);
      if (!icon) continue;
      aheadKeys_.insert(key);
      // The worker has its own copy of the text; only SDL2_image's drawing runs there.
      jobs.push_back({key, icon->svg(), SvgIcon::SizeStep(pixels)});
    }
    if (jobs.empty()) return;
    ahead_ = std::async(std::launch::async, [jobs = std::move(jobs)] {
      std::map<std::string, std::optional<SvgIcon::Pixels>> drawn;
      for (const Job& job : jobs) drawn[job.key] = SvgIcon::Rasterise(job.svg, job.size, job.size);
      return drawn;
    });
  }

 private:
  void TakeDrawnAhead() {
    if (ahead_.valid())
      for (auto& [key, pixels] : ahead_.get()) drawn_[key] = std::move(pixels);
    aheadKeys_.clear();
  }
  static int Pixels(const RoomPlan::Piece& piece) {
    return static_cast<int>(std::lround(std::max(piece.width, piece.height) * kPicturePixelsPerUnit));
  }
  // A file is read once: one that cannot be drawn warns once and stays empty.
  const std::shared_ptr<SvgIcon>& Icon(const std::string& picture) {
    auto icon = icons_.find(picture);
    if (icon == icons_.end()) icon = icons_.emplace(picture, SvgIcon::Load(folder_ + "/" + picture + ".svg")).first;
    return icon->second;
  }

  std::string folder_;
  std::map<std::string, std::shared_ptr<SvgIcon>> icons_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> kept_;
  std::future<std::map<std::string, std::optional<SvgIcon::Pixels>>> ahead_;  // the drawing under way
  std::set<std::string> aheadKeys_;                                           // what it draws
  std::map<std::string, std::optional<SvgIcon::Pixels>> drawn_;               // drawn, not yet taken up
  std::string keptRoom_;
};

RectTransform* Rt(engine::Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

RectTransform* Ui(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

void Stretch(RectTransform* r, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}) {
  r->SetAnchors(anchorMin, anchorMax);
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
}

// A rectangle of `size` whose pivot sits at `anchor` of its parent, moved by `offset`.
void Place(RectTransform* r, Vector2 anchor, Vector2 pivot, Vector2 offset, Vector2 size) {
  r->SetAnchors(anchor, anchor);
  r->SetPivot(pivot);
  r->SetAnchoredPosition(offset);
  r->SetSizeDelta(size);
}

engine::Text* Label(engine::Scene& scene, const char* name, engine::Transform* parent, const std::string& text,
                    int size, Color color, engine::TextAnchor alignment, std::shared_ptr<engine::Font> font) {
  RectTransform* r = Ui(scene, name, parent);
  Stretch(r);
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  label->font = std::move(font);
  return label;
}

engine::Image* Panel(engine::GameObject* go, Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = GameArt::Shared().Panel();
  image->type = engine::Image::Type::Sliced;
  image->color = color;
  return image;
}

engine::Button* AccentButton(engine::Scene& scene, const char* name, engine::Transform* parent, Color face) {
  RectTransform* r = Ui(scene, name, parent);
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = Panel(r->gameObject(), face);
  return button;
}

// A picture of the room: centred on its place, in room units, not hit by pointers.
engine::GameObject* Picture(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                            const RoomPlan::Piece& piece, std::shared_ptr<engine::Sprite> sprite) {
  RectTransform* r = Ui(scene, name, parent);
  Place(r, {0.5f, 0.5f}, {0.5f, 0.5f}, {piece.x, piece.y}, {piece.width, piece.height});
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  // Without a picture an image would draw a white box in the room.
  image->SetEnabled(sprite != nullptr);
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return r->gameObject();
}

engine::Prefab RoomPrefab(std::shared_ptr<const RoomPlan> plan, std::shared_ptr<RoomArt> art) {
  return engine::Prefab(
      "Room_" + plan->roomID, [plan, art](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
        RectTransform* root = Ui(scene, "Room_" + plan->roomID, parent);
        const RoomPlan::Piece& bg = plan->background;
        root->SetSizeDelta({bg.width, bg.height});
        auto* room = root->gameObject()->AddComponent<Room>();
        room->roomID = plan->roomID;
        room->roomName = plan->roomName;
        if (!bg.picture.empty()) Picture(scene, root, "Background", bg, art->Sprite(plan->roomID, bg));
        for (const RoomPlan::Group& g : plan->furnitureGroups) {
          FurnitureGroup group;
          group.taskDescription = g.taskDescription;
          group.starsRequired = g.starsRequired;
          group.dependOnIndex = g.dependOnIndex;
          for (const RoomPlan::Piece& piece : g.furnitures) {
            engine::GameObject* go = Picture(scene, root, piece.picture, piece, art->Sprite(plan->roomID, piece));
            go->SetActive(false);
            group.furnitures.emplace_back(go);
          }
          room->furnitureGroups.push_back(std::move(group));
        }
        return root->gameObject();
      });
}

engine::Prefab TaskRowPrefab(const Look& look) {
  return engine::Prefab(
      HomeScreenBuilder::kTaskRowName, [look](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
        RectTransform* row = Ui(scene, HomeScreenBuilder::kTaskRowName, parent);
        row->SetSizeDelta({kPanelWidth, kRowHeight});
        Panel(row->gameObject(), look.panelRaised)->raycastTarget = false;
        auto* item = row->gameObject()->AddComponent<TaskItem>();

        RectTransform* icon = Ui(scene, "icon", row);
        Place(icon, {0, 0.5f}, {0.5f, 0.5f}, {95, 0}, {TaskItem::kIconSize, TaskItem::kIconSize});
        item->icon = icon->gameObject()->AddComponent<engine::Image>();
        item->icon->raycastTarget = false;

        engine::Text* description =
            Label(scene, "taskDescription", row, "", kTaskFont, look.text, engine::TextAnchor::MiddleLeft, look.body);
        description->rectTransform()->SetOffsetMin({175, 0});
        description->rectTransform()->SetOffsetMax({-300, 0});
        item->taskDescription = description;

        engine::Button* add = AccentButton(scene, HomeScreenBuilder::kAddButtonName, row, look.accent);
        Place(Rt(add), {1, 0.5f}, {1, 0.5f}, {-22, 0}, {250, 106});
        item->addFurnitureButton = add;
        RectTransform* starIcon = Ui(scene, "starIcon", Rt(add));
        Place(starIcon, {0, 0.5f}, {0.5f, 0.5f}, {62, 0}, {62, 62});
        auto* starImage = starIcon->gameObject()->AddComponent<engine::Image>();
        starImage->sprite = look.currencySprite;
        starImage->preserveAspect = true;
        starImage->color = look.onAccent;
        starImage->raycastTarget = false;
        engine::Text* cost = Label(scene, "starsCost", Rt(add), "", kPriceFont, look.onAccent,
                                   engine::TextAnchor::MiddleCenter, look.display);
        cost->bold = true;
        cost->rectTransform()->SetOffsetMin({100, 0});
        cost->rectTransform()->SetOffsetMax({-14, 0});
        item->starsCost = cost;
        return row->gameObject();
      });
}

}  // namespace

std::vector<RoomTemplate> HomeScreenBuilder::RoomTemplates(const RoomCatalogue& rooms, const std::string& contentRoot) {
  auto art = std::make_shared<RoomArt>(contentRoot + "/" + RoomCatalogue::kArtFolder);
  std::vector<RoomTemplate> templates;
  for (const RoomPlan& plan : rooms.rooms) {
    auto shared = std::make_shared<const RoomPlan>(plan);
    templates.push_back({shared, RoomPrefab(shared, art), [shared, art] { art->DrawAhead(*shared); }});
  }
  return templates;
}

HomeScreen* HomeScreenBuilder::Create(engine::Scene& scene, engine::Transform* screensParent,
                                      const RoomCatalogue& rooms, const MenuStyle& menu,
                                      const std::string& contentRoot) {
  const Look look = MakeLook(menu);

  // The stage: a world-space canvas through the main camera, under the overlay UI.
  engine::GameObject* stageObject = scene.CreateGameObject<RectTransform>("HomeRoomStage");
  // The stage itself has no size: only the room standing on it is seen.
  stageObject->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  auto* stageCanvas = stageObject->AddComponent<engine::Canvas>();
  stageCanvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  auto* stage = stageObject->AddComponent<RoomStage>();
  if (!rooms.rooms.empty()) stage->roomWidth = rooms.rooms.front().background.width;

  RectTransform* root = Ui(scene, HomeScreen::kScreenId, screensParent);
  Stretch(root);
  auto* screen = root->gameObject()->AddComponent<HomeScreen>();
  screen->id = HomeScreen::kScreenId;
  screen->showTransition.animate = true;
  screen->showTransition.animationDuration = 0.25f;
  screen->hideTransition.animate = true;
  screen->hideTransition.animationDuration = 0.25f;
  screen->roomParent = stageObject->transform();
  screen->rooms = RoomTemplates(rooms, contentRoot);
  screen->taskTemplate = TaskRowPrefab(look);
  screen->furniturePlacedSound = kFurniturePlacedSound;
  // Hidden until the screen manager shows it.
  screen->SetVisibility(false);

  // Under the room: the header (name, bar, percentage, currency) and the task rows.
  RectTransform* panel = Ui(scene, "HomePanel", root);
  // Sized here; HomeLayout places it under the room, or beside it in wide windows.
  Place(panel, {0.5f, 0}, {0.5f, 1.0f}, {0, 0}, {kPanelWidth, kHeaderHeight + 2 * kRowHeight + 40});
  RectTransform* header = Ui(scene, "Header", panel);
  Place(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {kPanelWidth, kHeaderHeight});
  Panel(header->gameObject(), look.panel)->raycastTarget = false;
  engine::Text* name =
      Label(scene, "roomName", header, "", kTitleFont, look.text, engine::TextAnchor::MiddleLeft, look.display);
  name->bold = true;
  name->rectTransform()->SetAnchors({0, 0.5f}, {1, 1});
  name->rectTransform()->SetOffsetMin({34, 0});
  name->rectTransform()->SetOffsetMax({-260, -8});
  screen->roomName = name;

  RectTransform* track = Ui(scene, "progressTrack", header);
  Place(track, {0, 0.3f}, {0, 0.5f}, {34, 0}, {RoomProgress::kBarWidth, kBarHeight});
  auto* trackImage = Panel(track->gameObject(), look.panelRaised);
  trackImage->raycastTarget = false;
  RectTransform* fill = Ui(scene, "progressBar", track);
  Place(fill, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, kBarHeight});
  Panel(fill->gameObject(), look.accent)->raycastTarget = false;
  screen->progressBar = fill;
  engine::Text* percent = Label(scene, "progressPercentText", header, "", kPercentFont, look.accent,
                                engine::TextAnchor::MiddleLeft, look.display);
  percent->bold = true;
  percent->rectTransform()->SetAnchors({0, 0}, {0, 0.6f});
  percent->rectTransform()->SetOffsetMin({34 + RoomProgress::kBarWidth + 24, 0});
  percent->rectTransform()->SetOffsetMax({34 + RoomProgress::kBarWidth + 200, 0});
  screen->progressPercentText = percent;

  RectTransform* currency = Ui(scene, "starCurrency", header);
  Place(currency, {1, 0.5f}, {1, 0.5f}, {-26, 0}, {220, 96});
  Panel(currency->gameObject(), look.panelRaised)->raycastTarget = false;
  RectTransform* currencyStar = Ui(scene, "starIcon", currency);
  Place(currencyStar, {0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {60, 60});
  auto* currencyStarImage = currencyStar->gameObject()->AddComponent<engine::Image>();
  currencyStarImage->sprite = look.currencySprite;
  currencyStarImage->preserveAspect = true;
  currencyStarImage->color = look.accent;
  currencyStarImage->raycastTarget = false;
  engine::Text* currencyText = Label(scene, "starCurrencyText", currency, "0", kPriceFont, look.text,
                                     engine::TextAnchor::MiddleCenter, look.display);
  currencyText->bold = true;
  currencyText->rectTransform()->SetOffsetMin({84, 0});
  currencyText->rectTransform()->SetOffsetMax({-12, 0});
  screen->starCurrencyText = currencyText;

  RectTransform* viewport = Ui(scene, "taskScrollRect", panel);
  viewport->SetAnchors({0, 0}, {1, 1});
  viewport->SetOffsetMin({0, 0});
  viewport->SetOffsetMax({0, -(kHeaderHeight + kRowSpacing)});
  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = false;  // two rows always fit
  RectTransform* container = Ui(scene, "taskContainer", viewport);
  Stretch(container);
  auto* layout = container->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kRowSpacing;
  layout->childForceExpandHeight = false;
  layout->childForceExpandWidth = false;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  scroll->viewport = viewport;
  scroll->content = container;
  screen->taskScrollRect = scroll;
  screen->taskContainer = container;

  engine::Button* rewarded = AccentButton(scene, "rewardedAdsButton", root, look.panelRaised);
  Place(Rt(rewarded), {0.5f, 0}, {0.5f, 0}, {0, kRewardedBottom}, {720, 120});
  engine::Text* rewardedText = Label(scene, "Label", Rt(rewarded), kRewardedLabel, kButtonFont, look.text,
                                     engine::TextAnchor::MiddleCenter, look.body);
  rewardedText->rectTransform()->SetOffsetMax({-70, 0});
  RectTransform* rewardedStar = Ui(scene, "starIcon", Rt(rewarded));
  Place(rewardedStar, {1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {60, 60});
  auto* rewardedStarImage = rewardedStar->gameObject()->AddComponent<engine::Image>();
  rewardedStarImage->sprite = look.starSprite;
  rewardedStarImage->preserveAspect = true;
  rewardedStarImage->color = look.star;
  rewardedStarImage->raycastTarget = false;
  engine::Ref<HomeScreen> screenRef = screen;
  rewarded->onClick.AddListener([screenRef] {
    if (screenRef) screenRef->OnRewardedAdsButtonClicked();
  });
  screen->rewardedAdsButton = rewarded->gameObject();

  auto* placer = root->gameObject()->AddComponent<HomeLayout>();
  placer->screenRect = root;
  placer->panel = panel;
  placer->rewardedButton = Rt(rewarded);
  placer->stage = stage;
  placer->roomCentreY = HomeScreen::kRoomPosition.y;
  if (!rooms.rooms.empty())
    placer->roomSize = {rooms.rooms.front().background.width, rooms.rooms.front().background.height};
  placer->panelWidth = kPanelWidth;
  placer->rewardedBottom = kRewardedBottom;
  placer->topBar = MenuLayout::kTopBarHeight;
  placer->bottomBar = MenuLayout::kBottomBarHeight;
  placer->barScale = [](float w, float h) { return BarFit::ScaleFor(w, h); };
  placer->Apply();

  return screen;
}

void HomeScreenBuilder::Connect(const SceneParts& parts, HomeScreen* screen) {
  if (!screen) return;
  screen->confettiBlastVfx = parts.confettiBlastVfx;
  TopBar* bar = parts.scene.FindObjectOfType<TopBar>();
  if (!bar || !bar->starCurrencyText) return;
  if (screen->starCurrencyText) {
    // The screen's own counter sits in a pill of the header: the pill goes.
    if (engine::Transform* pill = screen->starCurrencyText->transform()->parent()) pill->gameObject()->SetActive(false);
  }
  screen->starCurrencyText = bar->starCurrencyText;
}

void HomeScreenBuilder::FillRoomCompletePopup(engine::Scene& scene, RoomCompletePopup* popup, HomeScreen* screen) {
  popup->homeScreenRef = screen;
  // The popup toggles its own nested canvas between camera and overlay rendering: the room
  // copy is UI here, drawn with the popup whatever the mode, and the screens' root canvas keeps
  // drawing over the room stage.
  popup->parentCanvas = popup->gameObject()->AddComponent<engine::Canvas>();
  RectTransform* holder = Ui(scene, "roomContainer", popup->animContainer.get());
  Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kPopupRoomOffset}, {0, 0});
  popup->roomContainer = holder;
}

}  // namespace lumo::pathgrid
