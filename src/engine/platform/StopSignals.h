// Signals that ask the program to end (SIGTERM, SIGINT, SIGHUP when the terminal closes): the
// handler only notes them, and the main loop answers with a quit, so the save is written.
#pragma once

#include <initializer_list>

namespace engine {

class StopSignals {
 public:
  // Notes each of `signals` from now on. A signal ignored when the program started (SIGHUP
  // under nohup) stays ignored: whoever started it asked for that.
  static void Install(std::initializer_list<int> signals);
  // Whether one of them arrived since the start (or the last reset).
  static bool Raised();
  static void ResetForTests();
};

}  // namespace engine
