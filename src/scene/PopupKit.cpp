// The look every popup shares, built from code.
#include "scene/PopupKit.h"

#include <algorithm>

#include "art/GameArt.h"
#include "art/IconSet.h"
#include "art/SvgImage.h"
#include "art/Typefaces.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/PopupScaler.h"
#include "ui/ProgressBar.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Builds popups as trees of UI objects: a full-screen root with the backdrop, a panel inside it,
// and labels, buttons, icons and bars on the panel. `Create` in the header runs `Root`, `Panel`,
// `Configure` and `Fit` in that order, and `Configure` stores the panel in the popup's
// `animContainer`. The later pieces find the panel there through `PanelOf`, so they need a
// configured popup. `UseFaces` works on the labels that exist when it is called, so it belongs
// after the content is laid out.
constexpr float kZoomSeconds = 0.3f;
constexpr float kCloseSide = 110.0f;
constexpr int kDisplayFrom = 60;  // bold labels this big are headings or figures
// A bold capital is about this share of the font size wide.
constexpr float kTitleLetterWidth = 0.7f;
// Bounds only the measured shrinking in `UseFaces`; the estimate in `Title` can go lower, as 30
// letters in 600 units give 28.
constexpr int kSmallestTitle = 40;
const Color kBackdrop(0.02f, 0.03f, 0.05f, 0.72f);

