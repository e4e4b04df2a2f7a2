// Small builders the screen builders share.
#include "scene/MenuKit.h"

#include "art/GameArt.h"
#include "art/SvgImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/DisabledLook.h"
#include "ui/Screen.h"

namespace lumo::pathgrid {

using engine::RectTransform;
using engine::Vector2;

// Supplies the shared building blocks of the menu screens: rect placement, labels, panels, icons
// and buttons. The pieces stack: Label, Panel and Icon start from Ui, PanelButton adds a button to
// a Panel, and IconButton adds an icon, an optional caption and a disabled look to that. Labels
// and panels fill their parent until the caller places them again, whereas an icon has no
// placement of its own and needs Stretch or Place afterwards. Transitions gives showing and hiding
// the same type, length and easing.
void MenuKit::Transitions(lumo::Screen& screen, lumo::Screen::TransitionInfo::Type type) {
  for (lumo::Screen::TransitionInfo* info : {&screen.showTransition, &screen.hideTransition}) {
    info->animate = true;
    info->animationType = type;
    info->animationDuration = 0.3f;
    info->animationStyle = lumo::UIAnimation::Style::EaseOut;
  }
}

RectTransform* MenuKit::Ui(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

// Anchors are fractions of the parent, and the offsets are distances from them, so the anchors
// must be set first. Insets are positive in `offsetMin` but negative in `offsetMax`: anchors {0,
// 0} and {1, 1} with {90, 0} and {0, 0} trim 90 units off the left side only.
void MenuKit::Stretch(RectTransform* r, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  r->SetAnchors(anchorMin, anchorMax);
  r->SetOffsetMin(offsetMin);
  r->SetOffsetMax(offsetMax);
}

// With both anchors on one point the rect doesn't grow with its parent, so `size` is its real
// size. The pivot is centred before the position is set, so `offset` locates the rect's centre; y
// points up, hence a negative offset below a top anchor.
void MenuKit::Place(RectTransform* r, Vector2 anchor, Vector2 offset, Vector2 size) {
  r->SetAnchors(anchor, anchor);
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(offset);
}

engine::Text* MenuKit::Label(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             const std::string& text, int size, engine::Color color, Face face, const MenuStyle& style,
                             engine::TextAnchor alignment) {
  RectTransform* r = Ui(scene, name, parent);
  Stretch(r);
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  // Long text stays on one line and may run beyond its box, so callers must allow for its width.
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  // Any face other than Display and Text ends up with the bold text font.
  label->font = face == Face::Display ? style.fonts.display
                : face == Face::Text  ? style.fonts.text
                                      : style.fonts.textBold;
  return label;
}

// The image's raycastTarget is left alone because PanelButton needs the face to catch presses;
// purely decorative panels have it switched off by their callers.
engine::Image* MenuKit::Panel(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                              engine::Color color) {
  RectTransform* r = Ui(scene, name, parent);
  Stretch(r);
  auto* face = r->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = color;
  return face;
}

engine::Image* MenuKit::Icon(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             const std::string& icon, engine::Color color, const MenuStyle& style) {
  RectTransform* r = Ui(scene, name, parent);
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  // The Image supplies tint and drawing, while SvgImage is given the picture that the style's icon
  // set holds under this name.
  r->gameObject()->AddComponent<SvgImage>()->SetIcon(style.icons.Get(icon));
  return image;
}

engine::Button* MenuKit::PanelButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                     engine::Color color) {
  engine::Image* face = Panel(scene, name, parent, color);
  // Button and face share one object, so the pressable area is the panel itself and the button's
  // state tints are applied to it.
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  return button;
}

engine::Button* MenuKit::IconButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    const std::string& icon, const std::string& caption, engine::Color faceColor,
                                    engine::Color ink, const MenuStyle& style) {
  engine::Button* button = PanelButton(scene, name, parent, faceColor);
  engine::GameObject* host = button->gameObject();
  // Disabled: the whole button fades, not only its face.
  button->disabledColor = engine::Color::white();
  // The white tint leaves the face's colour as it is, so the face isn't dimmed twice. The look
  // needs both the button, whose state it follows, and the group, which covers icon and caption
  // too.
  auto* look = host->AddComponent<DisabledLook>();
  look->button = button;
  look->group = host->AddComponent<engine::CanvasGroup>();
  engine::Image* image = Icon(scene, "Icon", host->transform(), icon, ink, style);
  // Without a caption the icon takes the middle 60 percent of each side, so on a 170-unit button
  // it is 102 units square.
  if (caption.empty()) {
    Stretch(image->rectTransform(), {0.2f, 0.2f}, {0.8f, 0.8f});
    return button;
  }
  // With a caption the icon moves up to between 42 and 90 percent of the height and the label
  // takes 6 to 40 percent, which keeps the two boxes apart at any button size.
  Stretch(image->rectTransform(), {0.3f, 0.42f}, {0.7f, 0.9f});
  engine::Text* label = Label(scene, "Label", host->transform(), caption, 34, ink, Face::TextBold, style);
  Stretch(label->rectTransform(), {0, 0.06f}, {1, 0.4f});
  return button;
}

}  // namespace lumo::pathgrid
