// The shared store: one Redis for any number of server processes. Boards are sorted sets keyed
// by period, names one hash, sessions keys that Redis expires, stream events one Redis stream.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace lumo::server {

class RedisStore : public Store {
 public:
  // Connects once to check the address; throws StoreError when Redis does not answer.
  RedisStore(std::string host, int port, int connections);
  ~RedisStore() override;

  // The server-side scripts that record a score and read a board (for redis-benchmark).
  static const char* SubmitScript();
  static const char* ReadScript();

  const char* Kind() const override { return "redis"; }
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
  std::optional<std::pair<std::string, BoardView>> ReadBoardForSession(const std::string& tokenHash, int64_t nowMs,
                                                                       const std::string& board,
                                                                       const std::string& dayBoard,
                                                                       const std::string& weekBoard,
                                                                       int limit) override;
  void AddStreamEvent(const std::string& playerId, const std::string& name, const std::string& argument,
                      int64_t nowMs) override;

  class Connection;

 private:
  class Lease;
  // Runs `work` with a leased connection; when a pooled connection turns out lost (Redis
  // restarted), the pool is emptied and `work` runs once more on a new connection. A timeout is
  // not retried: the command may have run.
  template <class Work>
  auto Run(Work&& work);

  std::string host_;
  int port_;
  int capacity_;
  int open_ = 0;  // connections made and not dropped, idle or leased
  std::vector<std::unique_ptr<Connection>> idle_;
  std::mutex mutex_;
  std::condition_variable free_;
};

}  // namespace lumo::server
