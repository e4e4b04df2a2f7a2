// Keyboard, text and pointer input. Back ends only queue what the platform reports; the engine
// applies it in the platform-events step of each frame (Input::ProcessPlatformEvents), so a key
// reads as "down" for exactly the frame after it was pressed and pointer events reach their
// handlers at one point of the frame.
//
// Screen positions are window pixels with the origin at the bottom-left and y up (a back end
// with y down converts: y' = height - y). Pointer ids: the mouse is -1, touches count from 0.
#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

namespace engine {

class Input {
 public:
  enum class PointerPhase { Down, Move, Up, Cancel };

  // From back ends (and the test harness).
  static void QueuePointer(int pointerId, PointerPhase phase, Vector2 screenPosition);
  static void QueueKey(Key key, bool down);
  // UTF-8 text typed (after the keyboard layout); goes to the focused input field.
  static void QueueText(const std::string& utf8);

  // The frame's platform-events step: keys and text first, then pointer events through the
  // current scene's EventSystem, in the order they were queued.
  static void ProcessPlatformEvents();
  // Forgets every queued event and key state (a fresh engine or test).
  static void Reset();

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Text typed since the previous frame.
  static const std::string& inputString();
  // Last position of the mouse, or of the last touch that moved.
  static Vector2 mousePosition();
  // Whether a pointer is held down, and where.
  static bool IsPointerDown(int pointerId, Vector2* position = nullptr);

  // An input field has the focus: a back end starts text input (a phone shows its keyboard).
  static bool textInputActive();
  static void SetTextInputActive(bool active);
};

}  // namespace engine
