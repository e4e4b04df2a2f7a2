// What the leaderboard server keeps, behind one interface with two stores: SQLite on one
// machine, Redis shared by any number of server processes. Times are the server's clock in
// milliseconds; every argument reaches the store only as a bound parameter or a command argument.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumo::server {

// The store could not do what was asked (unreachable, full, corrupt); the request fails with 503.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SignInResult {
  bool found = false;    // false: unknown and not to be created
  bool created = false;  // made by this call
  std::string playerId;
};

struct BoardEntry {
  std::optional<std::string> displayName;
  int value = 0;
};

struct BoardView {
  std::optional<std::string> displayName;  // the asking player's
  std::vector<BoardEntry> entries;         // best first, ties by who reached the score first
  std::optional<int> daily, weekly;        // the asking player's bests in the current periods
  // The entries as the JSON text of the API's "leaderboard" array, in place of `entries`, when
  // the store keeps the board's top ready-made.
  std::optional<std::string> entriesJson;
};

struct ScoreResult {
  bool accepted = false;
  int64_t retryAfterMs = 0;  // when refused: how long until the next score is accepted
};

class Store {
 public:
  virtual ~Store() = default;
  virtual const char* Kind() const = 0;
  // Throws StoreError when the store does not answer.
  virtual void Ping() = 0;

  // The account under `customIdHash`; made with `newPlayerId` when missing and `create` is set.
  virtual SignInResult SignIn(const std::string& customIdHash, bool create, const std::string& newPlayerId,
                              int64_t nowMs) = 0;
  virtual void AddSession(const std::string& tokenHash, const std::string& playerId, int64_t nowMs,
                          int64_t lifetimeMs) = 0;
  // The player a live session names, or none when unknown or expired.
  virtual std::optional<std::string> SessionPlayer(const std::string& tokenHash, int64_t nowMs) = 0;
  virtual void SetDisplayName(const std::string& playerId, const std::string& name) = 0;

  // Records a score on the day's and the week's board, each keeping the player's best, unless
  // the player's last accepted score is less than `minIntervalMs` old.
  virtual ScoreResult SubmitScore(const std::string& playerId, int value, const std::string& dayBoard,
                                  const std::string& weekBoard, int64_t nowMs, int64_t minIntervalMs) = 0;
  // The top `limit` of `board` with the player's own name and current bests.
  virtual BoardView ReadBoard(const std::string& playerId, const std::string& board, const std::string& dayBoard,
                              const std::string& weekBoard, int limit) = 0;
  // The player a live session names and `board` as ReadBoard gives it; none for no session.
  // Stores that can do it in one round trip override it.
  virtual std::optional<std::pair<std::string, BoardView>> ReadBoardForSession(const std::string& tokenHash,
                                                                               int64_t nowMs, const std::string& board,
                                                                               const std::string& dayBoard,
                                                                               const std::string& weekBoard,
                                                                               int limit) {
    std::optional<std::string> player = SessionPlayer(tokenHash, nowMs);
    if (!player) return std::nullopt;
    BoardView view = ReadBoard(*player, board, dayBoard, weekBoard, limit);
    return std::make_pair(std::move(*player), std::move(view));
  }
  // One stream event: the script a player ran and its argument (JSON text).
  virtual void AddStreamEvent(const std::string& playerId, const std::string& name, const std::string& argument,
                              int64_t nowMs) = 0;
};

}  // namespace lumo::server
