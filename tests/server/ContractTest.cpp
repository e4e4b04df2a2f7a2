// The service's contract, run against both stores through a real pathgrid-server process:
// sign-in, names, the daily and weekly boards across period changes, ties, the top 100, and
// every refusal with its status code and precedence.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <optional>

#include <hiredis.h>
#include <sqlite3.h>

#include "ServerProcess.h"
#include "engine/testing/TempFolder.h"
#include "server/HttpServer.h"

namespace lumo::test {
namespace {

using nlohmann::json;

// Runs each ContractTest case once on SQLite and once on Redis, sending HTTP requests to a server
// process and checking status codes and JSON. Time is moved by restarting: UtcInstant turns a UTC
// date into epoch seconds, whatever the local time zone, OffsetTo makes that a clock offset, and
// Restart starts the server with it. Accounts, tokens and scores outlast a restart because the
// store and the secret file stay the same. Player, Submit and Board cover the usual path from
// sign-in to leaderboard, while RedisOutageTest runs its own processes so that it can stop Redis
// under a live server.
int64_t UtcInstant(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return timegm(&parts);
}

// The --clock-offset that puts the server's clock at `instant` now.
std::string OffsetTo(int64_t instant) { return std::to_string(instant - std::time(nullptr)); }

class ContractTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Redis has to be running before store_ can be set, since its URL comes from the started
    // process; SQLite needs only a path in the test's folder.
    if (GetParam() == "redis") {
      const std::string failure = redis_.Start(folder_.path());
      ASSERT_EQ(failure, "") << failure;
      store_ = redis_.url();
    } else {
      // The / binds tighter than the +, so the file path is built first and the scheme is put in
      // front of it.
      store_ = "sqlite:" + folder_ / "leaderboard.db";
    }
    Restart();
  }

  // (Re)starts the server on the same store and secret, with the clock at `offsetSeconds`.
  void Restart(const std::string& offsetSeconds = "0", const std::string& signinLimit = "0") {
    // Clock offset and sign-in limit are command-line arguments, so changing either takes a new
    // process. The old one is stopped before another opens the same store. With the default limit
    // of "0", the 105 sign-ins of the top-100 test all go through.
    server_.Stop();
    const std::string failure =
        server_.Start(folder_.path(), {"--store", store_, "--secret-file", folder_ / "secret", "--clock-offset",
                                       offsetSeconds, "--signin-limit", signinLimit});
    ASSERT_EQ(failure, "") << failure;
  }

  // With create false the call only looks an account up, and an unknown id gets 404. The title is
  // part of the account's identity, so the same custom id under two titles gives two players.
  HttpResult SignIn(const std::string& customId, bool create, const std::string& title = "pathgrid") {
    return server_.Call("POST", "/v1/sessions",
                        json{{"custom_id", customId}, {"title_id", title}, {"create", create}}.dump());
  }
  // A token for a (new or known) account, named `name` when one is given.
  std::string Player(const std::string& customId, const std::string& name = "") {
    // Asking for creation works for new and known ids alike, so a test can call this without
    // knowing which it has. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    const HttpResult signedIn = SignIn(customId, true);
    EXPECT_EQ(signedIn.status, 200) << signedIn.text;
    const std::string token = signedIn.body.value("token", "");
    if (!name.empty()) EXPECT_EQ(Rename(token, name).status, 200);
    return token;
  }
  HttpResult Rename(const std::string& token, const std::string& name) {
    return server_.Call("PUT", "/v1/players/me/display-name", json{{"display_name", name}}.dump(), token);
  }
  HttpResult Submit(const std::string& token, int value) {
    return server_.Call("POST", "/v1/scripts/UpdatePlayerScore", json{{"value", value}}.dump(), token);
  }
  // The type is "DailyScore" or "WeeklyScore". In the reply, "leaderboard" holds the ranked rows
  // of all players, while "score" and "displayName" belong to the token's owner.
  json Board(const std::string& token, const std::string& type) {
    const HttpResult result =
        server_.Call("POST", "/v1/scripts/GetLeaderboardData", json{{"value", type}}.dump(), token);
    EXPECT_EQ(result.status, 200) << result.text;
    return result.body;
  }
  // The board as "Name=value" rows, best first.
  static std::vector<std::string> Rows(const json& board) {
    std::vector<std::string> rows;
    // An unnamed player gives a row that starts with the equals sign, such as "=5". A missing
    // "leaderboard" or "StatValue" makes at() throw, which fails the test.
    for (const json& entry : board.at("leaderboard"))
      rows.push_back(entry.value("DisplayName", "") + "=" + std::to_string(entry.at("StatValue").get<int>()));
    return rows;
  }
  // Looks in the caller's own statistics, not in the ranked rows. No entry gives nullopt, which
  // keeps "no score in this period" apart from a score of 0.
  static std::optional<int> Stat(const json& board, const std::string& name) {
    for (const json& stat : board.at("score"))
      if (stat.at("StatisticName") == name) return stat.at("Value").get<int>();
    return std::nullopt;
  }

