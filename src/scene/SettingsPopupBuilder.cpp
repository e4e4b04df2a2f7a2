// Builds the "settings" popup: switches for music, sound effects, haptics and colour labels.
#include "scene/SettingsPopupBuilder.h"

#include <utility>

#include "art/GameArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/PopupKit.h"
#include "screens/SettingsPopup.h"
#include "ui/ToggleSlider.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;

// Lays out the settings panel as four equal rows and hands their switches to the popup. Build
// calls Row once per setting with a rising index, and Row derives all vertical positions from that
// index and the constants here. Each row is a wide invisible button, a caption and a track with a
// sliding knob; the button and the track's ToggleSlider act on the same switch. The popup keeps
// the returned switches and the callback for colour labels.
constexpr float kRowTop = 220.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kTrackWidth = 190.0f;
constexpr float kTrackHeight = 96.0f;
constexpr float kKnob = 80.0f;
const Color kTrackOff(0.29f, 0.32f, 0.4f, 1.0f);

RectTransform* Ui(engine::Scene& scene, const char* name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

// One row: the setting's name on the left, its switch on the right.
ToggleSlider* Row(engine::Scene& scene, engine::Transform* panel, const char* name, const char* rowName,
                  const char* caption, int index) {
  // Distance from the panel's top edge down to the row: index 0 gives 220, index 3 gives 670, so
  // the last row ends at 820 of the panel's 1130.
  const float top = kRowTop + kRowHeight * static_cast<float>(index);
  // The whole row flips its switch, so a tap on the setting's name works as well.
  RectTransform* row = Ui(scene, rowName, panel);
  row->SetAnchors({0, 1}, {1, 1});
  // Offsets are measured from the top anchors with y pointing up, hence the minus signs. Row 1
  // spans -520 to -370, inset 40 on both sides.
  row->SetOffsetMin({40, -top - kRowHeight});
  row->SetOffsetMax({-40, -top});
  auto* hit = row->gameObject()->AddComponent<engine::Image>();
  // Fully transparent: the image is there to give the button an area to hit, not to be seen.
  hit->color = Color(1, 1, 1, 0);
  auto* rowButton = row->gameObject()->AddComponent<engine::Button>();
  engine::Text* label = PopupKit::Label(scene, panel, std::string(name) + "Label", caption, PopupKit::kBodyFont,
                                        Color::white(), top, kRowHeight);
  label->alignment = engine::TextAnchor::MiddleLeft;

  // The track is a child of the panel rather than of the row, and is created after it, so it lies
  // above the row's button.
  RectTransform* track = Ui(scene, name, panel);
  track->SetAnchors({1, 1}, {1, 1});
  track->SetSizeDelta({kTrackWidth, kTrackHeight});
  // The anchored position places the centre: half the width plus 60 gives -155 from the right
  // edge, which leaves a margin of 60 beside the track.
  track->SetAnchoredPosition({-60.0f - kTrackWidth / 2, -top - kRowHeight / 2});
  auto* face = track->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = kTrackOff;

  // The knob's centre slides between the track's two inner ends.
  RectTransform* area = Ui(scene, "handleSlideArea", track);
  area->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The area is 190 - 96 = 94 wide, so the knob's centre moves 47 to either side. With half a
  // knob, 40, it reaches 87 of the track's 95, leaving a rim of 8, the same as above and below it.
  area->SetSizeDelta({kTrackWidth - kTrackHeight, kTrackHeight});
  RectTransform* knob = Ui(scene, "handle", area);
  knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  knob->SetSizeDelta({kKnob, kKnob});
  auto* knobFace = knob->gameObject()->AddComponent<engine::Image>();
  knobFace->sprite = GameArt::Shared().Panel();
  knobFace->type = engine::Image::Type::Sliced;
  // Lets a tap on the knob fall through to the track beneath it.
  knobFace->raycastTarget = false;

  auto* toggle = track->gameObject()->AddComponent<ToggleSlider>();
  toggle->handle = knob;
  toggle->handleSlideArea = area;
  toggle->handleAnimSpeed = 0.15f;
  toggle->handleColorGraphic = face;
  toggle->handleOnColor = PopupKit::kAccent;
  // The same colour the face was given above, so an untouched track already looks switched off.
  toggle->handleOffColor = kTrackOff;
  // The listener belongs to the row's object while the switch sits on the track's, so it holds a
  // Ref and tests it before each use instead of keeping a bare pointer.
  engine::Ref<ToggleSlider> flip(toggle);
  rowButton->onClick.AddListener([flip] {
    if (flip) flip->Toggle();
  });
  return toggle;
}

}  // namespace

PopupManager::PopupInfo SettingsPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer,
                                                    std::function<void(bool)> colorLabelsChanged) {
  // kId names the popup both here and in Info below, and other code can refer to it through the
  // class.
  auto* popup = PopupKit::Create<sorrel::SettingsPopup>(scene, layer, kId, {PopupKit::kPanelWidth, 1130.0f});
  PopupKit::Title(scene, popup, "SETTINGS");
  engine::Transform* panel = PopupKit::PanelOf(popup);
  popup->musicToggle = Row(scene, panel, "musicToggle", "musicRow", "Music", 0);
  popup->soundToggle = Row(scene, panel, "soundToggle", "soundRow", "Sound effects", 1);
  popup->hapticToggle = Row(scene, panel, "hapticToggle", "hapticRow", "Haptics", 2);
  popup->colorLabelsToggle = Row(scene, panel, "colorLabelsToggle", "colorLabelsRow", "Colour labels", 3);
  popup->colorLabelsChanged = std::move(colorLabelsChanged);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "doneButton", "DONE", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info(kId, popup);
}

}  // namespace lumo::pathgrid
