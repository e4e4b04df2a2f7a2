// Keys the game reads. Back is the phone's back key and Escape on a desktop.
#pragma once

namespace engine {

enum class Key {
  Back,
  Return,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Space,
};

}  // namespace engine
