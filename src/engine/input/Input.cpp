// Input queues and per-frame key state.
#include "engine/input/Input.h"

#include <map>
#include <set>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Queue calls only append to one shared state; ProcessPlatformEvents later turns the backlog into
// the key sets, typed text and pointer positions that the getters read. Keys and text are settled
// before the first pointer event is dispatched, so a pointer handler already sees this frame's
// keys.
struct QueuedPointer {
  int pointerId;
  Input::PointerPhase phase;
  Vector2 position;
};

struct State {
  std::vector<QueuedPointer> pointers;
  std::vector<std::pair<Key, bool>> keys;
  std::string text;
  std::set<Key> held, down, up;
  std::string inputString;
  Vector2 mouse;
  std::map<int, Vector2> pressed;
  bool textInput = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void Input::QueuePointer(int pointerId, PointerPhase phase, Vector2 position) {
  S().pointers.push_back({pointerId, phase, position});
}

void Input::QueueKey(Key key, bool down) { S().keys.emplace_back(key, down); }

void Input::QueueText(const std::string& utf8) { S().text += utf8; }

// Also clears the mouse position, the pressed pointers and the text input flag.
void Input::Reset() { S() = State(); }

void Input::ProcessPlatformEvents() {
  State& s = S();
  s.down.clear();
  s.up.clear();
  for (auto [key, isDown] : s.keys) {
    if (isDown) {
      // A repeated press of a held key inserts nothing, so it gives no second down. Press and
      // release in one batch leave the key in both down and up but not in held.
      if (s.held.insert(key).second) s.down.insert(key);
    } else if (s.held.erase(key)) {
      s.up.insert(key);
    }
  }
  s.keys.clear();
  // Replaced on each call, so it is empty after a frame without typing.
  s.inputString = std::move(s.text);
  s.text.clear();

  if (s.pointers.empty()) return;
  // Handlers may queue more (a test helper, a synthetic event): take this frame's batch.
  std::vector<QueuedPointer> batch;
  batch.swap(s.pointers);
  Canvas::UpdateCanvases();  // the screen may have changed size since the last frame
  EventSystem* events = EventSystem::current();
  for (const QueuedPointer& p : batch) {
    s.mouse = p.position;
    if (p.phase == PointerPhase::Down || p.phase == PointerPhase::Move) {
      // A move without an earlier down, such as a hovering mouse, updates only the mouse position.
      if (p.phase == PointerPhase::Down || s.pressed.count(p.pointerId)) s.pressed[p.pointerId] = p.position;
    } else {
      s.pressed.erase(p.pointerId);
    }
    if (events) events->ProcessPointer(p.pointerId, p.phase, p.position);
  }
}

bool Input::GetKeyDown(Key key) { return S().down.count(key) > 0; }
bool Input::GetKey(Key key) { return S().held.count(key) > 0; }
bool Input::GetKeyUp(Key key) { return S().up.count(key) > 0; }
const std::string& Input::inputString() { return S().inputString; }
Vector2 Input::mousePosition() { return S().mouse; }

bool Input::textInputActive() { return S().textInput; }
void Input::SetTextInputActive(bool active) { S().textInput = active; }

// When the pointer is not down, position is left untouched.
bool Input::IsPointerDown(int pointerId, Vector2* position) {
  auto it = S().pressed.find(pointerId);
  if (it == S().pressed.end()) return false;
  if (position) *position = it->second;
  return true;
}

}  // namespace engine
