// Real processes for the service's tests: a private redis-server on a free port and
// pathgrid-server instances on free ports, each logging to a file in the test's folder.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace lumo::test {

// A child process started from an argument list (no shell), its output sent to `logFile`.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(SIGKILL); }

  bool Start(const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return true;
  }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return false;
    }
    return true;
  }
  // Sends `signal` and waits for the end; the exit status, or -1 when killed by a signal.
  int Stop(int signal = SIGTERM) {
    if (pid_ > 0) {
      kill(pid_, signal);
      int status = 0;
      waitpid(pid_, &status, 0);
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return exitStatus_;
  }
  int WaitForExit() {
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return exitStatus_;
  }

 private:
  pid_t pid_ = -1;
  int exitStatus_ = -1;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

inline bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A redis-server of the test's own, without persistence, on a free loopback port.
class RedisProcess {
 public:
  // Empty when it runs, else why not (the caller fails the test with it). `port` 0: a free one.
  std::string Start(const std::string& folder, int port = 0) {
    if (!OnPath("redis-server")) return "redis-server is missing (scripts/deps.sh installs the redis-server package)";
    for (int attempt = 0; attempt < 5; ++attempt) {
      port_ = port ? port : FreePort();
      static int starts = 0;  // a log of its own per start: an old "Ready" line must not count
      const std::string log = folder + "/redis-" + std::to_string(++starts) + ".log";
      process_.Start({"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                      "--appendonly", "no", "--dir", folder},
                     log);
      for (int i = 0; i < 100 && process_.Running(); ++i) {
        if (ReadFile(log).find("Ready to accept connections") != std::string::npos) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      process_.Stop(SIGKILL);
    }
    return "redis-server did not start";
  }
  void Stop() { process_.Stop(SIGKILL); }
  int port() const { return port_; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

 private:
  ChildProcess process_;
  int port_ = 0;
};

struct HttpResult {
  int status = 0;  // 0: no answer
  nlohmann::json body;
  std::string text;
  std::string retryAfter;
};

// One pathgrid-server on a free port of its own choosing (it logs the port it took).
class ServerProcess {
 public:
  static std::string Program() { return std::string(PATHGRID_BINARY_DIR) + "/pathgrid-server"; }

  // Empty when it serves, else its log.
  std::string Start(const std::string& folder, std::vector<std::string> options) {
    static int starts = 0;  // one log per start, across all servers of a test
    log_ = folder + "/server-" + std::to_string(++starts) + ".log";
    std::vector<std::string> args{Program(), "--listen", "127.0.0.1:0"};
    args.insert(args.end(), options.begin(), options.end());
    process_.Start(args, log_);
    for (int i = 0; i < 250 && process_.Running(); ++i) {
      const std::string text = ReadFile(log_);
      const size_t at = text.find("listening on 127.0.0.1:");
      if (at != std::string::npos) {
        port_ = std::atoi(text.c_str() + at + 23);
        return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "pathgrid-server did not start: " + ReadFile(log_);
  }
  int Stop(int signal = SIGTERM) { return process_.Stop(signal); }
  int port() const { return port_; }
  std::string log() const { return ReadFile(log_); }

  HttpResult Call(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& token = "") const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"   ? client.Get(path, headers)
                             : method == "PUT" ? client.Put(path, headers, body, "application/json")
                                               : client.Post(path, headers, body, "application/json");
    HttpResult out;
    if (!result) return out;
    out.status = result->status;
    out.text = result->body;
    out.retryAfter = result->get_header_value("Retry-After");
    out.body = nlohmann::json::parse(result->body, nullptr, false);
    return out;
  }

 private:
  ChildProcess process_;
  std::string log_;
  int port_ = 0;
};

}  // namespace lumo::test
