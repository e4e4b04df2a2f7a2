// What the game may rely on in the backend's replies: the layout of a sign-in, a rename and
// the known cloud scripts' results, checked before any of it reaches the game.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
};

}  // namespace sdk
