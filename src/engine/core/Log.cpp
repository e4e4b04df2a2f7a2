// Log stream: one lock around echo and delivery so lines stay whole across threads.
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/core/Event.h"

namespace engine {
namespace {

// Sends each log line to stderr and to the subscribers, holding one process-wide lock for both.
// The public log calls all end in Emit, which writes the echo unless muted and then invokes the
// listeners on the calling thread. Subscribing, muting and resetting take the same lock, so they
// wait while another thread's line is being delivered. Exceptions also carry a stack trace,
// captured before the lock is taken and made readable frame by frame.
struct LogState {
  // Recursive: a listener may log again, or unsubscribe, from inside its call.
  std::recursive_mutex mutex;
  // Listeners added during delivery wait for the next line; one removed during delivery is not
  // called afterwards.
  Event<LogType, const std::string&, const std::string&> subscribers;
  bool muted = false;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState* state = new LogState();  // never destroyed: workers may log during exit
  return *state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Info:
      return "";
    case LogType::Warning:
      return "warning: ";
    case LogType::Error:
      return "error: ";
    case LogType::Exception:
      return "exception: ";
  }
  return "";
}

// "module(mangled+0x1f) [0xaddr]" -> "demangled (module+0x1f)"; anything else stays as it is.
std::string ReadableFrame(const char* symbol) {
  std::string line(symbol);
  size_t open = line.find('(');
  if (open == std::string::npos) return line;
  size_t plus = line.find('+', open);
  size_t close = line.find(')', open);
  // A frame with no symbol name, such as "module(+0x1f)", has its plus right after the parenthesis
  // and is left as it is.
  if (plus == std::string::npos || close == std::string::npos || plus > close || plus == open + 1) return line;
  std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  // Plain C names like "main" do not demangle and are kept as they are. The name is copied here
  // because the buffer is freed on the next line.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name + " (" + line.substr(0, open) + line.substr(plus, close - plus) + ")";
}

}  // namespace

void Log::Info(std::string_view message) { Emit(LogType::Info, message, std::string()); }
void Log::Warning(std::string_view message) { Emit(LogType::Warning, message, std::string()); }
void Log::Error(std::string_view message) { Emit(LogType::Error, message, std::string()); }

// Skipping one frame leaves out this function itself, so the trace begins at its caller.
void Log::Exception(const std::exception& error) { Emit(LogType::Exception, error.what(), CurrentStackTrace(1)); }

void Log::Exception(std::string_view message, std::string stackTrace) { Emit(LogType::Exception, message, stackTrace); }

int Log::Subscribe(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.subscribers.AddListener(std::move(listener));
}

void Log::Unsubscribe(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.subscribers.RemoveListener(id);
}

void Log::SetMuted(bool muted) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.muted = muted;
}

bool Log::muted() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.muted;
}

void Log::ResetForTests() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.subscribers.RemoveAllListeners();
  s.muted = false;
}

std::string Log::CurrentStackTrace(int skipFrames) {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  char** symbols = backtrace_symbols(frames, count);
  std::string trace;
  // Frame 0 is this function, hence the start at 1. A negative skip counts as 0, and a skip past
  // the last frame gives an empty trace.
  for (int i = 1 + (skipFrames > 0 ? skipFrames : 0); i < count; ++i) {
    // backtrace_symbols returns null when it cannot allocate; each frame then prints as "?" so the
    // depth still shows.
    trace += symbols ? ReadableFrame(symbols[i]) : std::string("?");
    trace += '\n';
  }
  // The strings live in the same block as the array, so this one call releases them all.
  std::free(symbols);
  return trace;
}

void Log::Emit(LogType type, std::string_view message, const std::string& stackTrace) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // A string_view need not end in a zero byte, which "%s" requires, and listeners take a
  // std::string.
  std::string text(message);
  if (!s.muted) {
    std::fprintf(stderr, "%s%s\n%s", Prefix(type), text.c_str(), stackTrace.c_str());
    std::fflush(stderr);
  }
  s.subscribers.Invoke(type, text, stackTrace);
}

}  // namespace engine