  // Stream events the store holds, read straight from it.
  int64_t StreamEvents() {
    if (GetParam() == "redis") {
      redisContext* redis = redisConnect("127.0.0.1", redis_.port());
      auto* reply = static_cast<redisReply*>(redisCommand(redis, "XLEN pg:events"));
      // XLEN on a key that does not exist is 0, so a store without events counts as 0, while -1
      // marks a failed read and cannot pass for an empty stream.
      const int64_t count = reply && reply->type == REDIS_REPLY_INTEGER ? reply->integer : -1;
      freeReplyObject(reply);
      redisFree(redis);
      return count;
    }
    sqlite3* db = nullptr;
    // The server is still running on this file, so the test opens its own connection, and
    // read-only, to leave the data as it is.
    sqlite3_open_v2((folder_ / "leaderboard.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM stream_events", -1, &count, nullptr);
    const int64_t events = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return events;
  }
  // Every key and value the store holds, as one text (Redis), or the database file's bytes.
  std::string StoreContents() {
    if (GetParam() == "sqlite") {
      // The server stays stopped afterwards, so in the SQLite run a test must send its last
      // request before calling this.
      server_.Stop();  // folds the WAL into the file
      return ReadFile(folder_ / "leaderboard.db") + ReadFile(folder_ / "leaderboard.db-wal");
    }
    std::string text;
    redisContext* redis = redisConnect("127.0.0.1", redis_.port());
    auto* keys = static_cast<redisReply*>(redisCommand(redis, "KEYS *"));
    // The null check covers a failed KEYS command: the text then stays empty instead of the loop
    // reading through a null reply.
    for (size_t i = 0; keys && i < keys->elements; ++i) {
      const std::string key(keys->element[i]->str, keys->element[i]->len);
      text += key + "\n";
      // The %b format takes a pointer and a length, so a key may hold any bytes, zeros included.
      // DUMP returns a value of any Redis type in serialised form, so one command serves for all
      // keys.
      auto* dump = static_cast<redisReply*>(redisCommand(redis, "DUMP %b", key.data(), key.size()));
      if (dump && dump->type == REDIS_REPLY_STRING) text.append(dump->str, dump->len);
      freeReplyObject(dump);
    }
    freeReplyObject(keys);
    redisFree(redis);
    return text;
  }

  // Members are destroyed in reverse order: the server first, then Redis, and last the folder
  // whose path both were given.
  engine::testing::TempFolder folder_;
  RedisProcess redis_;
  ServerProcess server_;
  std::string store_;
};

TEST_P(ContractTest, HealthNamesTheStore) {
  const HttpResult health = server_.Call("GET", "/v1/health", "");
  EXPECT_EQ(health.status, 200);
  // The whole body is compared, so an extra field would fail too. The parameter doubles as the
  // store name the server must report.
  EXPECT_EQ(health.body, (json{{"status", "ok"}, {"store", GetParam()}}));
}

TEST_P(ContractTest, SignInCreatesOnlyWhenAskedAndFindsTheSameAccountAgain) {
  // The refused lookup must leave nothing behind: the next call with the same id still reports
  // "created" as true.
  EXPECT_EQ(SignIn("device-1c", false).status, 404);

  const HttpResult made = SignIn("device-1c", true);
  ASSERT_EQ(made.status, 200) << made.text;
  EXPECT_EQ(made.body["created"], true);
  const std::string token = made.body["token"];
  // Base64 carries 6 bits a character: 128 / 6 is 21.3, so 22 characters are the least that can
  // hold 128 bits.
  EXPECT_GE(token.size(), 22u);  // at least 128 random bits in base64

  // Once the account exists the create flag makes no difference: both values must find the same
  // player and report "created" as false.
  for (bool create : {true, false}) {
    const HttpResult again = SignIn("device-1c", create);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["created"], false);
    EXPECT_EQ(again.body["player_id"], made.body["player_id"]);
    EXPECT_NE(again.body["token"], token) << "every sign-in gets a token of its own";
  }
  // The same id under another title, or another id, is another account.
  EXPECT_NE(SignIn("device-1c", true, "other-title").body["player_id"], made.body["player_id"]);
  EXPECT_NE(SignIn("device-2c", true).body["player_id"], made.body["player_id"]);
  // Both tokens of the player stay usable.
  EXPECT_EQ(Submit(token, 3).status, 200);
}

