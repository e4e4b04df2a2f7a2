// Arbitrary bytes as an answer to a backend call: the client turns every one into an error or
// a result without throwing, an error carries its code and status, and a board result it lets
// through reads, row by row, as the challenge screen reads it: every row and every statistic
// an object with the members the screen shows.
//
// The input: a byte choosing the call, one choosing the status (or a failure with no answer),
// one choosing the script, then the reply's body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "screens/ChallengeScreen.h"
#include "sdk/BackendReplies.h"

using sdk::BackendReplies;

namespace {

constexpr const char* kFailures[] = {"timeout", "no_connection", "too_large", "bad_settings"};
constexpr int kStatuses[] = {200, 200, 200, 200, 401, 404, 429, 500, 503, 302, 204};
constexpr const char* kScripts[] = {"GetLeaderboardData", "GetLeaderboardData", "UpdatePlayerScore", "Other"};

// The rows as the screen reads them hold what it shows: `name` optional unless `nameRequired`.
bool RowsRead(const engine::Json& member, const char* name, bool nameRequired, const char* value) {
  const std::vector<engine::Json> rows = ChallengeScreen::parseStringToJsonObject(member);
  if (rows.size() > BackendReplies::kMaxEntries) return false;
  for (const engine::Json& row : rows) {
    if (!row.IsObject()) return false;
    if (row[name].IsNull() ? nameRequired : !row[name].IsString()) return false;
    if (!row[value].IsNumber() || !row[value].raw()->is_number_integer()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const auto call = static_cast<BackendReplies::Call>(data[0] % 3);
  sdk::BackendTransport::Answer answer;
  answer.id = 1;
  const size_t pick = data[1] % (std::size(kStatuses) + std::size(kFailures));
  if (pick < std::size(kFailures))
    answer.failure = kFailures[pick];
  else
    answer.status = kStatuses[pick - std::size(kFailures)];
  const std::string script = kScripts[data[2] % std::size(kScripts)];
  answer.body.assign(reinterpret_cast<const char*>(data + 3), size - 3);

  const BackendReplies::Reading reading = BackendReplies::Read(call, script, answer);
  if (reading.sessionEnded != (answer.status == 401)) std::abort();
  if (reading.error) {
    if (reading.error->code.empty() || reading.error->httpStatus != answer.status) std::abort();
    return 0;
  }
  if (answer.status != 200) std::abort();
  switch (call) {
    case BackendReplies::Call::SignIn:
      if (reading.token.empty()) std::abort();
      break;
    case BackendReplies::Call::Rename:
      break;
    case BackendReplies::Call::Script:
      if (script == "GetLeaderboardData") {
        const engine::Json& result = reading.result;
        if (!result.IsObject()) std::abort();
        if (!RowsRead(result["leaderboard"], "DisplayName", false, "StatValue")) std::abort();
        if (!RowsRead(result["score"], "StatisticName", true, "Value")) std::abort();
      }
      break;
  }
  return 0;
}
