// Option parsing with whole-text number checks, so "--threads 4x" is an error, not 4.
#include "server/ServerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace lumo::server {
namespace {

// Turns decimal text into a number and writes `out` only on success, so a caller's variable keeps
// its value on failure. `min` and `max` are both accepted.
bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  // strtoll reads empty text as 0 with `end` on the terminator, which would pass the checks below
  // as a valid number.
  if (text.empty()) return false;
  // strtoll reports overflow only through errno and never clears it, so a value left by an earlier
  // call would reject good input.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // `end` stops at the first character that is not part of the number: for "4x" it points at 'x',
  // so the text is refused.
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

// The defaults quoted here repeat the member initialisers of ServerOptions and must be changed
// together with them.
const char* ServerOptions::Usage() {
  return "usage: pathgrid-server [--listen HOST:PORT] [--store sqlite:PATH | redis://HOST:PORT]\n"
         "                       [--secret-file FILE] [--threads N] [--clock-offset SECONDS]\n"
         "                       [--signin-limit N] [--help]\n"
         "\n"
         "  --listen HOST:PORT       address to serve on (default 127.0.0.1:8787)\n"
         "  --store sqlite:PATH      SQLite database file (default: leaderboard.db in the data folder)\n"
         "  --store redis://HOST:PORT  a Redis shared by any number of server processes\n"
         "  --secret-file FILE       the key for hashing custom ids; made owner-only when missing\n"
         "                           (default: secret in the data folder)\n"
         "  --threads N              request threads (default 4)\n"
         "  --clock-offset SECONDS   shifts the server's clock (for tests of day and week changes)\n"
         "  --signin-limit N         sign-ins a minute from one address (default 10, 0: no limit)\n"
         "  --help                   this text\n"
         "\n"
         "The data folder is $XDG_DATA_HOME/pathgrid-server, else ~/.local/share/pathgrid-server.\n";
}

// Splits at the last colon, so colons inside the host survive: "[::1]:8787" gives "[::1]",
// brackets kept, and 8787. Text such as "localhost:" fails because its port part is empty. `host`
// and `port` are written only once both parts have passed.
bool ServerOptions::ParseHostPort(const std::string& text, std::string& host, int& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int64_t number = 0;
  if (!ParseInteger(text.substr(colon + 1), 0, 65535, number)) return false;
  host = text.substr(0, colon);
  port = static_cast<int>(number);
  return true;
}

std::optional<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv, std::string& error) {
  ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      // Parsing goes on after the help flag, so a bad option later on the line is still an error.
      options.help = true;
      continue;
    }
    // Names are checked before a value is looked for, so an unknown option in last place is called
    // unknown, not short of a value. The last `else` below relies on this list: a new option needs
    // its name here and a branch of its own.
    if (name != "--listen" && name != "--store" && name != "--secret-file" && name != "--threads" &&
        name != "--clock-offset" && name != "--signin-limit") {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken as the value even if it starts with a dash, which is what lets a
    // negative clock offset through.
    const std::string value = argv[++i];
    int64_t number = 0;
    if (name == "--listen") {
      if (!ParseHostPort(value, options.host, options.port)) {
        error = "--listen wants HOST:PORT, not " + value;
        return std::nullopt;
      }
    } else if (name == "--store") {
      options.store = value;
    } else if (name == "--secret-file") {
      if (value.empty()) {
        error = "--secret-file needs a file name";
        return std::nullopt;
      }
      options.secretFile = value;
    } else if (name == "--threads") {
      if (!ParseInteger(value, 1, 1024, number)) {
        error = "--threads wants a number from 1 to 1024, not " + value;
        return std::nullopt;
      }
      options.threads = static_cast<int>(number);
    } else if (name == "--clock-offset") {
      // A century either way is plenty for tests and keeps every sum far from overflow.
      if (!ParseInteger(value, -3155760000LL, 3155760000LL, number)) {
        error = "--clock-offset wants whole seconds, not " + value;
        return std::nullopt;
      }
      options.clockOffsetSeconds = number;
    } else {
      if (!ParseInteger(value, 0, 1000000, number)) {
        error = "--signin-limit wants a number from 0, not " + value;
        return std::nullopt;
      }
      options.signinLimit = static_cast<int>(number);
    }
  }
  // The address is taken apart after the loop, so when the option is repeated only the last one
  // counts. An empty store matches no branch and leaves `sqlitePath` and `redisHost` empty.
  if (options.store.rfind("sqlite:", 0) == 0) {
    options.sqlitePath = options.store.substr(7);
    if (options.sqlitePath.empty()) {
      error = "--store sqlite: needs a file name";
      return std::nullopt;
    }
  } else if (options.store.rfind("redis://", 0) == 0) {
    std::string address = options.store.substr(8);
    if (!address.empty() && address.back() == '/') address.pop_back();
    // ParseHostPort accepts port 0, which cannot be connected to, so it is ruled out here.
    if (!ParseHostPort(address, options.redisHost, options.redisPort) || options.redisPort == 0) {
      error = "--store redis:// wants redis://HOST:PORT, not " + options.store;
      return std::nullopt;
    }
  } else if (!options.store.empty()) {
    error = "--store wants sqlite:PATH or redis://HOST:PORT, not " + options.store;
    return std::nullopt;
  }
  return options;
}

}  // namespace lumo::server
