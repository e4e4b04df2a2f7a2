// The backend client against a real pathgrid-server, and against a stand-in server that
// answers badly (not JSON, wrong types, huge bodies, never): every result and error arrives on
// the main thread in a frame's update, and no reply crashes it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "../server/ServerProcess.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/testing/SceneTest.h"
#include "sdk/BackendClient.h"

namespace lumo::test {
namespace {

using nlohmann::json;
using sdk::BackendClient;
using sdk::BackendError;

// What one call reported, and on which thread.
struct Outcome {
  // Polled by StepUntil as a plain bool, without a lock or an atomic. That works because the
  // callbacks are expected on the thread that steps the frames, and `thread` below lets a test
  // check just that.
  bool done = false;
  // Empty after a success. Every callback replaces the whole Outcome, so an error and a result
  // from different answers never mix.
  std::optional<BackendError> error;
  // A bool for a sign-in, a string for a rename, the returned document for a script, and null
  // after an error.
  json result;
  std::thread::id thread;
};

class BackendClientTest : public engine::testing::SceneTest {
 protected:
  // The component sits on an object of the test's scene, so the pointer is good only until that
  // object is destroyed. `timeout` is in seconds; tests against a server that stalls pass a short
  // one.
  BackendClient* MakeClient(const std::string& url, double timeout = 5.0) {
    auto* client = scene().CreateGameObject("Backend")->AddComponent<BackendClient>();
    client->Configure(BackendClient::Settings{url, "pathgrid", timeout});
    return client;
  }
  // Steps frames until `outcome` is reported (at most `seconds` of waiting for the network).
  void StepUntil(const Outcome& outcome, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!outcome.done && std::chrono::steady_clock::now() < deadline) {
      Step();
      // Gives the network some real time between frames instead of spinning. Skipped once the
      // answer is in, so the test goes on at once.
      if (!outcome.done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal failure here leaves only this helper and the test body runs on, so a test should
    // check `error` itself before it reads through it.
    ASSERT_TRUE(outcome.done) << "no answer within " << seconds << " s";
  }
  // The callback holds a reference, so the Outcome must stay in scope until the call is answered.
  static std::function<void(const BackendError&)> OnError(Outcome& outcome) {
    return [&outcome](const BackendError& error) { outcome = {true, error, nullptr, std::this_thread::get_id()}; };
  }
  // Returns only when the call is answered or the wait ran out. It therefore suits tests that
  // don't look at the moment between call and answer.
  void SignIn(BackendClient* client, const std::string& id, bool create, Outcome& outcome) {
    client->LoginWithCustomID(
        id, create,
        [&outcome](bool created) {
          outcome = {true, std::nullopt, created, std::this_thread::get_id()};
        },
        OnError(outcome));
    StepUntil(outcome);
  }
  void Run(BackendClient* client, const std::string& script, const json& argument, Outcome& outcome) {
    client->ExecuteCloudScript(
        script, argument, true,
        [&outcome](const engine::Json& result) {
          // Copies the document into the Outcome, because `result` is only the callback's argument
          // and the test reads it after the callback has returned.
          outcome = {true, std::nullopt, *result.raw(), std::this_thread::get_id()};
        },
        OnError(outcome));
    StepUntil(outcome);
  }

  // gtest builds a fresh fixture for each test, so each one starts with an empty database and its
  // own secret. A ServerProcess local to the test body is gone before this folder is.
  engine::testing::TempFolder folder_;
};

TEST_F(BackendClientTest, SignsInRenamesSubmitsAndReadsTheBoardOnTheMainThread) {
  ServerProcess server;
  // Start returns an empty string on success and otherwise a text, which the comparison prints.
  // `/` binds tighter than `+`, so the path to "db" is joined first and then gets its "sqlite:"
  // prefix.
  ASSERT_EQ(server.Start(folder_.path(), {"--store", "sqlite:" + folder_ / "db", "--secret-file", folder_ / "secret"}),
            "");
  BackendClient* client = MakeClient("http://127.0.0.1:" + std::to_string(server.port()));
  const std::thread::id main = std::this_thread::get_id();

  Outcome signedIn;
  // Written out instead of using SignIn, which steps until the answer is there and would hide
  // whether the callback ran inside the call.
  client->LoginWithCustomID(
      "device-7c", true,
      [&](bool created) {
        signedIn = {true, std::nullopt, created, std::this_thread::get_id()};
      },
      OnError(signedIn));
  EXPECT_FALSE(signedIn.done) << "results come later, never inside the call";
  StepUntil(signedIn);
  // The streamed message is evaluated only when the assertion fails, that is, when `error` holds a
  // value, so reading through it is fine here.
  ASSERT_FALSE(signedIn.error) << signedIn.error->GenerateErrorReport();
  // True because the database is new. The same id signs in again at the end of this test and must
  // then report false.
  EXPECT_EQ(signedIn.result, true);
  EXPECT_EQ(signedIn.thread, main);
  EXPECT_TRUE(client->IsClientLoggedIn());

  Outcome renamed;
  // The blanks around the name are there on purpose: the answer must carry the name as the server
  // keeps it, "Ann".
  client->UpdateUserTitleDisplayName(
      "  Ann ",
      [&](const std::string& name) {
        renamed = {true, std::nullopt, name, std::this_thread::get_id()};
      },
      OnError(renamed));
  StepUntil(renamed);
  EXPECT_EQ(renamed.result, "Ann");
  EXPECT_EQ(renamed.thread, main);

  Outcome submitted, board;
  // The order matters: the board read next must show both the name set above and this score of 6.
  Run(client, "UpdatePlayerScore", {{"value", 6}}, submitted);
  EXPECT_EQ(submitted.result, json::object());
  Run(client, "GetLeaderboardData", {{"value", "DailyScore"}}, board);
  ASSERT_FALSE(board.error);
  EXPECT_EQ(board.thread, main);
  EXPECT_EQ(board.result["displayName"], "Ann");
  // json::array keeps the outer list an array, while the inner list of name and value pairs
  // becomes one object. The extra parentheses keep the commas from splitting the macro's
  // arguments.
  EXPECT_EQ(board.result["leaderboard"], (json::array({{{"DisplayName", "Ann"}, {"StatValue", 6}}})));

  // The server's refusals come through as error reports with its code and status.
  Outcome tooSoon, unknown, again;
  // Relies on the score of 6 having been accepted a moment ago on this server. Without that
  // earlier call there would be nothing to refuse as too soon.
  Run(client, "UpdatePlayerScore", {{"value", 7}}, tooSoon);
  ASSERT_TRUE(tooSoon.error);
  EXPECT_EQ(tooSoon.error->code, "too_many_requests");
  EXPECT_EQ(tooSoon.error->httpStatus, 429);
  EXPECT_NE(tooSoon.error->GenerateErrorReport().find("429"), std::string::npos);
  Run(client, "NoSuchScript", json::object(), unknown);
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->httpStatus, 404);
  SignIn(client, "device-7c", false, again);
  // Also catches a failed sign-in: an error leaves `result` null, and a null JSON value is not
  // equal to false.
  EXPECT_EQ(again.result, false) << "the account exists now";
}

// A new player's guest name can be followed at once by a second one: the server must end
// with the last name given, the one the game shows, and the answers come in the same order.
TEST_F(BackendClientTest, NamesGivenInARowReachTheServerInThatOrder) {
  ServerProcess server;
  ASSERT_EQ(server.Start(folder_.path(), {"--store", "sqlite:" + folder_ / "db", "--secret-file", folder_ / "secret"}),
            "");
  BackendClient* client = MakeClient("http://127.0.0.1:" + std::to_string(server.port()));
  Outcome signedIn;
  SignIn(client, "device-9c", true, signedIn);
  ASSERT_FALSE(signedIn.error);
  std::vector<std::string> answered;
  Outcome last;
  constexpr int kNames = 8;
  // All eight calls are made without a frame in between, so they are pending together. `i` is
  // captured by value because the callbacks run after the loop; the other locals outlive the
  // calls.
  for (int i = 0; i < kNames; ++i)
    client->UpdateUserTitleDisplayName(
        "Guest_" + std::to_string(100000000 + i),
        [&, i](const std::string& name) {
          answered.push_back(name);
          // Only the eighth name ends the wait, but an error from any of the calls ends it too,
          // since they share `last`. A failed call would also leave `answered` a name short.
          if (i == kNames - 1) last = {true, std::nullopt, name, std::this_thread::get_id()};
        },
        OnError(last));
  StepUntil(last);
  ASSERT_FALSE(last.error) << last.error->GenerateErrorReport();
  std::vector<std::string> given;
  for (int i = 0; i < kNames; ++i) given.push_back("Guest_" + std::to_string(100000000 + i));
  EXPECT_EQ(answered, given);
  Outcome board;
  Run(client, "GetLeaderboardData", {{"value", "DailyScore"}}, board);
  // Asks the server for the name it kept, Guest_100000007, since answers in the right order alone
  // would not prove what was stored.
  EXPECT_EQ(board.result["displayName"], given.back());
}

TEST_F(BackendClientTest, FailsWithoutTheNetworkServerOrSession) {
  const int nobody = FreePort();  // nothing listens there
  BackendClient* client = MakeClient("http://127.0.0.1:" + std::to_string(nobody));

  Outcome notSignedIn;
  // No sign-in has been made and the port is dead as well. The expected code shows that the
  // missing session decides the outcome, not the failed connection.
  client->ExecuteCloudScript("GetLeaderboardData", {{"value", "DailyScore"}}, false, nullptr, OnError(notSignedIn));
  StepUntil(notSignedIn);
  EXPECT_EQ(notSignedIn.error->code, "not_signed_in");

  Outcome refused;
  SignIn(client, "x", true, refused);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, "no_connection");
  EXPECT_NE(refused.error->message.find("127.0.0.1:" + std::to_string(nobody)), std::string::npos)
      << "the report names the server: " << refused.error->message;

