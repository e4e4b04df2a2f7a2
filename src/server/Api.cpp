// Every check happens in one order for every route: a body that is not JSON (415), then the
// token (401), then the thing asked for (404), then the argument (400); the body limit (413)
// is the transport's and comes before all of them.
#include "server/Api.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "server/Crypto.h"
#include "server/DisplayName.h"
#include "server/Periods.h"

namespace lumo::server {
namespace {

using nlohmann::json;

// RunScript gets what follows this prefix as the script's name.
constexpr std::string_view kScriptsPrefix = "/v1/scripts/";
// These two names are the accepted values of a board read's "value", and they come back as
// "StatisticName" in BoardResult.
constexpr const char* kDailyScore = "DailyScore";
constexpr const char* kWeeklyScore = "WeeklyScore";
// Ten groups of 3 bytes give 40 characters and the last 2 bytes give 3 more, without padding: 43.
constexpr size_t kTokenLength = 43;  // 32 random bytes in URL-safe base64
constexpr size_t kMaxIdBytes = 256;

// The replace handler turns ill-formed UTF-8 into U+FFFD; the default one would throw while an
// answer is being written. The indent of -1 keeps the text on one line with "}" as an object's
// last character, which BoardResult relies on.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

Api::Response Ok(const json& value) { return {200, Dump(value), 0}; }

// Length of the well-formed UTF-8 sequence at `i`, or 0.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
  const unsigned char c = text[i];
  if (c < 0x80) return 1;
  size_t length;
  unsigned min;
  unsigned code;
  // The lead byte sets the length, the smallest code that needs this length, and the first payload
  // bits. For C3 A9, code starts at 3 and the next byte makes it 3 << 6 | 0x29 = 0xE9.
  if ((c & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is ill-formed; this also keeps the loop below inside
  // the string.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = text[i + k];
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Refuses overlong forms (C0 80 gives 0, below 0x80), codes past Unicode's end (F4 90 80 80
  // gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The body as JSON; `badText` when it is JSON but for ill-formed UTF-8 (a 400, not a 415).
struct Body {
  bool isJson = false;
  bool badText = false;
  json value;
};

// Parses strictly first and looks for a reason only after a failure. With badText set, value stays
// null, so callers must test badText before they blame the argument's shape.
Body ParseBody(const std::string& text) {
  Body body;
  try {
    body.value = json::parse(text);
    body.isJson = true;
    return body;
  } catch (const json::parse_error& error) {
    if (std::string_view(error.what()).find("surrogate") != std::string_view::npos) {
      body.isJson = body.badText = true;
      return body;
    }
  }
  // Puts "?" in place of each ill-formed byte and asks whether the rest is JSON. A lone FF byte
  // inside a quoted string then passes and means 400; a body that is just FF becomes "?", which is
  // not JSON, and means 415.
  std::string repaired;
  bool changed = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      repaired += '?';
      changed = true;
      // Moves on by one byte, so that a good sequence right after a bad byte is still recognised.
      ++i;
    } else {
      repaired.append(text, i, length);
      i += length;
    }
  }
  if (changed && json::accept(repaired)) body.isJson = body.badText = true;
  return body;
}

// The token of an "Authorization: Bearer TOKEN" header; none when missing or malformed.
std::optional<std::string> BearerToken(const std::string& header) {
  constexpr std::string_view kScheme = "bearer ";
  // Exactly 7 + 43 = 50 bytes. The test comes first because the loop below indexes the header
  // without checking its length.
  if (header.size() != kScheme.size() + kTokenLength) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) return std::nullopt;
  std::string token = header.substr(kScheme.size());
  // Accepts the characters Base64Url can produce, so a malformed token is refused without a trip
  // to the store.
  for (char c : token)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
  return token;
}

// The player a bearer token names; none for a missing, malformed, expired or unknown token.
std::optional<std::string> Authenticate(Store& store, const std::string& header, int64_t nowMs) {
  const std::optional<std::string> token = BearerToken(header);
  if (!token) return std::nullopt;
  // Sessions are filed under the token's SHA-256, not the token itself. This must stay the same
  // hash that SignIn passes to AddSession, or no session would be found.
  return store.SessionPlayer(Crypto::Sha256Hex(*token), nowMs);
}

// The JSON text of "GetLeaderboardData"'s result as the game reads it.
std::string BoardResult(const BoardView& view) {
  // Values the store does not have are left out rather than sent as null or zero: a player without
  // a name gets no "displayName", and one without a weekly score gets no weekly row.
  json result = json::object();
  if (view.displayName) result["displayName"] = *view.displayName;
  json leaderboard = json::array();
  for (const BoardEntry& entry : view.entries) {
    json row = json::object();
    if (entry.displayName) row["DisplayName"] = *entry.displayName;
    row["StatValue"] = entry.value;
    leaderboard.push_back(std::move(row));
  }
  json score = json::array();
  if (view.daily) score.push_back({{"StatisticName", kDailyScore}, {"Value", *view.daily}});
  if (view.weekly) score.push_back({{"StatisticName", kWeeklyScore}, {"Value", *view.weekly}});
  result["score"] = std::move(score);
  if (!view.entriesJson) {
    result["leaderboard"] = std::move(leaderboard);
    return Dump(result);
  }
  // The store's ready-made array goes in as it is: "leaderboard" joins the object as text.
  std::string text = Dump(result);
  // Drops the closing "}" so that another member can follow. "score" is set in every case, so the
  // object is not empty and the comma fits: {"score":[]} becomes {"score":[],"leaderboard":[...]}.
  text.pop_back();
  return text + ",\"leaderboard\":" + *view.entriesJson + "}";
}

// The period is part of the board's name, so a new day or week starts an empty board without any
// clearing. Time 0 gives "daily:1970-01-01" and "weekly:1970-W01".
std::string DayBoard(int64_t nowMs) { return std::string("daily:") + Periods::DayKey(nowMs / 1000); }
std::string WeekBoard(int64_t nowMs) { return std::string("weekly:") + Periods::WeekKey(nowMs / 1000); }

// Rounds up, so that a client that waits as told is not early: 7500 ms gives 8. The floor of 1
// matters because 0 in a Response means that no Retry-After is sent.
int64_t RetrySeconds(int64_t ms) { return std::max<int64_t>(1, (ms + 999) / 1000); }

}  // namespace

