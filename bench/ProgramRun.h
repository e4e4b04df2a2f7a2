// Runs the game program to its end as a benchmark step: headless drivers, the tests'
// answers to the consent notice and the advert fill, output thrown away.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lumo::bench {

// In a forked child: the tests' answers to the consent notice and the advert fill (unless the
// caller set its own), output thrown away, then the program; never returns.
[[noreturn]] inline void ExecProgram(const std::vector<std::string>& args) {
  setenv("PATHGRID_CONSENT", "accept", 0);
  setenv("PATHGRID_ADS_FILL", "0", 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::freopen("/dev/null", "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  execv(argv[0], argv.data());
  _exit(127);
}

// False when the program could not be started or failed; its peak memory in `maxRssKiB`.
inline bool RunOnce(const std::vector<std::string>& args, long& maxRssKiB) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ExecProgram(args);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  maxRssKiB = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lumo::bench
