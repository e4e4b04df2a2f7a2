// The event bus: events published by id with boxed values, checked against the concrete
// bus's table of value types, delivered synchronously; events sent before the bus's first
// frame are held back and released at that frame.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonComponent.h"
#include "services/EarlyEvent.h"
#include "services/EventHandler.h"

namespace lumo {

using EventDataTypes = std::unordered_map<std::string, std::vector<std::type_index>>;

namespace event_manager_detail {
inline constexpr const char* kUnknownId =
    "[EventManager] Event Id does not exists in the data types dictionary, eventId: ";
inline constexpr const char* kCountMismatch =
    "[EventManager] Number of data items does not match number of types the event is expecting, eventId: ";
inline constexpr const char* kTypeMismatch = "[EventManager] Mismatched data type for event, eventId: ";
}  // namespace event_manager_detail

template <class T>
class EventManager : public engine::SingletonComponent<T> {
 public:
  void Awake() override {
    this->SetInstance();
    eventHandlers.clear();
    earlyEvents.clear();
    updateLoopStarted = false;
    eventDataTypes = GetEventDataTypes();
  }

  // The concrete bus's table: event id -> the exact types of the values it carries.
  virtual const EventDataTypes& GetEventDataTypes() {
    static const EventDataTypes kNone;
    return kNone;
  }

  void RegisterEventHandler(const std::string& eventId, EventHandler eventHandler) {
    eventHandlers[eventId].push_back(std::move(eventHandler));
  }

  void UnRegisterEventHandler(const std::string& eventId, const EventHandler& eventHandler) {
    auto it = eventHandlers.find(eventId);
    if (it == eventHandlers.end()) return;
    auto& list = it->second;
    for (auto h = list.begin(); h != list.end(); ++h) {
      if (*h == eventHandler) {
        list.erase(h);
        return;
      }
    }
  }

  void SendEvent(const std::string& eventId, const engine::Boxed& data) {
    auto it = eventHandlers.find(eventId);
    // Nobody ever listened for this id: dropped without a word, even when malformed.
    if (it == eventHandlers.end()) return;
    if (!Check(eventId, data)) return;
    if (!updateLoopStarted) {
      earlyEvents.push_back(EarlyEvent{eventId, data});
      return;
    }
    // Map values stay put when the map grows, but the list itself may grow or shrink while a
    // handler runs: re-read its length each time and call a copy of the handler.
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      EventHandler handler = list[i];
      handler(eventId, data);
    }
  }

  bool Check(const std::string& eventId, const engine::Boxed& data) {
    using namespace event_manager_detail;
    auto it = eventDataTypes.find(eventId);
    if (it == eventDataTypes.end()) {
      engine::Log::Error(kUnknownId + eventId);
      return false;
    }
    const auto& types = it->second;
    if (data.size() != types.size()) {
      engine::Log::Error(kCountMismatch + eventId);
      return false;
    }
    for (size_t i = 0; i < types.size(); ++i) {
      // Exact run-time type: a derived type or an empty value does not match.
      if (std::type_index(data[i].type()) != types[i]) {
        engine::Log::Error(kTypeMismatch + eventId);
        return false;
      }
    }
    return true;
  }

  void Update() override {
    if (updateLoopStarted) return;
    updateLoopStarted = true;
    std::vector<EarlyEvent> queued = std::move(earlyEvents);
    earlyEvents.clear();
    for (const EarlyEvent& e : queued) SendEvent(e.eventId, e.data);
  }

 private:
  EventDataTypes eventDataTypes;
  std::unordered_map<std::string, std::vector<EventHandler>> eventHandlers;
  std::vector<EarlyEvent> earlyEvents;
  bool updateLoopStarted = false;
};

}  // namespace lumo