// The store is held by reference and must outlive this object.
Api::Api(Store& store, std::string secret, int signinLimit, std::function<int64_t()> nowMs)
    : store_(store), secret_(std::move(secret)), signinLimiter_(signinLimit), nowMs_(std::move(nowMs)) {}

// Builds {"error":{"code":...,"message":...}}. It is static so that HttpServer can use the same
// shape for answers that never reach a route. The wait is 0 here; the 429 answers fill it in
// afterwards.
Api::Response Api::Error(int status, const std::string& code, const std::string& message) {
  return {status, Dump(json{{"error", {{"code", code}, {"message", message}}}}), 0};
}

// Handlers are tried in order, so a store fault is picked out for its 503 before the general
// handler answers 500. The exception's text goes to the log, while the client gets a fixed
// message.
Api::Response Api::Handle(const Request& request) {
  try {
    return Route(request);
  } catch (const StoreError& error) {
    engine::Log::Error(std::string("[Server] store: ") + error.what());
    return Error(503, "store_unavailable", "the store does not answer; try again later");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("[Server] ") + request.method + " " + request.path + ": " + error.what());
    return Error(500, "internal", "the server failed to answer");
  }
}

Api::Response Api::Route(const Request& request) {
  const std::string& path = request.path;
  // Checks the method once the path is known: a wrong method on a known path is a 405, and an
  // unknown path is a 404 whatever the method.
  auto only = [&](const char* method, auto&& handler) -> Response {
    if (request.method != method) return Error(405, "method_not_allowed", path + " takes " + method);
    return handler();
  };
  if (path == "/v1/health") return only("GET", [&] { return Health(); });
  if (path == "/v1/sessions") return only("POST", [&] { return SignIn(request); });
  if (path == "/v1/players/me/display-name") return only("PUT", [&] { return Rename(request); });
  // The size must exceed the prefix, so "/v1/scripts/" without a name falls through to the 404.
  // Whether the named script exists is left to RunScript, which asks for the token first.
  if (path.size() > kScriptsPrefix.size() && path.compare(0, kScriptsPrefix.size(), kScriptsPrefix) == 0)
    return only("POST", [&] { return RunScript(request, path.substr(kScriptsPrefix.size())); });
  return Error(404, "not_found", "no such resource");
}

