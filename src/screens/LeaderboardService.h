// What the challenge screen needs of the game backend: sign in, run a cloud script, rename.
// Answers come later on the main thread. The game's one comes from the backend client; tests
// give the screen their own.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

class LeaderboardService {
 public:
  using OnError = std::function<void(const std::string& errorReport)>;

  virtual ~LeaderboardService() = default;
  virtual void SignIn(const std::string& customId, std::function<void(bool newlyCreated)> onSuccess,
                      OnError onError) = 0;
  virtual void ExecuteScript(const std::string& name, const nlohmann::json& argument,
                             std::function<void(const engine::Json& result)> onSuccess, OnError onError) = 0;
  virtual void SetDisplayName(const std::string& name, std::function<void()> onSuccess, OnError onError) = 0;
};

// The game's service: the backend client of the scene (each call asks for a stream event).
class BackendLeaderboardService : public LeaderboardService {
 public:
  void SignIn(const std::string& customId, std::function<void(bool)> onSuccess, OnError onError) override;
  void ExecuteScript(const std::string& name, const nlohmann::json& argument,
                     std::function<void(const engine::Json&)> onSuccess, OnError onError) override;
  void SetDisplayName(const std::string& name, std::function<void()> onSuccess, OnError onError) override;
};
