// Timed pointer and key events read from a text, for tests and demos of the real program.
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

// Pointer ids stay small (SDL hands out the lowest free one); a larger one is a typo, and one
// past int's range would not even convert.
constexpr float kLastFingerId = 1000.0f;

bool ReadFloat(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

std::string LineError(int line, const char* what) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "input script line %d: %s", line, what);
  return buf;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int number = 0;
  float last = 0.0f;
  auto fail = [&](const char* what) -> std::optional<InputScript> {
    if (error) *error = LineError(number, what);
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream in(raw);
    std::string first;
    if (!(in >> first)) continue;  // blank or comment
    in.seekg(0);
    Event e;
    if (!ReadFloat(in, e.time) || e.time < 0.0f) return fail("expected a time in seconds");
    if (e.time < last) return fail("time goes backwards");
    last = e.time;
    std::string what;
    in >> what;
    if (what == "down" || what == "drag" || what == "up") {
      e.kind = what == "down" ? Kind::Down : what == "drag" ? Kind::Drag : Kind::Up;
      if (!ReadFloat(in, e.position.x) || !ReadFloat(in, e.position.y)) return fail("expected the pointer's x and y");
      std::string word;
      if (in >> word) {
        float id = 0;
        if (word != "finger" || !ReadFloat(in, id) || id < 0 || id > kLastFingerId || id != std::floor(id))
          return fail("expected \"finger <id>\" after the position");
        e.pointerId = static_cast<int>(id);
      }
    } else if (what == "key") {
      std::string key;
      if (!(in >> key) || key != "back") return fail("the only key is \"back\"");
      e.kind = Kind::KeyBack;
    } else if (what == "quit") {
      e.kind = Kind::Quit;
    } else {
      return fail("expected down, drag, up, key or quit");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected words at the end");
    script.events_.push_back(e);
  }
  return script;
}

std::vector<InputScript::Event> InputScript::TakeDue(float time) {
  std::vector<Event> due;
  while (next_ < events_.size() && events_[next_].time <= time) due.push_back(events_[next_++]);
  return due;
}

void InputScript::QueueDue(float time, const std::function<Vector2(Vector2)>& toScreen) {
  // A key press lasts one frame: released at the next call.
  if (keyHeld_) Input::QueueKey(Key::Back, false);
  keyHeld_ = false;
  for (const Event& e : TakeDue(time)) {
    switch (e.kind) {
      case Kind::Down:
        Input::QueuePointer(e.pointerId, Input::PointerPhase::Down, toScreen(e.position));
        break;
      case Kind::Drag:
        Input::QueuePointer(e.pointerId, Input::PointerPhase::Move, toScreen(e.position));
        break;
      case Kind::Up:
        Input::QueuePointer(e.pointerId, Input::PointerPhase::Up, toScreen(e.position));
        break;
      case Kind::KeyBack:
        Input::QueueKey(Key::Back, true);
        keyHeld_ = true;
        break;
      case Kind::Quit:
        Application::Quit();
        break;
    }
  }
}

}  // namespace engine
