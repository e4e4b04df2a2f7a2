// The engine's log stream: info, warning, error and exception lines, echoed to stderr and
// delivered to subscribers (the on-screen console, the test harness). Safe to call from workers.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

class Log {
 public:
  using Listener = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Writes what() with the stack trace of the caller (the place that caught it).
  static void Exception(const std::exception& error);
  // For errors that are not std::exception (or whose trace was taken elsewhere).
  static void Exception(std::string_view message, std::string stackTrace);

  // Listeners are called in subscription order, one line at a time (lines from several
  // threads never interleave). A listener may log or unsubscribe from inside the call.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  // Stops (or restarts) the stderr echo; subscribers still receive every line.
  static void SetMuted(bool muted);
  static bool muted();

  // The calling thread's stack, one frame per line, each line ending in a line break;
  // `skipFrames` leaves out that many innermost frames besides this function.
  static std::string CurrentStackTrace(int skipFrames = 0);

  // Drops every subscriber and unmutes; for a clean process-wide state in tests.
  static void ResetForTests();

 private:
  static void Emit(LogType type, std::string_view message, const std::string& stackTrace);
};

}  // namespace engine
