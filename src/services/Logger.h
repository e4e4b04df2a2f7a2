// Optional on-screen log console: lines logged through it go to the engine log and to its
// text label; while it exists it also shows every exception the engine log reports.
// The label is any Text under a canvas (rich text on for coloured lines); the console only
// ever appends "\n" + line to it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace lumo {

class Logger : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> logText;
  bool enableTextColor = false;  // colour warnings and errors in the label
  engine::Color warningColor = engine::Color::white();
  engine::Color errorColor = engine::Color::white();

  // The console; when none is set yet, the scene's first one (main thread only).
  static Logger* Instance();
  // "[tag] message" to the engine log (info, warning, error) and to the console, if any.
  // Any thread: lines from other threads reach the label on the next frame.
  static void Log(const std::string& tag, const std::string& message);
  static void LogWarning(const std::string& tag, const std::string& message);
  static void LogError(const std::string& tag, const std::string& message);

  // Subscribes to the engine log's stream (once).
  void Initialize();
  void AddLogToText(const std::string& log);
  void AddWarningLogToText(const std::string& log);
  void AddErrorLogToText(const std::string& log);
  // "<color=#RRGGBBAA>text</color>".
  static std::string AddColorTags(const std::string& text, engine::Color color);
  // Exceptions only: the message, a line break and the stack trace without its last line break.
  void PlatformLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType kind);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Level { Info, Warning, Error };
  static void LogLine(Level level, const std::string& tag, const std::string& message);
  void AddToText(Level level, const std::string& log);
  void AppendPending();

  static inline engine::Ref<Logger> instance;
  int subscription_ = 0;
  // Lines that arrived on other threads, added to the label by Update.
  std::mutex pendingLock_;
  std::vector<std::pair<Level, std::string>> pending_;
};

}  // namespace lumo
