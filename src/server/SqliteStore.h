// The embedded store: one SQLite file in WAL mode. Writes go through one connection in turn
// (SQLite takes one writer at a time anyway); reads use a pool of connections side by side.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

struct sqlite3;

namespace lumo::server {

class SqliteStore : public Store {
 public:
  // Opens (creating when missing) the database at `path`; throws StoreError when it cannot.
  SqliteStore(const std::string& path, int readers);
  ~SqliteStore() override;

  const char* Kind() const override { return "sqlite"; }
  void Ping() override;
  SignInResult SignIn(const std::string& customIdHash, bool create, const std::string& newPlayerId,
                      int64_t nowMs) override;
  void AddSession(const std::string& tokenHash, const std::string& playerId, int64_t nowMs,
                  int64_t lifetimeMs) override;
  std::optional<std::string> SessionPlayer(const std::string& tokenHash, int64_t nowMs) override;
  void SetDisplayName(const std::string& playerId, const std::string& name) override;
  ScoreResult SubmitScore(const std::string& playerId, int value, const std::string& dayBoard,
                          const std::string& weekBoard, int64_t nowMs, int64_t minIntervalMs) override;
  BoardView ReadBoard(const std::string& playerId, const std::string& board, const std::string& dayBoard,
                      const std::string& weekBoard, int limit) override;
  void AddStreamEvent(const std::string& playerId, const std::string& name, const std::string& argument,
                      int64_t nowMs) override;

  class Connection;

 private:
  // A reader for the length of one call.
  class Lease;

  std::unique_ptr<Connection> writer_;
  std::mutex writerMutex_;
  std::vector<std::unique_ptr<Connection>> readers_;
  std::vector<Connection*> idleReaders_;
  std::mutex readersMutex_;
  std::condition_variable readerFree_;
};

}  // namespace lumo::server
