// The game-backend client: sign in with a custom id, run a named cloud script with a JSON
// argument, and set the player's display name, against our leaderboard service over HTTP.
// Calls go out on worker threads; every result and every error comes back later on the main
// thread, from this component's Update. Without a network (or with --offline) a call fails at
// once, on the next frame, with "no_internet".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/SingletonComponent.h"
#include "sdk/BackendError.h"
#include "sdk/BackendReplies.h"
#include "sdk/BackendTransport.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

class BackendClient : public engine::SingletonComponent<BackendClient> {
 public:
  struct Settings {
    std::string url;  // "http://host:port"
    std::string titleId;
    double timeoutSeconds = 5.0;
  };
  using ErrorCallback = std::function<void(const BackendError& error)>;

  // The "backend" section: "url", "titleId", "timeoutSeconds".
  void Configure(const ServiceSettings& settings);
  void Configure(Settings settings);
  const Settings& settings() const { return settings_; }

  // Signs in (making the account when `createAccount` and it is missing); the success
  // callback tells whether the account was made by this call. Later calls use the session.
  void LoginWithCustomID(const std::string& customId, bool createAccount,
                         std::function<void(bool newlyCreated)> onSuccess, ErrorCallback onError);
  // Runs the script and hands its result on; a result that is not what the game reads for
  // that script is an error ("bad_reply").
  void ExecuteCloudScript(const std::string& functionName, const nlohmann::json& functionParameter,
                          bool generatePlayStreamEvent,
                          std::function<void(const engine::Json& functionResult)> onSuccess, ErrorCallback onError);
  // The success callback gets the name as the server stored it. Names go out one at a time,
  // in the order given: two in flight could reach the server in either order and leave it
  // with an older name than the last one the game showed.
  void UpdateUserTitleDisplayName(const std::string& displayName,
                                  std::function<void(const std::string& displayName)> onSuccess, ErrorCallback onError);

  // The device's id as this client reports it (the game signs in with it and a suffix).
  static std::string DeviceUniqueIdentifier();

  bool IsClientLoggedIn() const { return !token_.empty(); }
  const std::string& playerId() const { return playerId_; }
  // Calls whose callbacks have not run yet.
  int pendingCount() const { return static_cast<int>(pending_.size() + failures_.size() + heldRenames_.size()); }

  void Update() override;
  void OnDestroy() override;

 private:
  using Kind = BackendReplies::Call;
  struct Pending {
    Kind kind;
    std::string scriptName;
    std::function<void(bool)> onSignedIn;
    std::function<void(const engine::Json&)> onResult;
    std::function<void(const std::string&)> onRenamed;
    ErrorCallback onError;
  };

  // Sends the call, or queues its failure for the next frame when it cannot go out.
  void Send(Pending pending, const std::string& method, const std::string& path, const nlohmann::json& body);
  void Deliver(Pending& pending, const BackendTransport::Answer& answer);
  void SendRename(Pending pending, const nlohmann::json& body);
  static void Fail(Pending& pending, BackendError error);
  bool ServerIsLocal() const;

  Settings settings_;
  std::unique_ptr<BackendTransport> transport_;
  std::map<uint64_t, Pending> pending_;
  std::vector<std::pair<Pending, BackendError>> failures_;      // reported on the next Update
  std::deque<std::pair<Pending, nlohmann::json>> heldRenames_;  // behind the one in flight
  uint64_t renameInFlight_ = 0;                                 // its call's id; 0 for none
  uint64_t nextId_ = 1;
  std::string token_;
  std::string playerId_;
};

}  // namespace sdk