RectTransform* Ui(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

// Grows a little past full size and settles: the panel pops rather than slides.
engine::AnimationCurve Overshoot() {
  // Rises steeply from 0, peaks at 1.06 at 0.7 of the curve, and ends at exactly 1 with a flat
  // tangent, so the panel comes to rest at full size.
  return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace

const Color PopupKit::kAccent(0.0f, 0.83137256f, 1.0f, 1.0f);
const Color PopupKit::kPanel(0.118f, 0.137f, 0.192f, 1.0f);
const Color PopupKit::kQuiet(0.2f, 0.23f, 0.31f, 1.0f);
const Color PopupKit::kSoftText(0.78f, 0.81f, 0.88f, 1.0f);
const Color PopupKit::kDarkText(0.03f, 0.1f, 0.14f, 1.0f);

engine::GameObject* PopupKit::Root(engine::Scene& scene, engine::Transform* layer, const std::string& id) {
  RectTransform* root = Ui(scene, id, layer);
  root->SetAnchors({0, 0}, {1, 1});
  root->SetOffsetMin({0, 0});
  root->SetOffsetMax({0, 0});
  // The backdrop takes every pointer, so nothing under an open popup answers.
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = kBackdrop;
  return root->gameObject();
}

// Both anchors sit at the parent's centre, so the size delta is the panel's size itself, and
// `TitleRoom` can be fed from it later.
RectTransform* PopupKit::Panel(engine::Scene& scene, engine::GameObject* root, Vector2 size) {
  RectTransform* panel = Ui(scene, "Panel", root->transform());
  panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  panel->SetSizeDelta(size);
  auto* face = panel->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = kPanel;
  return panel;
}

// Must run before anything that calls `PanelOf` or `Fit`, since both read the container set here.
void PopupKit::Configure(Popup* popup, RectTransform* panel) {
  popup->canAndroidBackClosePopup = true;
  popup->animDuration = kZoomSeconds;
  popup->animType = Popup::AnimType::Zoom;
  popup->animCurve = Overshoot();
  popup->animContainer = engine::Ref<RectTransform>(panel);
}

// Copies the popup's container reference as it is now; a container assigned later would not reach
// the scaler.
void PopupKit::Fit(engine::GameObject* root, Popup* popup) {
  root->AddComponent<PopupScaler>()->panel = popup->animContainer;
}

// The rectangle hangs from the panel's top edge and stretches with its width, 60 units in from
// each side. Offsets count upwards, hence the minus signs: `top` 200 and `height` 200 span -400 to
// -200, and a 900-unit panel leaves 780 for the text.
engine::Text* PopupKit::Label(engine::Scene& scene, engine::Transform* panel, const std::string& name,
                              const std::string& text, int size, Color color, float top, float height) {
  RectTransform* r = Ui(scene, name, panel);
  r->SetAnchors({0, 1}, {1, 1});
  r->SetOffsetMin({60, -top - height});
  r->SetOffsetMax({-60, -top});
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

engine::Text* PopupKit::Title(engine::Scene& scene, Popup* popup, const std::string& text, float top) {
  // A long title gets a smaller size, so that it stays clear of the close button.
  const float room = TitleRoom(PanelOf(popup)->sizeDelta().x);
  // Estimates the largest size that fits from the letter count, before any face is known: 16
  // letters in 600 units give 600 / (0.7 * 16), cut to 53, while 11 give 77 and are capped at 76.
  // The count is in bytes, and the minimum of 1 avoids dividing by zero for an empty title.
  const int fitting =
      static_cast<int>(room / (kTitleLetterWidth * static_cast<float>(std::max<size_t>(text.size(), 1))));
  engine::Text* title =
      Label(scene, PanelOf(popup), "titleText", text, std::min(kTitleFont, fitting), Color::white(), top, 110.0f);
  title->bold = true;
  // Keeps the title on one line; its width is governed by the font size instead of wrapping.
  title->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  return title;
}

engine::Text* PopupKit::Body(engine::Scene& scene, Popup* popup, const std::string& text, float top, float height) {
  engine::Text* body = Label(scene, PanelOf(popup), "messageText", text, kBodyFont, kSoftText, top, height);
  body->lineSpacing = 1.15f;
  return body;
}

engine::Button* PopupKit::FacedButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                      const std::string& caption, float centreX, float bottom, float width, Color face,
                                      Color text) {
  RectTransform* r = Ui(scene, name, PanelOf(popup));
  r->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With the pivot at the bottom centre, the position below places the button's bottom edge and
  // its middle, not its centre point.
  r->SetPivot({0.5f, 0});
  r->SetSizeDelta({width, kButtonHeight});
  r->SetAnchoredPosition({centreX, bottom});
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->sprite = GameArt::Shared().Panel();
  image->type = engine::Image::Type::Sliced;
  image->color = face;
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  // The button's state tint goes to its face, so the caption keeps its own colour.
  button->targetGraphic = image;
  RectTransform* labelRect = Ui(scene, "Label", r);
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetOffsetMin({0, 0});
  labelRect->SetOffsetMax({0, 0});
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
  label->text = caption;
  label->fontSize = kButtonFont;
  label->bold = true;
  label->color = text;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // The caption covers the whole face but leaves the pointer to the image beneath it.
  label->raycastTarget = false;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  return button;
}

engine::Button* PopupKit::MainButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                     const std::string& caption, float centreX, float bottom, float width) {
  return FacedButton(scene, popup, name, caption, centreX, bottom, width, kAccent, kDarkText);
}

engine::Button* PopupKit::QuietButton(engine::Scene& scene, Popup* popup, const std::string& name,
                                      const std::string& caption, float centreX, float bottom, float width) {
  return FacedButton(scene, popup, name, caption, centreX, bottom, width, kQuiet, Color::white());
}

engine::Button* PopupKit::CloseButton(engine::Scene& scene, Popup* popup) {
  RectTransform* r = Ui(scene, "closeButton", PanelOf(popup));
  r->SetAnchors({1, 1}, {1, 1});
  r->SetSizeDelta({kCloseSide, kCloseSide});
  // Half the side plus 24 puts the centre 79 units in from the corner, so the button's edges stay
  // 24 clear of the panel's.
  r->SetAnchoredPosition({-kCloseSide * 0.5f - 24.0f, -kCloseSide * 0.5f - 24.0f});
  auto* face = r->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = kQuiet;
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  RectTransform* crossRect = Ui(scene, "Label", r);
  crossRect->SetAnchors({0, 0}, {1, 1});
  crossRect->SetOffsetMin({0, 0});
  crossRect->SetOffsetMax({0, 0});
  auto* cross = crossRect->gameObject()->AddComponent<engine::Text>();
  cross->text = "\xC3\x97";  // a multiplication sign reads as a close cross in any face
  cross->fontSize = 80;
  cross->color = Color::white();
  cross->alignment = engine::TextAnchor::MiddleCenter;
  cross->raycastTarget = false;
  Cancels(button, popup);
  return button;
}

engine::Image* PopupKit::Icon(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                              const IconSet& icons, const std::string& icon, Color color, Vector2 at, Vector2 size) {
  RectTransform* r = Ui(scene, name, parent);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  image->preserveAspect = true;
  // Drawn now at the size it has in the open popup, and never smaller during a zoom.
  auto* svg = r->gameObject()->AddComponent<SvgImage>();
  svg->growOnly = true;
  svg->SetIcon(icons.Get(icon));
  return image;
}

// Only the track and its fill are made here; the `ProgressBar` on the track gets both rectangles,
// and the caller sets the progress through the returned pointer.
ProgressBar* PopupKit::Bar(engine::Scene& scene, engine::Transform* parent, const std::string& name, Vector2 at,
                           float width, float height, Color fill) {
  RectTransform* track = Ui(scene, name, parent);
  track->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  track->SetSizeDelta({width, height});
  track->SetAnchoredPosition(at);
  auto* trackFace = track->gameObject()->AddComponent<engine::Image>();
  trackFace->sprite = GameArt::Shared().Panel();
  trackFace->type = engine::Image::Type::Sliced;
  trackFace->color = kQuiet;
  trackFace->raycastTarget = false;
  RectTransform* bar = Ui(scene, "Fill", track);
  // Anchored to the track's left edge over its full height, with the pivot on that edge, so a
  // change in width moves only the right end.
  bar->SetAnchors({0, 0}, {0, 1});
  bar->SetPivot({0, 0.5f});
  // The width starts equal to the height, the same value as `minSize`; a height delta of 0 means
  // as tall as the track.
  bar->SetSizeDelta({height, 0});
  auto* barFace = bar->gameObject()->AddComponent<engine::Image>();
  barFace->sprite = GameArt::Shared().Panel();
  barFace->type = engine::Image::Type::Sliced;
  barFace->color = fill;
  barFace->raycastTarget = false;
  auto* progress = track->gameObject()->AddComponent<ProgressBar>();
  progress->barFillArea = track;
  progress->bar = bar;
  progress->minSize = height;  // an empty bar still shows its round end
  return progress;
}

void PopupKit::UseFaces(Popup* popup, const Typefaces& faces) {
  // The `true` includes inactive objects, which matters because `Create` leaves the popup
  // inactive.
  for (engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    // Size decides between the two bold faces: a title at 76 gets the display face, but one that
    // `Title` reduced to 53 gets the bold text face.
    if (text->bold && text->fontSize >= kDisplayFrom)
      text->font = faces.display;
    else if (text->bold)
      text->font = faces.textBold;
    else
      text->font = faces.text;
    // The faces carry their own weight.
    if (text->font != engine::Font::Default()) text->bold = false;
  }
  // The title, measured in its face now, shrinks until it stays clear of the close button.
  RectTransform* panel = PanelOf(popup);
  if (!panel) return;
  const float room = TitleRoom(panel->sizeDelta().x);
  for (engine::Text* text : panel->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    // The title is recognised by the object name that `Title` gives it, so the two strings must
    // stay the same.
    if (text->gameObject()->name != "titleText" || !text->font) continue;
    // Steps down one size at a time until the measured width fits or the floor is reached; a title
    // already at or below 40 is left as it is.
    while (text->fontSize > kSmallestTitle && text->font->MeasureWidth(text->text, text->fontSize) > room)
      --text->fontSize;
  }
}

// The title is centred, so the room the close button needs is taken off both sides: 900 - 2 * 150
// leaves 600. The 40 covers the button's 24-unit margin and 16 units of air.
float PopupKit::TitleRoom(float panelWidth) { return panelWidth - 2 * (kCloseSide + 40.0f); }

// The action string is copied into the listener, so the caller's string need not outlive this
// call.
void PopupKit::ClosesWith(engine::Button* button, Popup* popup, const std::string& action) {
  engine::Ref<Popup> target(popup);
  button->onClick.AddListener([target, action] {
    if (target) target->HideWithAction(action);
  });
}

// The popup is hidden first and `then` runs afterwards, so `then` can open something else after
// the hide request. With an empty reference neither step happens.
void PopupKit::Cancels(engine::Button* button, Popup* popup, std::function<void()> then) {
  engine::Ref<Popup> target(popup);
  button->onClick.AddListener([target, then] {
    if (!target) return;
    target->Hide(true);
    if (then) then();
  });
}

}  // namespace lumo::pathgrid