  // Must follow the two cases above, which expect other codes from a reachable network.
  engine::Network::ForceReachable(false);  // --offline
  Outcome offline;
  client->LoginWithCustomID("x", true, nullptr, OnError(offline));
  EXPECT_FALSE(offline.done);
  // One frame only, not StepUntil: the error must not wait for the 5 second timeout, but must not
  // arrive inside the call either.
  Step();
  ASSERT_TRUE(offline.done) << "no network fails at once, on the next frame";
  EXPECT_EQ(offline.error->code, "no_internet");
}

// A stand-in server answering every request with one fixed reply.
class FixedServer {
 public:
  // The port is bound before the thread starts, so url() is right as soon as the constructor
  // returns.
  FixedServer() {
    server_.Post(".*", [this](const httplib::Request&, httplib::Response& response) {
      // This branch ignores `status_` and `body_`: it sends its own blanks and a closing "{}".
      if (trickle_) {
        // One space every 50 ms: each read is quick, the whole reply is not.
        response.set_chunked_content_provider("application/json", [this](size_t sent, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          // `sent` counts the bytes written so far. One blank goes out for each value from 0 to
          // 200, so the reply takes about 10 seconds at 50 ms apiece. Clearing `trickle_` ends it
          // at the next turn.
          if (sent > 200 || !trickle_) {
            sink.write("{}", 2);
            sink.done();
          } else {
            sink.write(" ", 1);
          }
          return true;
        });
        return;
      }
      // Stalls for at most 300 x 10 ms = 3 s and looks at `hang_` on each turn, so Reply or the
      // destructor can release it early. The lock is taken only afterwards; held during the stall
      // it would block Reply.
      for (int i = 0; hang_ && i < 300; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // A handler still running for a call the client gave up on may meet the next Reply.
      std::lock_guard lock(mutex_);
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FixedServer() {
    // Cleared first so that handlers still stalling finish soon; the join would otherwise wait for
    // them. The thread must be joined before the members it uses are destroyed.
    hang_ = trickle_ = false;
    server_.stop();
    thread_.join();
  }
  // Holds for every later request until the next call. Leaving out the last two arguments switches
  // stalling off again, which also releases a handler still waiting in its loop.
  void Reply(int status, std::string body, bool hang = false, bool trickle = false) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    hang_ = hang;
    trickle_ = trickle;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::atomic<int> status_{200};
  std::mutex mutex_;
  std::string body_;  // guarded by mutex_
  // Atomic, as is `trickle_`, because handlers poll them on the server's threads without holding
  // the mutex.
  std::atomic<bool> hang_{false};
  std::atomic<bool> trickle_{false};
  int port_ = 0;
  std::thread thread_;
};

TEST_F(BackendClientTest, RepliesOfTheWrongShapeAreErrorReports) {
  FixedServer server;
  BackendClient* client = MakeClient(server.url(), 1.0);
  // A well-formed sign-in has to come first, or the script calls below would end as
  // "not_signed_in" before any reply was looked at.
  server.Reply(200, R"({"token":"t","player_id":"p","created":false})");
  Outcome signedIn;
  SignIn(client, "x", true, signedIn);
  ASSERT_FALSE(signedIn.error);

  std::string hugeBoard = R"({"leaderboard":[)";
  // Each row is valid by itself and the whole text is only about 24,000 bytes, so it is the number
  // of rows that must be refused, not the size of the body.
  for (int i = 0; i < 1500; ++i) hugeBoard += std::string(i ? "," : "") + R"({"StatValue":1})";
  hugeBoard += R"(],"score":[]})";
  // Lists and rows may arrive as real JSON or as text holding JSON, as the second case shows.
  // `name` only labels a failure.
  const struct {
    const char* name;
    std::string body;
    bool accepted;
  } cases[] = {
      {"the expected layout", R"({"displayName":"A","leaderboard":[{"DisplayName":"A","StatValue":3}],"score":[]})",
       true},
      {"rows given as JSON text",
       R"({"leaderboard":"[{\"StatValue\":3}]","score":["{\"StatisticName\":\"DailyScore\",\"Value\":2}"]})", true},
      {"not JSON", "<html>oops</html>", false},
      {"not an object", "[1,2,3]", false},
      {"no leaderboard", R"({"score":[]})", false},
      {"leaderboard not an array", R"({"leaderboard":7,"score":[]})", false},
      {"score text of no array", R"({"leaderboard":[],"score":"nope"})", false},
      {"StatValue as text", R"({"leaderboard":[{"StatValue":"3"}],"score":[]})", false},
      {"DisplayName a number", R"({"leaderboard":[{"DisplayName":5,"StatValue":3}],"score":[]})", false},
      {"statistic without a name", R"({"leaderboard":[],"score":[{"Value":1}]})", false},
      {"displayName an object", R"({"displayName":{},"leaderboard":[],"score":[]})", false},
      {"a huge array", hugeBoard, false},
      {"a body over the size limit", "\"" + std::string(300 * 1024, 'x') + "\"", false},
  };
  for (const auto& c : cases) {
    server.Reply(200, c.body);
    // New for each case: a `done` left over from the previous one would end the wait before this
    // answer came.
    Outcome outcome;
    Run(client, "GetLeaderboardData", {{"value", "DailyScore"}}, outcome);
    EXPECT_EQ(!outcome.error, c.accepted) << c.name;
    // The check above doesn't stop the test, so `error` may be empty here even for a case that
    // should have been refused.
    if (!c.accepted && outcome.error) EXPECT_EQ(outcome.error->code, "bad_reply") << c.name;
  }

  server.Reply(200, R"({"token":5})");
  Outcome badSignIn;
  SignIn(client, "x", true, badSignIn);
  ASSERT_TRUE(badSignIn.error);
  EXPECT_EQ(badSignIn.error->code, "bad_reply");
  server.Reply(500, "Internal Server Error");
  Outcome failed;
  // Expects the server's 500 itself, so the call must still get past the session check although
  // the latest sign-in was refused.
  Run(client, "UpdatePlayerScore", {{"value", 1}}, failed);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->httpStatus, 500);
}

TEST_F(BackendClientTest, GivesUpOnASilentServerAndDropsCallsWhenDestroyed) {
  FixedServer server;
  // Stalls for up to 3 s against a client timeout of 0.5 s.
  server.Reply(200, "{}", true);
  BackendClient* client = MakeClient(server.url(), 0.5);
  Outcome timedOut;
  SignIn(client, "x", true, timedOut);
  ASSERT_TRUE(timedOut.error);
  EXPECT_EQ(timedOut.error->code, "timeout");
  // Each blank arrives well within 0.5 s, so a limit on single reads would never trip; only a
  // limit on the whole call gives "timeout" here.
  server.Reply(200, "{}", false, true);
  Outcome trickled;
  SignIn(client, "x", true, trickled);
  ASSERT_TRUE(trickled.error) << "a reply that takes far longer than the timeout is cut off";
  EXPECT_EQ(trickled.error->code, "timeout");
  server.Reply(200, "{}", true);

  // A call still in flight when the client goes away never calls back.
  client->Configure(BackendClient::Settings{server.url(), "pathgrid", 5.0});
  bool called = false;
  client->LoginWithCustomID(
      "x", true, [&](bool) { called = true; }, [&](const BackendError&) { called = true; });
  Step();
  // Neither the server's 3 s stall nor the 5 s timeout could end the call within the 2 s allowed,
  // so passing means that destroying the client cut it short.
  const auto before = std::chrono::steady_clock::now();
  engine::Destroy(client->gameObject());
  Step();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the call is cut short";
  // Gives a late callback ten frames in which to show itself.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lumo::test
