// What a script sees of the UI at one moment: every active object under a canvas that is on
// screen and not fully transparent, in drawing order, with its name, the text it shows, its
// rectangle in window pixels and whether it takes taps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Scene;

class UiSnapshot {
 public:
  struct Object {
    std::string name;
    std::optional<std::string> text;  // what its label shows (tags removed), when it has one
    Rect window;                      // window pixels, x right and y down from the top-left
    Vector2 screenCentre;             // where a pointer over its centre is (screen pixels, y up)
    bool interactable = false;        // an enabled click or press handler that canvas groups let through
  };

  // `windowSize` is the window in the pixels scripts use; the screen's own pixels are
  // engine::Screen's (a high-density window has more of them).
  static UiSnapshot Take(const Scene& scene, Vector2 windowSize);

  // Bottom first: a later object draws over an earlier one.
  const std::vector<Object>& objects() const { return objects_; }
  // The topmost object of that name, or null.
  const Object* Topmost(const std::string& name) const;
  // The objects of that name from top to bottom, then left to right.
  std::vector<const Object*> InReadingOrder(const std::string& name) const;
  // The topmost label that shows exactly `text`, or null.
  const Object* TopmostText(const std::string& text) const;

  // {"screen": ..., "popups": [...], "objects": [{"name", "text", "rect": [x, y, w, h],
  // "interactable"}, ...]} on one line.
  std::string ToJson(const std::string& screenId, const std::vector<std::string>& popupIds) const;

 private:
  std::vector<Object> objects_;
};

}  // namespace engine