Api::Response Api::Health() {
  // A store that does not answer throws StoreError, which Handle turns into a 503, so "ok" is not
  // reached.
  store_.Ping();
  return Ok({{"status", "ok"}, {"store", store_.Kind()}});
}

Api::Response Api::SignIn(const Request& request) {
  // One reading of the clock serves the limiter, the account and the session's expiry.
  const int64_t now = nowMs_();
  // Every attempt counts, so the limit is checked before anything else about the request.
  if (const int64_t wait = signinLimiter_.Attempt(request.remoteAddress, now); wait > 0) {
    Response refused = Error(429, "too_many_requests", "too many sign-ins from this address");
    refused.retryAfterSeconds = RetrySeconds(wait);
    return refused;
  }
  const Body body = ParseBody(request.body);
  if (!body.isJson) return Error(415, "unsupported_media_type", "the body is not JSON");
  if (body.badText) return Error(400, "bad_request", "the body is not valid UTF-8");
  const json& args = body.value;
  if (!args.is_object()) return Error(400, "bad_request", "the body must be an object");
  const auto customId = args.find("custom_id");
  const auto titleId = args.find("title_id");
  const auto create = args.find("create");
  // The order of the tests matters: get_ref throws when the value is not a string, which would
  // turn a bad argument into a 500. Sizes count bytes, not characters.
  if (customId == args.end() || !customId->is_string() || customId->get_ref<const std::string&>().empty() ||
      customId->get_ref<const std::string&>().size() > kMaxIdBytes)
    return Error(400, "bad_request", "custom_id must be a string of 1 to 256 bytes");
  if (titleId == args.end() || !titleId->is_string() || titleId->get_ref<const std::string&>().empty() ||
      titleId->get_ref<const std::string&>().size() > kMaxIdBytes)
    return Error(400, "bad_request", "title_id must be a string of 1 to 256 bytes");
  if (create != args.end() && !create->is_boolean()) return Error(400, "bad_request", "create must be true or false");
  // A missing "create" means false, so an unknown custom_id is then a 404 rather than a new
  // account.
  const bool mayCreate = create != args.end() && create->get<bool>();

  // For example, title "ab" with id "c" hashes "2:abc", while "a" with "bc" hashes "1:abc";
  // without the length both would be "abc".
  const std::string& title = titleId->get_ref<const std::string&>();
  // The title's length first, so that no two (title, id) pairs hash the same text.
  const std::string hash =
      Crypto::HmacSha256Hex(secret_, std::to_string(title.size()) + ":" + title + customId->get<std::string>());
  // The random id (16 bytes, 32 hex digits) is a candidate, drawn before it is known whether the
  // account exists. An existing account keeps its own id, so use account.playerId from here on.
  const SignInResult account = store_.SignIn(hash, mayCreate, Crypto::Hex(Crypto::RandomBytes(16)), now);
  if (!account.found) return Error(404, "not_found", "no account has this custom_id");

  const std::string token = Crypto::Base64Url(Crypto::RandomBytes(32));
  // The session is stored before the token is sent, so a store fault gives a 503 instead of a
  // token that does not work. The plain token appears only in the answer.
  store_.AddSession(Crypto::Sha256Hex(token), account.playerId, now, kSessionLifetimeMs);
  return Ok({{"token", token}, {"player_id", account.playerId}, {"created", account.created}});
}

