// A failed backend call as the game sees it: a short code, the server's or the client's
// message, and the HTTP status when the server answered at all.
#pragma once

#include <string>

namespace sdk {

struct BackendError {
  // "no_internet", "timeout", "no_connection", "not_signed_in", "bad_reply", "bad_settings",
  // or the server's own code ("unauthorized", "too_many_requests", ...).
  std::string code;
  std::string message;
  int httpStatus = 0;  // 0: no answer from the server

  // One line for the log: "code (HTTP 429): message".
  std::string GenerateErrorReport() const {
    return code + (httpStatus ? " (HTTP " + std::to_string(httpStatus) + ")" : "") + ": " + message;
  }
};

}  // namespace sdk
