// Fills a leaderboard store for the load run (bench/server.sh): N named players with a score on
// today's and this week's boards, and session tokens for the first M of them, one a line in a
// file for wrk's scripts. Writes through the server's own store classes, many threads at once.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/Crypto.h"
#include "server/Periods.h"
#include "server/RedisStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

using namespace lumo::server;

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--redis-script") {
    std::fputs(std::string(argv[2]) == "read" ? RedisStore::ReadScript() : RedisStore::SubmitScript(), stdout);
    return 0;
  }
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: bench_server_seed sqlite:PATH|redis://HOST:PORT PLAYERS TOKENS TOKEN_FILE\n"
                 "       bench_server_seed --redis-script submit|read   (prints the store's script)\n");
    return 2;
  }
  const std::string address = argv[1];
  const int players = std::atoi(argv[2]);
  const int tokens = std::atoi(argv[3]);
  const int threads = 16;
  std::unique_ptr<Store> store;
  if (address.rfind("redis://", 0) == 0) {
    std::string host;
    int port = 0;
    if (!ServerOptions::ParseHostPort(address.substr(8), host, port)) return 2;
    store = std::make_unique<RedisStore>(host, port, threads);
  } else {
    store = std::make_unique<SqliteStore>(address.substr(7), 1);
  }

  const int64_t nowMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::string day = "daily:" + Periods::DayKey(nowMs / 1000), week = "weekly:" + Periods::WeekKey(nowMs / 1000);
  std::vector<std::string> tokenTexts(static_cast<size_t>(tokens));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  const auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t) * 7919u + 1u);
      std::uniform_int_distribution<int> score(0, Api::kMaxScore);
      for (int i; (i = next++) < players;) {
        const std::string id = Crypto::Hex(Crypto::RandomBytes(16));
        store->SignIn(Crypto::Sha256Hex("seed-" + std::to_string(i)), true, id, nowMs);
        store->SetDisplayName(id, "Player_" + std::to_string(i));
        // The ten-second rule is off here: every seeded player has one run.
        store->SubmitScore(id, score(random), day, week, nowMs, 0);
        if (i < tokens) {
          const std::string token = Crypto::Base64Url(Crypto::RandomBytes(32));
          store->AddSession(Crypto::Sha256Hex(token), id, nowMs, Api::kSessionLifetimeMs);
          tokenTexts[static_cast<size_t>(i)] = token;
        }
        if (i % 100000 == 0) std::fprintf(stderr, "seed: %d players\n", i);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::ofstream out(argv[4]);
  for (const std::string& token : tokenTexts) out << token << '\n';
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "seed: %d players, %d tokens in %.1f s\n", players, tokens, seconds);
  return 0;
}
