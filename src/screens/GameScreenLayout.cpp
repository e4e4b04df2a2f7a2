// Arranges the game screen: board, counters and buttons, stacked or side by side.
#include "screens/GameScreenLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/BarFit.h"

namespace lumo::pathgrid {

using engine::Rect;
using engine::Vector2;

// The notice is added before scaling because both heights are in the bar's units, which BarFit
// turns into screen units.
float GameScreenLayout::TopInset(Vector2 size, const Config& c) {
  const float notice = c.noticeInset ? c.noticeInset() : 0.0f;
  return (c.topInset + notice) * BarFit::ScaleFor(size.x, size.y);
}

// Works out the board's scale for both arrangements, keeps the better one and then fits the panels
// around it. It reads no member state, so the result depends only on the arguments and the
// config's callbacks.
GameScreenLayout::Plan GameScreenLayout::Arrange(Vector2 size, Vector2 extent, float pixelsPerUnit, const Config& c) {
  // Both sides are divisors below, so an empty extent must not reach them.
  extent.x = std::max(extent.x, 1.0f);
  extent.y = std::max(extent.y, 1.0f);
  const float m = c.margin;
  const float bandBottom = c.bottomInset ? c.bottomInset() : 0.0f,
              bandTop = std::max(bandBottom, size.y - TopInset(size, c));
  const float bandH = bandTop - bandBottom;
  const float panelsH = c.hudHeight + c.buttonsHeight;
  // Panels shrink no further than legible type allows.
  const float minScale =
      std::clamp(c.minCaptionPixels / (c.captionUnits * std::max(pixelsPerUnit, 1e-3f)), 0.5f, c.maxPanelScale);

  // Stacked: the board as wide as the screen and as tall as the counters and buttons leave.
  const float stackW = size.x - 2 * m, stackH = bandH - panelsH * minScale - 2 * m;
  // The panels are reserved at their least scale here, to give the board its largest size. With
  // the default config and 0.5 pixels per unit, that scale is 12 / (30 * 0.5) = 0.8, and the
  // panels take 310 * 0.8 = 248 units. The floor keeps the scale positive when no room is left.
  const float stackScale = std::max(0.01f, std::min(stackW / extent.x, stackH / extent.y));
  // Side by side: the column keeps its least width.
  const float column = std::max(c.sideColumnWidth, c.panelWidth * minScale);
  // Three margins across: left of the board, between board and column, and right of the column.
  const float sideW = size.x - column - 3 * m, sideH = bandH - 2 * m;
  const float sideScale = std::max(0.01f, std::min(sideW / extent.x, sideH / extent.y));

  Plan plan;
  // Side by side must win by more than five percent: 1.04 against 1.0 stays stacked.
  if (sideScale > stackScale * 1.05f) {
    plan.side = true;
    plan.boardScale = sideScale;
    const Vector2 boardSize = extent * sideScale;
    plan.boardCentre = {m + boardSize.x / 2, bandBottom + bandH / 2};
    const float left = 2 * m + boardSize.x, width = size.x - left - m;
    // The three margins in height are those above, below and between the two panels.
    const float scale = std::clamp(std::min(width / c.panelWidth, (bandH - 3 * m) / panelsH), 0.5f, c.maxPanelScale);
    plan.panelScale = scale;
    const float groupH = panelsH * scale + m;
    const float bottom = bandBottom + (bandH - groupH) / 2;
    const float w = std::min(width, c.panelWidth * scale);
    const float x = left + (width - w) / 2;
    // The origin is at the bottom, so the buttons come first and the counters sit above them.
    plan.buttons = Rect(x, bottom, w, c.buttonsHeight * scale);
    plan.hud = Rect(x, bottom + c.buttonsHeight * scale + m, w, c.hudHeight * scale);
    return plan;
  }
  plan.boardScale = stackScale;
  const Vector2 boardSize = extent * stackScale;
  // Height to spare enlarges the counters and buttons, up to a limit; the three stay together.
  const float spare = bandH - 2 * m - boardSize.y;
  // With the defaults, a 1080 wide screen, a band 1630 high and a 1000 by 1000 board, the board's
  // scale is 1.02 and 550 units are spare. Height would allow 550 / 310, about 1.77, but width
  // allows only 1020 / 1000, so the panels get 1.02.
  const float scale = std::clamp(std::min(spare / panelsH, (size.x - 2 * m) / c.panelWidth), minScale, c.maxPanelScale);
  plan.panelScale = scale;
  const float groupH = panelsH * scale + boardSize.y + 2 * m;
  // From here bottom climbs as a cursor: buttons, margin, board, margin, counters.
  float bottom = bandBottom + (bandH - groupH) / 2;
  const float w = std::min(size.x - 2 * m, c.panelWidth * scale);
  const float x = (size.x - w) / 2;
  plan.buttons = Rect(x, bottom, w, c.buttonsHeight * scale);
  bottom += c.buttonsHeight * scale + m;
  plan.boardCentre = {size.x / 2, bottom + boardSize.y / 2};
  bottom += boardSize.y + m;
  plan.hud = Rect(x, bottom, w, c.hudHeight * scale);
  return plan;
}

Vector2 GameScreenLayout::Extent() const {
  Vector2 e = boardExtent ? boardExtent() : Vector2();
  // Written as a negated test so that NaN also falls back to the whole square.
  if (!(e.x > 0.0f && e.y > 0.0f)) e = {kBoardSide, kBoardSide};
  return e;
}

void GameScreenLayout::Start() { Update(); }

void GameScreenLayout::Update() {
  auto* self = GetComponent<engine::RectTransform>();
  if (!self) return;
  const Vector2 size = self->rect().size();
  const Vector2 extent = Extent();
  const float inset = config.bottomInset ? config.bottomInset() : 0.0f;
  const float notice = config.noticeInset ? config.noticeInset() : 0.0f;
  // The remembered values start at -1, which no real size matches, so the first call arranges;
  // later frames do so only after a change.
  if (size == arranged_ && extent == arrangedExtent_ && inset == arrangedInset_ && notice == arrangedNotice_) return;
  Apply(size);
}

void GameScreenLayout::Apply(Vector2 size) {
  // Recorded here and not in Update, so a direct call to Apply isn't repeated by the next Update.
  arranged_ = size;
  arrangedExtent_ = Extent();
  arrangedInset_ = config.bottomInset ? config.bottomInset() : 0.0f;
  arrangedNotice_ = config.noticeInset ? config.noticeInset() : 0.0f;
  float pixelsPerUnit = 1.0f;
  if (engine::Canvas* canvas = engine::Canvas::Find(transform())) pixelsPerUnit = canvas->scaleFactor();
  plan_ = Arrange(size, arrangedExtent_, pixelsPerUnit, config);
  // Panels are designed at scale 1 and shown scaled, so their type grows with them.
  auto place = [](engine::RectTransform* r, const Rect& at, float scale) {
    if (!r) return;
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    // Divided by the scale that is applied below: a width of 1020 at scale 1.02 becomes 1000
    // units, drawn 1020 wide.
    r->SetSizeDelta({at.width / scale, at.height / scale});
    r->SetAnchoredPosition({at.x + at.width / 2, at.y + at.height / 2});
    r->SetLocalScale(engine::Vector3(scale, scale, 1));
  };
  place(hud.get(), plan_.hud, plan_.panelScale);
  place(buttons.get(), plan_.buttons, plan_.panelScale);
  if (board) {
    board->SetAnchors({0, 0}, {0, 0});
    board->SetPivot({0.5f, 0.5f});
    board->SetSizeDelta({kBoardSide, kBoardSide});
    board->SetAnchoredPosition(plan_.boardCentre);
    board->SetLocalScale(engine::Vector3(plan_.boardScale, plan_.boardScale, 1));
  }
  if (hitArea) {
    hitArea->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Left in board units, since the hit area lies inside the board and takes on its scale.
    hitArea->SetSizeDelta(arrangedExtent_);
    hitArea->SetAnchoredPosition({0, 0});
  }
}

}  // namespace lumo::pathgrid
