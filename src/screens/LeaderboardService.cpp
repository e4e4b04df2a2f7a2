// The challenge screen's backend calls through the scene's backend client.
#include "screens/LeaderboardService.h"

#include "sdk/BackendClient.h"

namespace {

// The three calls below start here and return at once on null, so without a client onSuccess is
// never run and onError, if set, is told once. That report is made inside the call itself, so the
// caller's onError can run before SignIn and the others have returned.
sdk::BackendClient* Client(const LeaderboardService::OnError& onError) {
  if (sdk::BackendClient::Exists()) return sdk::BackendClient::Instance();
  if (onError) onError("no_backend: the game has no backend client");
  return nullptr;
}

}  // namespace

void BackendLeaderboardService::SignIn(const std::string& customId, std::function<void(bool)> onSuccess,
                                       OnError onError) {
  sdk::BackendClient* client = Client(onError);
  if (!client) return;
  // onError is copied into the lambda because the lambda may run after this function has returned
  // and its parameters are gone. onSuccess is moved, as nothing here uses it again.
  client->LoginWithCustomID(customId, true, std::move(onSuccess), [onError](const sdk::BackendError& e) {
    if (onError) onError(e.GenerateErrorReport());
  });
}

void BackendLeaderboardService::ExecuteScript(const std::string& name, const nlohmann::json& argument,
                                              std::function<void(const engine::Json&)> onSuccess, OnError onError) {
  sdk::BackendClient* client = Client(onError);
  if (!client) return;
  client->ExecuteCloudScript(name, argument, true, std::move(onSuccess), [onError](const sdk::BackendError& e) {
    if (onError) onError(e.GenerateErrorReport());
  });
}

void BackendLeaderboardService::SetDisplayName(const std::string& name, std::function<void()> onSuccess,
                                               OnError onError) {
  sdk::BackendClient* client = Client(onError);
  if (!client) return;
  // The client's success callback carries a string that this interface does not pass on, so a
  // wrapper drops it. The wrapper tests onSuccess because calling an empty std::function throws.
  client->UpdateUserTitleDisplayName(
      name,
      [onSuccess](const std::string&) {
        if (onSuccess) onSuccess();
      },
      [onError](const sdk::BackendError& e) {
        if (onError) onError(e.GenerateErrorReport());
      });
}
