// The SQLite server killed with SIGKILL in the middle of a stream of submissions keeps every
// score it acknowledged.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ServerProcess.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

using nlohmann::json;

// Signs in 600 players against one server and lets eight threads submit one score each player,
// then kills the server without warning. The threads share a counter that hands out players and a
// locked list of those answered with 200. After a restart on the same folder, each listed player's
// token must still be accepted and the board must show that score.
TEST(CrashTest, KillNineDuringSubmissionsLosesNoAcknowledgedScore) {
  engine::testing::TempFolder folder;
  // Both starts use these options, so the second finds the same database and secret. A sign-in
  // limit of 0 lets 600 sign-ins come from one address.
  const std::vector<std::string> options{
      "--store", "sqlite:" + folder / "leaderboard.db", "--secret-file", folder / "secret", "--signin-limit", "0"};
  ServerProcess server;
  ASSERT_EQ(server.Start(folder.path(), options), "");

  constexpr int kPlayers = 600;
  std::vector<std::string> tokens;
  for (int i = 0; i < kPlayers; ++i) {
    const HttpResult signedIn =
        server.Call("POST", "/v1/sessions",
                    json{{"custom_id", "p" + std::to_string(i)}, {"title_id", "t"}, {"create", true}}.dump());
    ASSERT_EQ(signedIn.status, 200);
    tokens.push_back(signedIn.body["token"]);
  }

  std::atomic<int> next{0}, acknowledged{0};
  std::mutex mutex;
  std::vector<int> acked;  // players whose score (their index + 1) was answered with 200
  std::vector<std::thread> senders;
  for (int t = 0; t < 8; ++t) {
    senders.emplace_back([&] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      // The atomic increment gives each index to one thread, so no score is sent twice.
      for (int i; (i = next++) < kPlayers;) {
        auto result =
            client.Post("/v1/scripts/UpdatePlayerScore", httplib::Headers{{"Authorization", "Bearer " + tokens[i]}},
                        json{{"value", i + 1}}.dump(), "application/json");
        if (!result) break;  // the server is gone
        if (result->status == 200) {
          std::lock_guard lock(mutex);
          acked.push_back(i);
          ++acknowledged;
        }
      }
    });
  }
  while (acknowledged < kPlayers / 4) std::this_thread::yield();
  server.Stop(SIGKILL);
  for (std::thread& sender : senders) sender.join();
  // If all 600 had been acknowledged, the kill would have interrupted nothing and the test would
  // prove nothing.
  ASSERT_LT(acked.size(), static_cast<size_t>(kPlayers)) << "the kill came after the last submission";

  ASSERT_EQ(server.Start(folder.path(), options), "");
  for (int i : acked) {
    const HttpResult board =
        server.Call("POST", "/v1/scripts/GetLeaderboardData", R"({"value":"WeeklyScore"})", tokens[i]);
    ASSERT_EQ(board.status, 200) << board.text;
    bool found = false;
    // Scores are index + 1, so player 0 must show 1.
    for (const json& stat : board.body["score"])
      found |= stat["StatisticName"] == "WeeklyScore" && stat["Value"] == i + 1;
    EXPECT_TRUE(found) << "player " << i << " lost an acknowledged score: " << board.text;
  }
}

}  // namespace
}  // namespace lumo::test