TEST_P(ContractTest, GuestNameThenRenameIsWhatTheBoardShows) {
  const std::string token = Player("device-1c");
  EXPECT_FALSE(Board(token, "WeeklyScore").contains("displayName")) << "a new account has no name yet";

  const HttpResult guest = Rename(token, "Guest_123456789");
  ASSERT_EQ(guest.status, 200);
  EXPECT_EQ(guest.body["display_name"], "Guest_123456789");
  EXPECT_EQ(Board(token, "WeeklyScore")["displayName"], "Guest_123456789");

  // Stored trimmed and composed; a refused name leaves the last good one.
  EXPECT_EQ(Rename(token, "  Ame\u0301lie ").body["display_name"], "Am\u00e9lie");
  EXPECT_EQ(Rename(token, "<b>x</b>").status, 400);
  // Length is bounded on both sides: two letters are refused here while the three of "Amy" pass
  // below, and 25 are too many.
  EXPECT_EQ(Rename(token, "ab").status, 400);
  EXPECT_EQ(Rename(token, std::string(25, 'a')).status, 400);
  ASSERT_EQ(Submit(token, 4).status, 200);
  const json board = Board(token, "DailyScore");
  EXPECT_EQ(board["displayName"], "Am\u00e9lie");
  EXPECT_EQ(Rows(board), std::vector<std::string>{"Am\u00e9lie=4"});
  // A rename shows on the board read just before it, too.
  ASSERT_EQ(Rename(token, "Amy").status, 200);
  EXPECT_EQ(Rows(Board(token, "DailyScore")), std::vector<std::string>{"Amy=4"});
}

