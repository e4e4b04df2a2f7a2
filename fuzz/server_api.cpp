// The leaderboard service's request handling with no socket: arbitrary bytes as a few HTTP
// requests in a row against a fresh SQLite store. Every answer is one the service means to
// give (no 500, no 503), is JSON of the service's shape, and a success is one the game's
// backend client accepts; a board comes best first.
//
// The input: requests separated by NUL bytes, each
//   [+SECONDS LF] METHOD SP TARGET LF (NAME: VALUE LF)* LF BODY
// where "+SECONDS" moves the server's clock on first and a "$" in a header value stands for
// the token of the latest sign-in of this input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "sdk/BackendReplies.h"
#include "server/Api.h"
#include "server/HttpServer.h"
#include "server/SqliteStore.h"

using lumo::server::Api;
using lumo::server::HttpServer;
using nlohmann::json;

namespace {

constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr int64_t kMaxStepSeconds = 40LL * 24 * 3600;
constexpr size_t kMaxRequests = 16;

const std::string& TheFolder() {
  engine::Log::SetMuted(true);
  return lumo::fuzz::FuzzFolder("server_api");
}

struct Parsed {
  int64_t stepSeconds = 0;
  httplib::Request request;
};

Parsed ParseRequest(std::string_view text, const std::string& token, size_t index) {
  Parsed parsed;
  auto line = [&text]() {
    const size_t end = text.find('\n');
    std::string_view taken = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return taken;
  };
  std::string_view first = line();
  if (!first.empty() && first[0] == '+') {
    parsed.stepSeconds = std::strtoll(std::string(first.substr(1)).c_str(), nullptr, 10);
    if (parsed.stepSeconds < 0 || parsed.stepSeconds > kMaxStepSeconds) parsed.stepSeconds = 0;
    first = line();
  }
  httplib::Request& request = parsed.request;
  const size_t space = first.find(' ');
  request.method = std::string(first.substr(0, space));
  const std::string target = space == std::string_view::npos ? "" : std::string(first.substr(space + 1));
  const size_t query = target.find('?');
  request.path = target.substr(0, query);
  if (query != std::string::npos) httplib::detail::parse_query_text(target.substr(query + 1), request.params);
  for (std::string_view header = line(); !header.empty(); header = line()) {
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos) continue;
    std::string value(header.substr(colon + 1));
    value.erase(0, value.find_first_not_of(' '));
    for (size_t at = value.find('$'); at != std::string::npos; at = value.find('$', at + token.size()))
      value.replace(at, 1, token);
    request.headers.emplace(std::string(header.substr(0, colon)), value);
  }
  request.body = std::string(text);
  // A few addresses, so that the sign-in limit per address is met now and then.
  request.remote_addr = "10.0.0." + std::to_string(index % 3);
  return parsed;
}

// The answer is one of the service's, of its shape; a success is what the game reads.
void Check(const httplib::Request& request, const httplib::Response& response, std::string& token) {
  static const int kStatuses[] = {200, 400, 401, 404, 405, 413, 415, 429};
  bool known = false;
  for (int status : kStatuses) known |= response.status == status;
  if (!known) std::abort();
  if (response.get_header_value("Content-Type") != "application/json") std::abort();
  const json body = json::parse(response.body, nullptr, false);
  if (body.is_discarded()) std::abort();
  if (response.status != 200) {
    const auto error = body.find("error");
    if (error == body.end() || !error->is_object() || !(*error)["code"].is_string() || !(*error)["message"].is_string())
      std::abort();
    if (response.status == 429 && std::atoll(response.get_header_value("Retry-After").c_str()) <= 0) std::abort();
    return;
  }
  const std::string& path = request.path;
  if (path == "/v1/sessions") {
    if (!sdk::BackendReplies::CheckSignIn(body).empty()) std::abort();
    token = body["token"];
  } else if (path == "/v1/players/me/display-name") {
    if (!sdk::BackendReplies::CheckDisplayName(body).empty()) std::abort();
  } else if (path.rfind("/v1/scripts/", 0) == 0) {
    const std::string name = path.substr(12);
    if (!sdk::BackendReplies::CheckScriptResult(name, body).empty()) std::abort();
    if (name == "GetLeaderboardData") {
      const json& board = body["leaderboard"];
      const json rows = board.is_string() ? json::parse(board.get<std::string>()) : board;
      int64_t previous = INT64_MAX;
      for (const json& raw : rows) {
        const json row = raw.is_string() ? json::parse(raw.get<std::string>()) : raw;
        const int64_t value = row["StatValue"];
        if (value > previous) std::abort();
        previous = value;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static int run = 0;
  const std::string path = TheFolder() + "/store-" + std::to_string(run++) + ".db";
  {
    lumo::server::SqliteStore store(path, 2);
    int64_t nowMs = kStartMs;
    Api api(store, "fuzz-secret", 10, [&nowMs] { return nowMs; });
    std::string token;
    size_t start = 0;
    for (size_t index = 0; index < kMaxRequests && start <= bytes.size(); ++index) {
      size_t end = bytes.find('\0', start);
      if (end == std::string_view::npos) end = bytes.size();
      Parsed parsed = ParseRequest(bytes.substr(start, end - start), token, index);
      nowMs += parsed.stepSeconds * 1000;
      httplib::Response response;
      HttpServer::Serve(api, parsed.request, response);
      Check(parsed.request, response, token);
      start = end + 1;
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
  return 0;
}
