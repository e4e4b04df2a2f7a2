// A developer-readable record of what a stand-in service was sent: one JSON line per event
// ({"time", "event", "parameters"}) appended to a file in the data folder. Like the real
// services it records nothing the player declined: while the consent notice waits, lines are
// held back; an accept writes them, a decline drops them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

class EventJournal {
 public:
  // `fileName` is relative to the data folder at the time of each write.
  explicit EventJournal(std::string fileName) : fileName_(std::move(fileName)) {}

  // Records one event; `parameters` keeps its members' order. A failed write is one warning:
  // measurement never stops the game.
  void Write(const std::string& event, const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
  // Writes or drops the held-back lines once the player has answered (the owner calls it
  // every frame).
  void Flush();
  std::string Path() const;
  int heldBackCount() const { return static_cast<int>(heldBack_.size()); }

  static constexpr size_t kMaxHeldBack = 256;  // a notice left open for long keeps the newest

 private:
  void Append(const std::string& line) const;

  std::string fileName_;
  std::vector<std::string> heldBack_;
};

}  // namespace sdk