TEST_P(ContractTest, DailyAndWeeklyBoardsChangeWithTheUtcDayAndTheIsoWeek) {
  // Monday and Tuesday of one ISO week, then the next week's first minute.
  Restart(OffsetTo(UtcInstant(2026, 12, 21, 10, 0, 0)));
  // These tokens are used across all the restarts below, which works only because the sessions are
  // kept in the store and not in the process.
  const std::string ann = Player("ann", "Ann"), bob = Player("bob", "Bob");
  ASSERT_EQ(Submit(ann, 3).status, 200);
  ASSERT_EQ(Submit(bob, 7).status, 200);
  EXPECT_EQ(Rows(Board(ann, "DailyScore")), (std::vector<std::string>{"Bob=7", "Ann=3"}));
  EXPECT_EQ(Rows(Board(ann, "WeeklyScore")), (std::vector<std::string>{"Bob=7", "Ann=3"}));

  Restart(OffsetTo(UtcInstant(2026, 12, 22, 10, 0, 0)));
  json board = Board(ann, "DailyScore");
  EXPECT_EQ(board["leaderboard"], json::array()) << "a new day starts an empty daily board";
  // The periods are separate: on Tuesday Ann has no daily value, yet Monday's 3 still stands for
  // the week.
  EXPECT_EQ(Stat(board, "DailyScore"), std::nullopt);
  EXPECT_EQ(Stat(board, "WeeklyScore"), 3);
  // A score lower than the weekly best still counts for the new day: daily becomes 2, weekly stays
  // at 3.
  ASSERT_EQ(Submit(ann, 2).status, 200);
  board = Board(ann, "WeeklyScore");
  EXPECT_EQ(Rows(board), (std::vector<std::string>{"Bob=7", "Ann=3"})) << "the week keeps each player's best";
  EXPECT_EQ(Stat(board, "DailyScore"), 2);
  EXPECT_EQ(Stat(board, "WeeklyScore"), 3);
  EXPECT_EQ(Rows(Board(ann, "DailyScore")), std::vector<std::string>{"Ann=2"});

  // 28 December 2026 is a Monday, 30 seconds old here, so the day and the ISO week (52 to 53)
  // change together, and Bob has no statistic of either kind.
  Restart(OffsetTo(UtcInstant(2026, 12, 28, 0, 0, 30)));
  board = Board(bob, "WeeklyScore");
  EXPECT_EQ(board["leaderboard"], json::array()) << "Monday 00:00 UTC starts a new week";
  EXPECT_EQ(board["score"], json::array());
  EXPECT_EQ(Board(bob, "DailyScore")["leaderboard"], json::array());
}

TEST_P(ContractTest, EqualScoresRankByWhoReachedThemFirst) {
  const int64_t start = UtcInstant(2026, 12, 23, 12, 0, 0);
  Restart(OffsetTo(start));
  const std::string ann = Player("ann", "Ann"), bob = Player("bob", "Bob"), cat = Player("cat", "Cat");
  // The order of submission, Cat, Ann, Bob, differs from both the alphabet and the order of
  // account creation, so neither of those could produce the expected ranking.
  for (const std::string* token : {&cat, &ann, &bob}) ASSERT_EQ(Submit(*token, 5).status, 200);
  EXPECT_EQ(Rows(Board(ann, "DailyScore")), (std::vector<std::string>{"Cat=5", "Ann=5", "Bob=5"}));

  // Eleven seconds on: Bob reaches 6 first, then Ann; Cat's equal 5 keeps its earlier place.
  Restart(OffsetTo(start + 11));
  // The clock has moved 11 seconds because a player gets one accepted score every ten; without the
  // restart these would be answered with 429.
  ASSERT_EQ(Submit(bob, 6).status, 200);
  ASSERT_EQ(Submit(ann, 6).status, 200);
  ASSERT_EQ(Submit(cat, 5).status, 200);
  EXPECT_EQ(Rows(Board(ann, "DailyScore")), (std::vector<std::string>{"Bob=6", "Ann=6", "Cat=5"}));
  // A lower run changes nothing.
  Restart(OffsetTo(start + 22));
  // The lower score is accepted with 200 and still leaves Bob's best at 6, so the status alone
  // does not tell whether the board changed.
  ASSERT_EQ(Submit(bob, 1).status, 200);
  EXPECT_EQ(Rows(Board(ann, "WeeklyScore")), (std::vector<std::string>{"Bob=6", "Ann=6", "Cat=5"}));
}

