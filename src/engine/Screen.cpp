// Screen size and safe area.
#include "engine/Screen.h"

#include <mutex>

namespace engine {
namespace {

// Holds the screen size and an optional safe area behind one mutex. Until a safe area is set, the
// whole screen stands in for it, computed from the size at each call.
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct ScreenState {
  std::mutex mutex;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::optional<Rect> safeArea;
};

ScreenState& State() {
  static ScreenState* state = new ScreenState();
  return *state;
}

}  // namespace

int Screen::width() {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  return s.width;
}

int Screen::height() {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  return s.height;
}

Rect Screen::safeArea() {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  // Without an override, a 1080 by 1920 screen gives the rectangle (0, 0, 1080, 1920).
  return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

// Sizes below 1 become 1, so width and height stay positive. An explicit safe area is not
// rescaled.
void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}

// Passing nullopt returns to the full-screen area.
void Screen::SetSafeArea(std::optional<Rect> area) {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  s.safeArea = area;
}

void Screen::ResetForTests() {
  ScreenState& s = State();
  std::lock_guard lock(s.mutex);
  s.width = kDefaultWidth;
  s.height = kDefaultHeight;
  s.safeArea.reset();
}

}  // namespace engine
