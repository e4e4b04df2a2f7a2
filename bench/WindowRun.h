// The game program in a real window: a private Xvfb display (a free number the server picks
// itself) and the program started on it as a child whose CPU time and memory are read from
// /proc while it runs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"

namespace lumo::bench {

// An X server of its own, so that runs on a shared machine never meet another's display.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x2000x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buffer[32] = {};
    const ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : -1;  // the number, once ready
    close(fds[0]);
    if (n > 0) name_ = ":" + std::to_string(std::atoi(buffer));
  }
  ~PrivateDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", or empty when Xvfb could not be started.
  const std::string& name() const { return name_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// CPU seconds (user + system) that process `pid` (or its thread `pid/task/tid`) has used.
inline double CpuSecondsOf(const std::string& procPath) {
  std::ifstream in(procPath + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
  double utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/PID/status in its own unit (kB for memory), or -1.
inline long StatusField(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// The game program started on `display` with `args` (the program first), its output thrown
// away, the tests' answers to consent and the advert fill in its environment.
class WindowRun {
 public:
  WindowRun(const std::string& display, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
    pid_ = fork();
    if (pid_ != 0) return;
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    ExecProgram(args);
  }
  ~WindowRun() { Stop(); }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  pid_t pid() const { return pid_; }
  std::string procPath() const { return "/proc/" + std::to_string(pid_); }
  bool alive() const {
    siginfo_t info{};
    return pid_ > 0 && !exited_ && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;  // still running: not reaped, so Wait still finds it
  }

  // Closes the window as its close button does (SIGTERM) and waits for the exit; true when
  // the program ended with status 0. Its peak resident memory goes to `maxRssKiB`.
  bool Stop(long* maxRssKiB = nullptr) {
    if (pid_ <= 0 || exited_) return status_ == 0;
    kill(pid_, SIGTERM);
    return Wait(maxRssKiB);
  }
  // Waits for the program to end by itself.
  bool Wait(long* maxRssKiB = nullptr) {
    if (pid_ <= 0 || exited_) return status_ == 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) != pid_) return false;
    exited_ = true;
    if (maxRssKiB) *maxRssKiB = usage.ru_maxrss;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_ == 0;
  }
  int exitStatus() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

}  // namespace lumo::bench