TEST_P(ContractTest, BoardShowsTheTopHundredBestFirst) {
  std::string token;
  // Every tenth player, from 0 to 100, stays unnamed. The "xx" suffix keeps short names such as
  // "P1" above the minimum length. After the loop, token belongs to player 104.
  for (int i = 0; i < 105; ++i) {
    // Unnamed players appear without a DisplayName.
    token = Player("player-" + std::to_string(i), i % 10 == 0 ? "" : "P" + std::to_string(i) + "xx");
    // 37 and 105 share no factor, so the products modulo 105 give each score from 0 to 104 exactly
    // once, in scrambled order and without ties. The board must then show 104 down to 5.
    ASSERT_EQ(Submit(token, (i * 37) % 105).status, 200);
  }
  const json board = Board(token, "DailyScore");
  ASSERT_EQ(board["leaderboard"].size(), 100u);
  for (int rank = 0; rank < 100; ++rank) EXPECT_EQ(board["leaderboard"][rank]["StatValue"], 104 - rank);
  int unnamed = 0;
  for (const json& entry : board["leaderboard"]) unnamed += !entry.contains("DisplayName");
  // Player 0 scores 0 and drops off the board; the other ten unnamed players score between 5 and
  // 75 and stay on it.
  EXPECT_GT(unnamed, 0);
  // Player 104 has 104 * 37 = 3848, and 3848 - 36 * 105 = 68.
  EXPECT_EQ(Stat(board, "DailyScore"), (104 * 37) % 105);
}

// One request and the status it must get; precedence cases carry several faults at once.
struct Refusal {
  const char* name;
  const char* method;
  const char* path;
  // A std::string and not a pointer, because the oversized bodies are put together at run time.
  std::string body;
  // None sends an empty token, Malformed a short text, and Forged a longer run of letters that no
  // sign-in handed out. All but Valid must end in 401 wherever a token is required, unless an
  // earlier check refuses first.
  enum Token { None, Valid, Malformed, Forged } token;
  int status;
};

