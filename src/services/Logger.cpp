// Logger: the engine log mirrored into a text label, safely from any thread.
#include "services/Logger.h"

#include <cstdio>
#include <thread>

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"

namespace lumo {

namespace {

// Static initialisation runs on the program's main thread, before main().
const std::thread::id kMainThread = std::this_thread::get_id();

bool OnMainThread() { return std::this_thread::get_id() == kMainThread; }

// The console that lines from other threads may reach; set and cleared under the lock, so a
// thread never touches a logger that is going away.
std::mutex& LiveLock() {
  // Allocated once and never freed, so a thread still logging during static destruction finds a
  // usable mutex.
  static auto* lock = new std::mutex();
  return *lock;
}
Logger* liveLogger = nullptr;

// Clamping comes before scaling, so a channel outside 0 to 1 still fits two hex digits: 0.2 gives
// 51 (33 in hex), 1.5 gives 255 (FF).
int Byte(float channel) { return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(channel) * 255.0f); }

}  // namespace

Logger* Logger::Instance() {
  if (!instance && OnMainThread()) {
    if (engine::Scene* scene = engine::Scene::Current())
      if (Logger* found = scene->FindObjectOfType<Logger>()) {
        instance = found;
        // The logger found may not have had its Awake yet. Initialize does nothing the second
        // time, so a later Awake does not subscribe again.
        found->Initialize();
      }
  }
  return instance.get();
}

void Logger::Log(const std::string& tag, const std::string& message) { LogLine(Level::Info, tag, message); }
void Logger::LogWarning(const std::string& tag, const std::string& message) { LogLine(Level::Warning, tag, message); }
void Logger::LogError(const std::string& tag, const std::string& message) { LogLine(Level::Error, tag, message); }

void Logger::LogLine(Level level, const std::string& tag, const std::string& message) {
  const std::string line = "[" + tag + "] " + message;
  switch (level) {
    case Level::Info:
      engine::Log::Info(line);
      break;
    case Level::Warning:
      engine::Log::Warning(line);
      break;
    case Level::Error:
      engine::Log::Error(line);
      break;
  }
  if (OnMainThread()) {
    if (Logger* logger = Instance()) logger->AddToText(level, line);
    return;
  }
  // Held through AddToText, so OnDestroy cannot get past clearing liveLogger while this thread is
  // using it. AddToText takes pendingLock_ inside this lock; taking the two in the opposite order
  // elsewhere could deadlock.
  std::lock_guard lock(LiveLock());
  if (liveLogger) liveLogger->AddToText(level, line);
}

void Logger::Initialize() {
  // A subscription_ of 0 means not subscribed.
  if (subscription_ != 0) return;
  subscription_ =
      engine::Log::Subscribe([this](engine::LogType type, const std::string& message, const std::string& stackTrace) {
        PlatformLogCallback(message, stackTrace, type);
      });
  std::lock_guard lock(LiveLock());
  liveLogger = this;
}

void Logger::AddLogToText(const std::string& log) { AddToText(Level::Info, log); }
void Logger::AddWarningLogToText(const std::string& log) { AddToText(Level::Warning, log); }
void Logger::AddErrorLogToText(const std::string& log) { AddToText(Level::Error, log); }

void Logger::AddToText(Level level, const std::string& log) {
  // The label is touched on the main thread only. Other threads queue the uncoloured line with its
  // level, and colour is applied when AppendPending passes it through here again.
  if (!OnMainThread()) {
    std::lock_guard lock(pendingLock_);
    pending_.emplace_back(level, log);
    return;
  }
  std::string line = log;
  if (enableTextColor && level != Level::Info)
    line = AddColorTags(log, level == Level::Warning ? warningColor : errorColor);
  if (engine::Text* label = logText.get()) label->text += "\n" + line;
}

std::string Logger::AddColorTags(const std::string& text, engine::Color color) {
  // Eight hex digits and the terminating zero; Byte keeps each channel to two digits.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

void Logger::PlatformLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType kind) {
  // LogLine hands its own lines to the label directly, so taking other kinds here would repeat
  // those the stream also reports.
  if (kind != engine::LogType::Exception) return;
  std::string trace = stackTrace;
  if (!trace.empty()) trace.pop_back();
  AddErrorLogToText(condition + "\n" + trace);
}

void Logger::Awake() {
  // A second logger stops here without subscribing, and the first keeps its place.
  if (Logger* other = instance.get(); other && other != this) {
    engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
    return;
  }
  instance = this;
  Initialize();
}

void Logger::Update() { AppendPending(); }

void Logger::AppendPending() {
  std::vector<std::pair<Level, std::string>> lines;
  {
    std::lock_guard lock(pendingLock_);
    // Swapping keeps the lock short and the lines in order; logging threads need not wait while
    // the label grows.
    lines.swap(pending_);
  }
  for (const auto& [level, line] : lines) AddToText(level, line);
}

void Logger::OnDestroy() {
  {
    std::lock_guard lock(LiveLock());
    // A spare logger going away must leave the live one in place.
    if (liveLogger == this) liveLogger = nullptr;
  }
  // After this no stream callback is running or will run for this logger.
  if (subscription_ != 0) engine::Log::Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace lumo
