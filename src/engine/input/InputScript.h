// Timed pointer and key events read from a text, for tests and demos of the real program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// One event a line: "<seconds> <what> [arguments]", '#' starts a comment.
//   0.5 down 120 340      pointer down at window pixel (x, y) from the top-left, the mouse
//   0.6 drag 150 340      the pointer moves while down
//   0.7 up 150 340        the pointer is released
//   0.8 down 10 10 finger 3   the same for a finger with its own id
//   1.0 key back          Escape or the phone's back key
//   9.0 quit              closes the program as the window's close button does
// Times count from the program's first frame and may not go backwards.
class InputScript {
 public:
  enum class Kind { Down, Drag, Up, KeyBack, Quit };
  struct Event {
    float time = 0.0f;
    Kind kind = Kind::Down;
    Vector2 position;    // window pixels, y down
    int pointerId = -1;  // -1 is the mouse, as the back ends number it
  };

  // The events of a script, or nothing with the reason (line number first) in `error`.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error);

  const std::vector<Event>& events() const { return events_; }
  // Events due by `time` that were not handed out yet, in order.
  std::vector<Event> TakeDue(float time);
  // Hands the events due by `time` to the engine's input queue, their positions mapped by
  // `toScreen` (window pixels, y down, to screen pixels, y up); "quit" asks the application
  // to quit.
  void QueueDue(float time, const std::function<Vector2(Vector2)>& toScreen);
  bool finished() const { return next_ >= events_.size(); }
  float endTime() const { return events_.empty() ? 0.0f : events_.back().time; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  bool keyHeld_ = false;
};

}  // namespace engine