TEST_P(ContractTest, RefusalsAndTheirPrecedence) {
  const std::string valid = Player("device-1c", "Valid");
  // The padding alone is one byte over the limit, so each body containing it is too large whatever
  // surrounds it.
  const std::string big(server::HttpServer::kBodyLimit + 1, ' ');
  // Together the cases fix the order of checks: size (413), JSON syntax (415), token (401), script
  // name (404), then the argument's content (400). For example, "[1]" sent to an unknown script
  // with a valid token gives 404, though the same kind of body gives 400 on a known one. Bad text
  // encoding inside a name counts as content, so 400 is expected there and not 415.
  const Refusal cases[] = {
      {"body over 16 KiB", "POST", "/v1/scripts/UpdatePlayerScore", "{\"value\":1," + big + "}", Refusal::Valid, 413},
      {"413 before 415 and 401", "POST", "/v1/scripts/Nope", "x" + big, Refusal::None, 413},
      {"sign-in body over the limit", "POST", "/v1/sessions", big, Refusal::None, 413},
      {"sign-in not JSON", "POST", "/v1/sessions", "custom_id=x", Refusal::None, 415},
      {"script body not JSON", "POST", "/v1/scripts/UpdatePlayerScore", "{value: 1}", Refusal::Valid, 415},
      {"415 before 401", "POST", "/v1/scripts/UpdatePlayerScore", "", Refusal::None, 415},
      {"rename not JSON", "PUT", "/v1/players/me/display-name", "'Ann'", Refusal::Valid, 415},
      {"no token", "POST", "/v1/scripts/GetLeaderboardData", R"({"value":"DailyScore"})", Refusal::None, 401},
      {"malformed token", "POST", "/v1/scripts/GetLeaderboardData", R"({"value":"DailyScore"})", Refusal::Malformed,
       401},
      {"forged token", "POST", "/v1/scripts/GetLeaderboardData", R"({"value":"DailyScore"})", Refusal::Forged, 401},
      {"rename without token", "PUT", "/v1/players/me/display-name", R"({"display_name":"Anna"})", Refusal::None, 401},
      {"401 before 404", "POST", "/v1/scripts/DeleteEverything", "{}", Refusal::None, 401},
      {"401 before 400", "POST", "/v1/scripts/UpdatePlayerScore", R"({"value":-1})", Refusal::Forged, 401},
      {"unknown script", "POST", "/v1/scripts/DeleteEverything", "{}", Refusal::Valid, 404},
      {"404 before 400", "POST", "/v1/scripts/DeleteEverything", "[1]", Refusal::Valid, 404},
      {"unknown account", "POST", "/v1/sessions", R"({"custom_id":"nobody","title_id":"pathgrid","create":false})",
       Refusal::None, 404},
      {"score below 0", "POST", "/v1/scripts/UpdatePlayerScore", R"({"value":-1})", Refusal::Valid, 400},
      {"score above 10000", "POST", "/v1/scripts/UpdatePlayerScore", R"({"value":10001})", Refusal::Valid, 400},
      {"score not whole", "POST", "/v1/scripts/UpdatePlayerScore", R"({"value":5.5})", Refusal::Valid, 400},
      {"score as text", "POST", "/v1/scripts/UpdatePlayerScore", R"({"value":"5"})", Refusal::Valid, 400},
      {"score missing", "POST", "/v1/scripts/UpdatePlayerScore", R"({"player_id":"x"})", Refusal::Valid, 400},
      {"argument not an object", "POST", "/v1/scripts/UpdatePlayerScore", "[5]", Refusal::Valid, 400},
      {"unknown board", "POST", "/v1/scripts/GetLeaderboardData", R"({"value":"MonthlyScore"})", Refusal::Valid, 400},
      {"sign-in without custom id", "POST", "/v1/sessions", R"({"title_id":"pathgrid","create":true})", Refusal::None,
       400},
      {"sign-in create not boolean", "POST", "/v1/sessions", R"({"custom_id":"a","title_id":"t","create":"yes"})",
       Refusal::None, 400},
      {"name with control character", "PUT", "/v1/players/me/display-name", R"({"display_name":"An\tna"})",
       Refusal::Valid, 400},
      {"name with markup", "PUT", "/v1/players/me/display-name", R"({"display_name":"<script>"})", Refusal::Valid, 400},
      {"name of invalid UTF-8", "PUT", "/v1/players/me/display-name", "{\"display_name\":\"An\xff\xfena\"}",
       Refusal::Valid, 400},
      {"name with a lone surrogate", "PUT", "/v1/players/me/display-name", R"({"display_name":"An\udc00na"})",
       Refusal::Valid, 400},
      {"name not a string", "PUT", "/v1/players/me/display-name", R"({"display_name":12345})", Refusal::Valid, 400},
  };
  for (const Refusal& refusal : cases) {
    std::string token = refusal.token == Refusal::Valid       ? valid
                        : refusal.token == Refusal::Malformed ? "not-a-token"
                        : refusal.token == Refusal::Forged    ? std::string(43, 'A')
                                                              : "";
    const HttpResult result = server_.Call(refusal.method, refusal.path, refusal.body, token);
    EXPECT_EQ(result.status, refusal.status) << refusal.name << ": " << result.text;
    // The body is const, and operator[] on a const json requires the key to exist, so
    // contains("error") has to be tested before the lookup.
    EXPECT_TRUE(result.body.contains("error") && result.body["error"].contains("code") &&
                result.body["error"].contains("message"))
        << refusal.name << ": " << result.text;
  }
  // None of them renamed the player or recorded a score.
  const json board = Board(valid, "DailyScore");
  EXPECT_EQ(board["displayName"], "Valid");
  // Valid's token went along with the refused score submissions, so an empty board shows that none
  // of them was stored.
  EXPECT_EQ(board["leaderboard"], json::array());
}

