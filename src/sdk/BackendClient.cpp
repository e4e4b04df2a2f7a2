// Callbacks live here, on the main thread; the transport's workers see only copies of the
// request data, so a callback never runs, or is destroyed, on another thread.
#include "sdk/BackendClient.h"

#include <utility>

#include "engine/platform/Device.h"
#include "engine/platform/Network.h"

namespace sdk {
namespace {

using nlohmann::json;

// Turns each backend call into a Pending that keeps its callbacks, while the transport gets an id
// and plain text. Update runs the callbacks: first for failures found before sending, then for
// answers matched to pending_ by id. A sign-in has to succeed first, because its token_ goes with
// every script and rename call. Renames pass through renameInFlight_ and heldRenames_, so the next
// one leaves only after the last was answered.
constexpr const char* kNoInternet = "no_internet";

bool ValidScriptName(const std::string& name) {
  // The name becomes part of the request path, so a slash or question mark in it would change the
  // route or the query. 64 characters pass, 65 do not.
  if (name.empty() || name.size() > 64) return false;
  // The cast below is needed because isalnum has undefined behaviour for negative char values,
  // which non-ASCII bytes can be.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

void BackendClient::Configure(const ServiceSettings& settings) {
  const engine::Json section = settings.Section("backend");
  Settings read;
  read.url = section["url"].AsString();
  read.titleId = section["titleId"].AsString();
  if (section["timeoutSeconds"].IsNumber()) read.timeoutSeconds = section["timeoutSeconds"].AsDouble();
  Configure(std::move(read));
}

void BackendClient::Configure(Settings settings) {
  // Written as a negated comparison so that NaN is caught too: 0, -1, NaN and 75 all become 5,
  // while 60 stays.
  if (!(settings.timeoutSeconds > 0.0) || settings.timeoutSeconds > 60.0) settings.timeoutSeconds = 5.0;
  // A new title id alone keeps the transport, the session and the calls in flight; it is used by
  // the next sign-in.
  if (settings.url != settings_.url || settings.timeoutSeconds != settings_.timeoutSeconds) {
    // Calls in flight to the old server end now; their callers hear nothing more of them.
    transport_.reset();
    pending_.clear();
    token_.clear();
    playerId_.clear();
  }
  settings_ = std::move(settings);
}

void BackendClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      std::function<void(bool)> onSuccess, ErrorCallback onError) {
  Pending pending{Kind::SignIn, "", std::move(onSuccess), nullptr, nullptr, std::move(onError)};
  Send(std::move(pending), "POST", "/v1/sessions",
       json{{"custom_id", customId}, {"title_id", settings_.titleId}, {"create", createAccount}});
}

void BackendClient::ExecuteCloudScript(const std::string& functionName, const json& functionParameter,
                                       bool generatePlayStreamEvent, std::function<void(const engine::Json&)> onSuccess,
                                       ErrorCallback onError) {
  Pending pending{Kind::Script, functionName, nullptr, std::move(onSuccess), nullptr, std::move(onError)};
  if (!ValidScriptName(functionName)) {
    // Queued rather than reported here, so the caller's error callback runs from Update and not
    // inside its own call.
    failures_.emplace_back(std::move(pending), BackendError{"bad_request", "no script may be named that", 0});
    return;
  }
  Send(std::move(pending), "POST", "/v1/scripts/" + functionName + (generatePlayStreamEvent ? "?stream_event=1" : ""),
       functionParameter);
}

void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName,
                                               std::function<void(const std::string&)> onSuccess,
                                               ErrorCallback onError) {
  Pending pending{Kind::Rename, "", nullptr, nullptr, std::move(onSuccess), std::move(onError)};
  json body{{"display_name", displayName}};
  if (renameInFlight_ != 0)
    heldRenames_.emplace_back(std::move(pending), std::move(body));
  else
    SendRename(std::move(pending), body);
}

void BackendClient::SendRename(Pending pending, const json& body) {
  // Send uses up nextId_ only when the call really goes out. With nextId_ at 7, a sent rename
  // leaves entry 7 in pending_ and renameInFlight_ becomes 7; one refused early leaves no entry,
  // so it becomes 0 and the next name is not held up. Ids start at 1, which keeps 0 free for none.
  const uint64_t id = nextId_;
  Send(std::move(pending), "PUT", "/v1/players/me/display-name", body);
  renameInFlight_ = pending_.count(id) != 0 ? id : 0;  // a call that could not go out fails on its own
}

std::string BackendClient::DeviceUniqueIdentifier() { return engine::Device::UniqueIdentifier(); }

bool BackendClient::ServerIsLocal() const {
  for (const char* local : {"://127.0.0.1", "://localhost", "://[::1]"}) {
    const size_t at = settings_.url.find(local);
    if (at == std::string::npos) continue;
    // The character after the match must end the host: a port, a path or the end of the URL. A
    // longer host name that merely begins with localhost therefore does not count as local.
    const size_t end = at + std::string(local).size();
    if (end == settings_.url.size() || settings_.url[end] == ':' || settings_.url[end] == '/') return true;
  }
  return false;
}

void BackendClient::Send(Pending pending, const std::string& method, const std::string& path, const json& body) {
  // A server on this machine needs no network; --offline still cuts it off.
  const std::optional<bool> forced = engine::Network::forcedReachable();
  // An unset override is not equal to false, so the first test catches only a forced cut-off. A
  // forced true skips the reachability check, and unset asks the network unless the server is
  // local.
  if (forced == false || (!forced && !ServerIsLocal() && !engine::Network::IsReachable())) {
    failures_.emplace_back(std::move(pending), BackendError{kNoInternet, "no network connection", 0});
    return;
  }
  if (settings_.url.empty()) {
    failures_.emplace_back(std::move(pending), BackendError{"bad_settings", "no backend address is configured", 0});
    return;
  }
  // Sign-in is exempt because it is the call that obtains the token.
  if (pending.kind != Kind::SignIn && token_.empty()) {
    failures_.emplace_back(std::move(pending), BackendError{"not_signed_in", "sign in first", 0});
    return;
  }
  // Built on the first call that passes the checks, so after Configure drops the transport the
  // next call starts one with the new address and timeout.
  if (!transport_) transport_ = std::make_unique<BackendTransport>(settings_.url, settings_.timeoutSeconds);
  const uint64_t id = nextId_++;
  // The default error handler throws on invalid UTF-8, such as a name cut in the middle of a
  // character; replace substitutes a marker character instead. A sign-in carries no token, even if
  // an old one is still held.
  transport_->Send({id, method, path, body.dump(-1, ' ', false, json::error_handler_t::replace),
                    pending.kind == Kind::SignIn ? "" : token_});
  pending_.emplace(id, std::move(pending));
}

// The failure list is swapped out before its callbacks run. A callback that makes another failing
// call then adds to the fresh list, reported next frame, instead of changing the list being
// walked.
void BackendClient::Update() {
  // Failures first: they were known before any answer of this frame came.
  for (auto& [pending, error] : std::exchange(failures_, {})) Fail(pending, error);
  if (!transport_) return;
  for (const BackendTransport::Answer& answer : transport_->Poll()) {
    auto found = pending_.find(answer.id);
    // A callback earlier in this loop may have called Configure and emptied pending_; the answers
    // already polled then have no owner and are skipped.
    if (found == pending_.end()) continue;
    // Taken out of the map before delivery, so the callback may start new calls or clear pending_
    // without destroying the entry it is running from.
    Pending pending = std::move(found->second);
    pending_.erase(found);
    Deliver(pending, answer);
    // The next name goes out once the server has answered this one (a callback above may
    // have queued another behind the held ones).
    if (answer.id == renameInFlight_) {
      renameInFlight_ = 0;
      // A loop, because a rename refused before sending leaves renameInFlight_ at 0. If the
      // network is gone with three names held, all three move to failures_ in this pass.
      while (renameInFlight_ == 0 && !heldRenames_.empty()) {
        auto [held, body] = std::move(heldRenames_.front());
        heldRenames_.pop_front();
        SendRename(std::move(held), body);
      }
    }
  }
}

void BackendClient::OnDestroy() {
  // Ends the workers first; the callbacks still waiting are then dropped without being called.
  transport_.reset();
  pending_.clear();
  failures_.clear();
  heldRenames_.clear();
  renameInFlight_ = 0;
}

void BackendClient::Fail(Pending& pending, BackendError error) {
  if (pending.onError) pending.onError(error);
}

void BackendClient::Deliver(Pending& pending, const BackendTransport::Answer& answer) {
  BackendReplies::Reading reading = BackendReplies::Read(pending.kind, pending.scriptName, answer);
  // Cleared before the error callback runs, so that callback already sees the client as signed
  // out. The player id stays.
  if (reading.sessionEnded) token_.clear();
  if (reading.error) {
    // A call that got no answer names the server it went to.
    if (answer.status == 0) reading.error->message += " at " + settings_.url;
    Fail(pending, std::move(*reading.error));
    return;
  }
  switch (pending.kind) {
    case Kind::SignIn:
      // The session is stored before the callback, so onSignedIn can make calls that need it.
      token_ = std::move(reading.token);
      playerId_ = std::move(reading.playerId);
      if (pending.onSignedIn) pending.onSignedIn(reading.created);
      return;
    case Kind::Rename:
      if (pending.onRenamed) pending.onRenamed(reading.displayName);
      return;
    case Kind::Script:
      if (pending.onResult) pending.onResult(reading.result);
      return;
  }
}

}  // namespace sdk
