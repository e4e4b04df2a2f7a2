// Screen size and safe area.
#include "engine/platform/Screen.h"

#include "engine/core/Guarded.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct ScreenState {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  // Empty means the whole screen, worked out at each read, so it follows later size changes. An
  // area that was set is kept as given when the size changes.
  std::optional<Rect> safeArea;
};

Guarded<ScreenState>& State() {
  static auto* state = new Guarded<ScreenState>();
  return *state;
}

}  // namespace

int Screen::width() {
  return State().With([](ScreenState& s) { return s.width; });
}

int Screen::height() {
  return State().With([](ScreenState& s) { return s.height; });
}

Rect Screen::safeArea() {
  return State().With([](ScreenState& s) {
    // Width and height are read under one lock, so the rectangle never mixes an old width with a
    // new height.
    return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
  });
}

void Screen::SetSize(int width, int height) {
  State().With([&](ScreenState& s) {
    // Sizes of zero or below become 1, which keeps the height that Camera divides by positive.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
  });
}

void Screen::SetSafeArea(std::optional<Rect> area) {
  State().With([&](ScreenState& s) { s.safeArea = area; });
}

void Screen::ResetForTests() {
  State().With([](ScreenState& s) { s = ScreenState(); });
}

}  // namespace engine