TEST_P(ContractTest, ExpiredTokenIsRefusedAfterThirtyDays) {
  const int64_t start = UtcInstant(2026, 11, 1, 12, 0, 0);
  Restart(OffsetTo(start));
  const std::string token = Player("device-1c", "Tess");
  // Thirty days are 30 * 86400 = 2592000 seconds. The 60 seconds on either side leave room for the
  // time that passes while the server starts and answers.
  Restart(OffsetTo(start + 30LL * 86400 - 60));
  EXPECT_EQ(Board(token, "DailyScore")["displayName"], "Tess");
  // The token was used a minute before its end, and that use did not prolong it: the thirty days
  // count from sign-in.
  Restart(OffsetTo(start + 30LL * 86400 + 60));
  EXPECT_EQ(server_.Call("POST", "/v1/scripts/GetLeaderboardData", R"({"value":"DailyScore"})", token).status, 401);
  EXPECT_EQ(Rename(token, "Tessa").status, 401);
}

TEST_P(ContractTest, OneAcceptedScoreEveryTenSecondsAndRefusedOnesDoNotCount) {
  const int64_t start = UtcInstant(2026, 12, 23, 8, 0, 0);
  Restart(OffsetTo(start));
  const std::string token = Player("device-1c", "Rita");
  // 20000 is above the limit of 10000. It is sent first so that the 200 on the next line proves a
  // refusal leaves the waiting time untouched.
  EXPECT_EQ(Submit(token, 20000).status, 400);
  EXPECT_EQ(Submit(token, 4).status, 200) << "a refused submission does not start the ten seconds";
  const HttpResult again = Submit(token, 9);
  EXPECT_EQ(again.status, 429);
  // atoi gives 0 for an empty string, so an absent retry value fails the lower bound as well.
  const int retry = std::atoi(again.retryAfter.c_str());
  EXPECT_GE(retry, 1);
  EXPECT_LE(retry, 10);
  // Eleven seconds after the start the wait for the accepted 4 is over, and 9 replaces it as the
  // day's best.
  Restart(OffsetTo(start + 11));
  EXPECT_EQ(Submit(token, 9).status, 200);
  EXPECT_EQ(Stat(Board(token, "DailyScore"), "DailyScore"), 9);
}

TEST_P(ContractTest, SignInLimitCountsEveryAttemptFromAnAddress) {
  // A limit of 3 is used up by the 200, the 415 and the second 200. The fourth call names a known
  // account and would otherwise succeed, so its 429 can come only from the count.
  Restart("0", "3");
  EXPECT_EQ(SignIn("a", true).status, 200);
  EXPECT_EQ(server_.Call("POST", "/v1/sessions", "garbage").status, 415) << "a refused attempt still counts";
  EXPECT_EQ(SignIn("a", false).status, 200);
  const HttpResult limited = SignIn("a", false);
  EXPECT_EQ(limited.status, 429);
  const int retry = std::atoi(limited.retryAfter.c_str());
  EXPECT_GE(retry, 1);
  EXPECT_LE(retry, 60);
}

TEST_P(ContractTest, NoBodyCanNameAnotherPlayer) {
  const std::string ann = Player("ann", "Ann"), bob = Player("bob", "Bob");
  // Player returns just the token, so a second sign-in, which creates nothing, is used to learn
  // Bob's id.
  const std::string bobId = SignIn("bob", false).body["player_id"];
  ASSERT_EQ(server_
                .Call("POST", "/v1/scripts/UpdatePlayerScore",
                      json{{"value", 9}, {"player_id", bobId}, {"playerId", bobId}}.dump(), ann)
                .status,
            200);
  // The score goes to Ann, whose token came with the request; both spellings of the id in the body
  // are ignored, and Bob still has no score.
  EXPECT_EQ(Rows(Board(bob, "DailyScore")), std::vector<std::string>{"Ann=9"});
  EXPECT_EQ(Stat(Board(bob, "DailyScore"), "DailyScore"), std::nullopt);
}