// A well-formed board read takes the short path with one store call. Everything else takes the
// long path, which checks step by step so that the first failing check decides the status.
Api::Response Api::RunScript(const Request& request, const std::string& name) {
  // Both board names, the session check and the score interval use this one instant, so a call at
  // midnight cannot mix two days.
  const int64_t now = nowMs_();
  const Body body = ParseBody(request.body);
  if (!body.isJson) return Error(415, "unsupported_media_type", "the body is not JSON");
  const bool reads = name == "GetLeaderboardData";
  // Stays the end iterator when the body is not an object, which includes the null value of a
  // badText body. Both paths below use it.
  const auto value = body.value.is_object() ? body.value.find("value") : body.value.end();
  // True only when no refusal but the token's remains, which is why the short path can answer 401
  // and nothing else. A wrong "value" goes the long way and is a 400 only after the token has
  // passed.
  const bool boardAsked = reads && !body.badText && body.value.is_object() && value != body.value.end() &&
                          value->is_string() && (*value == kDailyScore || *value == kWeeklyScore);
  // A board read needs both names, whichever board is asked for, because the answer also carries
  // the player's own daily and weekly scores.
  const std::string dayBoard = DayBoard(now), weekBoard = WeekBoard(now);
  // The board read, the commonest call, checks its session in the same trip to the store.
  if (boardAsked) {
    const std::optional<std::string> token = BearerToken(request.authorization);
    auto read =
        token ? store_.ReadBoardForSession(Crypto::Sha256Hex(*token), now, *value == kDailyScore ? dayBoard : weekBoard,
                                           dayBoard, weekBoard, kBoardSize)
              : std::nullopt;
    // Covers a malformed token, for which the store was not asked, and one without a live session.
    if (!read) return Error(401, "unauthorized", "a valid token is needed");
    if (request.streamEvent) store_.AddStreamEvent(read->first, name, Dump(body.value), now);
    return {200, BoardResult(read->second), 0};
  }
  const std::optional<std::string> player = Authenticate(store_, request.authorization, now);
  if (!player) return Error(401, "unauthorized", "a valid token is needed");
  // Comes after the token, so a caller without one gets 401 for existing and unknown scripts
  // alike.
  if (!reads && name != "UpdatePlayerScore") return Error(404, "not_found", "no such script");
  if (body.badText) return Error(400, "bad_request", "the body is not valid UTF-8");
  const json& args = body.value;
  if (!args.is_object()) return Error(400, "bad_request", "the argument must be an object");

  // A read with a valid "value" has already returned above, so one that gets here has a bad or
  // missing argument.
  if (reads) return Error(400, "bad_request", "value must be \"DailyScore\" or \"WeeklyScore\"");
  // is_number_integer refuses 5.0 and "5". A number from 2^63 up to 2^64 - 1 is parsed as unsigned
  // and turns negative as int64_t, so the lower bound catches it.
  if (value == args.end() || !value->is_number_integer() || value->get<int64_t>() < 0 ||
      value->get<int64_t>() > kMaxScore)
    return Error(400, "bad_request", "value must be an integer from 0 to 10000");
  // The range check above makes the narrowing to int lossless. The store applies the interval
  // itself, so two simultaneous calls cannot both pass a check made here.
  const ScoreResult result = store_.SubmitScore(*player, value->get<int>(), dayBoard, weekBoard, now, kScoreIntervalMs);
  if (!result.accepted) {
    Response refused = Error(429, "too_many_requests", "one score per 10 seconds");
    refused.retryAfterSeconds = RetrySeconds(result.retryAfterMs);
    return refused;
  }
  // Reached only for an accepted score; one refused for coming too soon leaves no event.
  if (request.streamEvent) store_.AddStreamEvent(*player, name, Dump(args), now);
  return Ok(json::object());
}

Api::Response Api::Rename(const Request& request) {
  const int64_t now = nowMs_();
  const Body body = ParseBody(request.body);
  if (!body.isJson) return Error(415, "unsupported_media_type", "the body is not JSON");
  const std::optional<std::string> player = Authenticate(store_, request.authorization, now);
  if (!player) return Error(401, "unauthorized", "a valid token is needed");
  if (body.badText) return Error(400, "bad_request", "display_name is not valid UTF-8");
  const json& args = body.value;
  // The end iterator stands in when the body is not an object, and the next test refuses that case
  // before name is read.
  const auto name = args.is_object() ? args.find("display_name") : args.end();
  if (!args.is_object() || name == args.end() || !name->is_string())
    return Error(400, "bad_request", "display_name must be a string");
  const DisplayName::Result checked = DisplayName::Normalize(name->get_ref<const std::string&>());
  if (!checked.name) return Error(400, "bad_request", checked.refusal);
  store_.SetDisplayName(*player, *checked.name);
  // Returns the name as stored, which may differ from the one sent: "  Ann " comes back as "Ann".
  return Ok({{"display_name", *checked.name}});
}

}  // namespace lumo::server
