// Shape checks with bounded work: arrays are counted before they are walked.
#include "sdk/BackendReplies.h"

namespace sdk {
namespace {

using nlohmann::json;

// `value`, or the JSON a string holds; discarded JSON when neither gives `kind`.
json Unwrap(const json& value) {
  // Only one layer is opened: a string whose text is itself a JSON string comes back as a string
  // and fails the array or object test that follows.
  if (!value.is_string()) return value;
  // The last argument turns exceptions off. Broken text gives a discarded value, which is neither
  // array nor object, so the callers refuse it without a special case.
  return json::parse(value.get_ref<const std::string&>(), nullptr, false);
}

// Goes by the JSON type, not the amount: 12 passes, 12.0 is a float and does not.
bool IsInteger(const json& value) { return value.is_number_integer(); }

// Walks the rows and stops at the first fault, putting `what` in the message to tell which member
// was wrong.
std::string CheckRows(const json& member, const char* what, const char* nameKey, bool nameRequired,
                      const char* valueKey) {
  const json rows = Unwrap(member);
  if (!rows.is_array()) return std::string(what) + " is not an array";
  // 1000 entries pass and 1001 are refused, before any row is unwrapped or parsed.
  if (rows.size() > BackendReplies::kMaxEntries) return std::string(what) + " has too many entries";
  for (const json& raw : rows) {
    const json row = Unwrap(raw);
    if (!row.is_object()) return std::string(what) + " holds an entry that is not an object";
    const auto name = row.find(nameKey);
    // A missing name is a fault only when it is required, but a name that is present must be a
    // string either way. A leaderboard row without DisplayName passes; one whose DisplayName is
    // null does not.
    if (name == row.end() ? nameRequired : !name->is_string())
      return std::string(what) + " holds an entry whose " + nameKey + " is not a string";
    const auto value = row.find(valueKey);
    if (value == row.end() || !IsInteger(*value))
      return std::string(what) + " holds an entry whose " + valueKey + " is not an integer";
  }
  return "";
}

}  // namespace

std::string BackendReplies::CheckSignIn(const json& reply) {
  // The order of the tests matters: indexing a const object by a missing key is undefined, and
  // get_ref throws on another type, so each contains and is_string comes before the use that
  // relies on it. An empty token is refused because the client takes an empty token to mean signed
  // out.
  if (!reply.is_object() || !reply.contains("token") || !reply["token"].is_string() ||
      reply["token"].get_ref<const std::string&>().empty() || !reply.contains("player_id") ||
      !reply["player_id"].is_string() || !reply.contains("created") || !reply["created"].is_boolean())
    return "the sign-in reply lacks token, player_id or created";
  return "";
}

std::string BackendReplies::CheckDisplayName(const json& reply) {
  if (!reply.is_object() || !reply.contains("display_name") || !reply["display_name"].is_string())
    return "the rename reply lacks display_name";
  return "";
}

std::string BackendReplies::CheckScriptResult(const std::string& name, const json& result) {
  if (name == "UpdatePlayerScore")
    return result.is_object() || result.is_null() ? "" : "the UpdatePlayerScore result is not an object";
  if (name != "GetLeaderboardData") return "";
  if (!result.is_object()) return "the GetLeaderboardData result is not an object";
  if (result.contains("displayName") && !result["displayName"].is_string()) return "displayName is not a string";
  if (!result.contains("leaderboard")) return "the result has no leaderboard";
  if (!result.contains("score")) return "the result has no score";
  // Names are optional here and required in the score rows below.
  if (std::string fault = CheckRows(result["leaderboard"], "leaderboard", "DisplayName", false, "StatValue");
      !fault.empty())
    return fault;
  return CheckRows(result["score"], "score", "StatisticName", true, "Value");
}

BackendReplies::Reading BackendReplies::Read(Call call, const std::string& scriptName,
                                             const BackendTransport::Answer& answer) {
  Reading reading;
  // Fills the shared reading and returns a copy of it, so each failing branch can leave in one
  // statement.
  auto fail = [&reading](std::string code, std::string message, int status) {
    reading.error = BackendError{std::move(code), std::move(message), status};
    return reading;
  };
  if (answer.status == 0) {
    const std::string& why = answer.failure;
    // The last message covers "no_connection" and any other reason not listed.
    const char* message = why == "timeout"        ? "the server did not answer in time"
                          : why == "too_large"    ? "the reply is too large"
                          : why == "bad_settings" ? "the backend address is not a valid URL"
                                                  : "cannot reach the server";
    // An oversized reply counts as a bad one, since the server did respond; the other reasons keep
    // their own code.
    return fail(why == "too_large" ? "bad_reply" : why, message, 0);
  }
  const json reply = json::parse(answer.body, nullptr, false);
  // Only 200 is a success, so even a 201 is turned into an error. A body that is not JSON does no
  // harm to this branch: is_object is false and the defaults below stand.
  if (answer.status != 200) {
    BackendError error{"server_error", "the server refused the call", answer.status};
    if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
      const json& details = reply["error"];
      // Code and message are taken over separately, so a server that sends just one of them still
      // replaces that default.
      if (details.contains("code") && details["code"].is_string()) error.code = details["code"];
      if (details.contains("message") && details["message"].is_string()) error.message = details["message"];
    }
    // Other refusals keep the session: a 429 reports an error but needs no new sign-in.
    reading.sessionEnded = answer.status == 401;
    reading.error = std::move(error);
    return reading;
  }
  if (reply.is_discarded()) return fail("bad_reply", "the reply is not JSON", answer.status);
  switch (call) {
    case Call::SignIn:
      // The check has to come before the reads, since converting a value of the wrong type would
      // throw.
      if (std::string fault = CheckSignIn(reply); !fault.empty()) return fail("bad_reply", fault, answer.status);
      reading.token = reply["token"];
      reading.playerId = reply["player_id"];
      reading.created = reply["created"].get<bool>();
      break;
    case Call::Rename:
      if (std::string fault = CheckDisplayName(reply); !fault.empty()) return fail("bad_reply", fault, answer.status);
      reading.displayName = reply["display_name"];
      break;
    case Call::Script:
      if (std::string fault = CheckScriptResult(scriptName, reply); !fault.empty())
        return fail("bad_reply", fault, answer.status);
      // The reply is handed on as it came. CheckRows unwraps only its own copies, so arrays or
      // rows sent as JSON text are still strings in what is passed here.
      reading.result = engine::Json::From(reply);
      break;
  }
  return reading;
}

}  // namespace sdk
