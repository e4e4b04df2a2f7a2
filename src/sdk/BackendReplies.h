// What the game may rely on in the backend's replies: the layout of a sign-in, a rename and
// the known cloud scripts' results, checked before any of it reaches the game.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "sdk/BackendError.h"
#include "sdk/BackendTransport.h"

namespace sdk {

class BackendReplies {
 public:
  // More entries than any board shows is a broken or hostile reply.
  static constexpr size_t kMaxEntries = 1000;

  // Each returns "" when the reply has the expected layout, else what is wrong with it.
  static std::string CheckSignIn(const nlohmann::json& reply);
  static std::string CheckDisplayName(const nlohmann::json& reply);
  // "GetLeaderboardData": an object with an optional string "displayName", a "leaderboard"
  // array of objects with an optional string "DisplayName" and an integer "StatValue", and a
  // "score" array of objects with a string "StatisticName" and an integer "Value"; an array
  // may also come as a string holding its JSON text, and so may each of its objects.
  // "UpdatePlayerScore": an object or nothing. Other scripts: any JSON.
  static std::string CheckScriptResult(const std::string& name, const nlohmann::json& result);

  enum class Call { SignIn, Script, Rename };
  // What an answer from the transport means for the game: an error, or the values it gives.
  struct Reading {
    std::optional<BackendError> error;
    bool sessionEnded = false;  // a 401: the next call needs a new sign-in
    // A sign-in's session.
    std::string token;
    std::string playerId;
    bool created = false;
    std::string displayName;  // a rename's stored name
    engine::Json result;      // a script's checked result
  };
  // Turns one answer to a call (`scriptName` for a script) into its reading; never throws.
  static Reading Read(Call call, const std::string& scriptName, const BackendTransport::Answer& answer);
};

}  // namespace sdk
