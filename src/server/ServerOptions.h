// The leaderboard server's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumo::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;
  // "sqlite:PATH" or "redis://HOST:PORT"; empty: SQLite in the data folder.
  std::string store;
  std::string secretFile;  // empty: "secret" in the data folder
  int threads = 4;
  int64_t clockOffsetSeconds = 0;
  int signinLimit = 10;
  bool help = false;

  // The parsed store address.
  std::string sqlitePath;
  std::string redisHost;
  int redisPort = 0;

  static const char* Usage();
  // Parses argv; on a fault, `error` tells which option is wrong and nothing is returned.
  static std::optional<ServerOptions> Parse(int argc, const char* const* argv, std::string& error);
  // "HOST:PORT" into its parts; false unless the port is 0 to 65535 and the host not empty.
  static bool ParseHostPort(const std::string& text, std::string& host, int& port);
};

}  // namespace lumo::server