TEST_P(ContractTest, StreamEventIsRecordedOnlyWhenAskedFor) {
  const std::string token = Player("device-1c", "Sam");
  EXPECT_EQ(Submit(token, 2).status, 200);
  EXPECT_EQ(StreamEvents(), 0);
  // The clock moves on 11 seconds because the first submission was accepted, and a second one
  // within ten seconds would be refused.
  Restart(OffsetTo(std::time(nullptr) + 11));
  EXPECT_EQ(server_.Call("POST", "/v1/scripts/UpdatePlayerScore?stream_event=1", R"({"value":3})", token).status, 200);
  const HttpResult board =
      server_.Call("POST", "/v1/scripts/GetLeaderboardData?stream_event=1", R"({"value":"DailyScore"})", token);
  EXPECT_EQ(board.status, 200);
  EXPECT_EQ(board.body["leaderboard"][0]["StatValue"], 3);
  // One event comes from the submission and one from reading the board, both sent with
  // stream_event=1; the earlier plain submission added none.
  EXPECT_EQ(StreamEvents(), 2);
}

TEST_P(ContractTest, CustomIdsAndTokensAreStoredOnlyAsHashes) {
  const std::string customId = "8f14e45fceea167a5a36dedd4bea2543c";
  const std::string token = Player(customId, "Hashed");
  ASSERT_FALSE(token.empty());
  const std::string contents = StoreContents();
  // The next two checks look for absence and would also pass on an empty read, so a value known to
  // be stored must be found first.
  EXPECT_NE(contents.find("Hashed"), std::string::npos) << "the check reads the store's data";
  EXPECT_EQ(contents.find(customId), std::string::npos);
  EXPECT_EQ(contents.find(token), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat((folder_ / "secret").c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read and
  // write and gives group and others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RedisOutageTest, StoreDownIsA503AndTheServerRecoversWhenRedisIsBack) {
  engine::testing::TempFolder folder;
  RedisProcess redis;
  ASSERT_EQ(redis.Start(folder.path()), "");
  ServerProcess server;
  ASSERT_EQ(server.Start(folder.path(), {"--store", redis.url(), "--secret-file", folder / "secret"}), "");
  // Asking for creation makes this request succeed whether or not the account exists, so the later
  // checks do not depend on Redis keeping its data across a restart.
  const std::string signIn = R"({"custom_id":"a","title_id":"t","create":true})";
  ASSERT_EQ(server.Call("POST", "/v1/sessions", signIn).status, 200);

  redis.Stop();
  // The server process itself is still up and answering; health reports the state of the store as
  // well, hence the 503.
  EXPECT_EQ(server.Call("GET", "/v1/health", "").status, 503);
  const HttpResult down = server.Call("POST", "/v1/sessions", signIn);
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.body["error"]["code"], "store_unavailable");

  // The server was given the Redis URL at its start and is not restarted, so Redis has to come
  // back on the same port.
  ASSERT_EQ(redis.Start(folder.path(), redis.port()), "");
  EXPECT_EQ(server.Call("GET", "/v1/health", "").status, 200);
  const HttpResult back = server.Call("POST", "/v1/sessions", signIn);
  EXPECT_EQ(back.status, 200) << back.text;
  EXPECT_NE(server.log().find("[Server] store:"), std::string::npos) << "the outage is logged";

  // Redis restarted between two requests: the pooled connections are dead, and the next
  // request still succeeds on a new one.
  redis.Stop();
  ASSERT_EQ(redis.Start(folder.path(), redis.port()), "");
  // This must be the first request after the restart: a health call in between could meet the dead
  // connections in its place.
  EXPECT_EQ(server.Call("POST", "/v1/sessions", signIn).status, 200);
}

// The same strings are used as parameter, as store name in the health reply and as test name
// suffix. GoogleTest allows only letters, digits and underscores in such a suffix, and it must be
// unique, so a new store's name has to fit that too.
INSTANTIATE_TEST_SUITE_P(Stores, ContractTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace lumo::test
