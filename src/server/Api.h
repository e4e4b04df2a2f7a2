// The leaderboard service's requests and answers, apart from HTTP transport: sign-in, the two
// cloud scripts, renaming and the health check, with every refusal and its status code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/SigninLimiter.h"
#include "server/Store.h"

namespace lumo::server {

class Api {
 public:
  static constexpr int64_t kSessionLifetimeMs = 30LL * 24 * 3600 * 1000;
  static constexpr int64_t kScoreIntervalMs = 10000;
  static constexpr int kBoardSize = 100;
  static constexpr int kMaxScore = 10000;

  struct Request {
    std::string method;  // "GET", "POST", "PUT", ...
    std::string path;
    std::string body;
    std::string authorization;  // the Authorization header, "" when absent
    std::string remoteAddress;
    bool streamEvent = false;  // ?stream_event=1
  };
  struct Response {
    int status = 200;
    std::string body;               // JSON text
    int64_t retryAfterSeconds = 0;  // > 0: send Retry-After
  };

  // `secret` keys the custom-id hash; `nowMs` is the server's clock (offset included).
  Api(Store& store, std::string secret, int signinLimit, std::function<int64_t()> nowMs);

  // Never throws: a store fault is a 503, anything unforeseen a 500, both logged.
  Response Handle(const Request& request);

  static Response Error(int status, const std::string& code, const std::string& message);

 private:
  Response Route(const Request& request);
  Response SignIn(const Request& request);
  Response RunScript(const Request& request, const std::string& name);
  Response Rename(const Request& request);
  Response Health();

  Store& store_;
  std::string secret_;
  SigninLimiter signinLimiter_;
  std::function<int64_t()> nowMs_;
};

}  // namespace lumo::server
