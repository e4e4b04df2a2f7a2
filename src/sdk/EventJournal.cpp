// Event journal: appends JSON lines, stamped with the engine's UTC clock.
#include "sdk/EventJournal.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "sdk/ConsentSdk.h"

namespace sdk {

// Turns each event into one JSON line and lets the current consent status decide whether it is
// appended, waits in memory or is dropped. Write and Flush share the held-back list, and a later
// Write empties it first, so the file keeps the order of events.
std::string EventJournal::Path() const { return engine::Application::persistentDataPath() + "/" + fileName_; }

void EventJournal::Write(const std::string& event, const nlohmann::ordered_json& parameters) {
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::UtcSeconds();
  line["event"] = event;
  line["parameters"] = parameters.is_null() ? nlohmann::ordered_json::object() : parameters;
  // An indent of -1 keeps the whole object on one line, and invalid UTF-8 is replaced instead of
  // making dump throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  switch (ConsentSdk::StatusOrAccepted()) {
    case ConsentStatus::Declined:
      return;
    case ConsentStatus::Unknown:
      if (heldBack_.size() >= kMaxHeldBack) heldBack_.erase(heldBack_.begin());
      heldBack_.push_back(std::move(text));
      return;
    case ConsentStatus::Accepted:
      Flush();
      Append(text);
      return;
  }
}

void EventJournal::Flush() {
  if (heldBack_.empty()) return;
  const ConsentStatus status = ConsentSdk::StatusOrAccepted();
  // While the answer is still open the lines stay held; either answer empties the list below.
  if (status == ConsentStatus::Unknown) return;
  if (status == ConsentStatus::Accepted)
    for (const std::string& line : heldBack_) Append(line);
  heldBack_.clear();
}

void EventJournal::Append(const std::string& line) const {
  if (!engine::FileStorage::AppendText(Path(), line + '\n'))
    engine::Log::Warning("[EventJournal] Cannot append to " + Path());
}

}  // namespace sdk
