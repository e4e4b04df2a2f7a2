// Stop signals: a flag set by an async-signal-safe handler, read by the main loop.
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t raised = 0;

void OnStopSignal(int) { raised = 1; }

}  // namespace

void StopSignals::Install(std::initializer_list<int> signals) {
  for (int signal : signals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a write of the save that the signal interrupts goes on.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

bool StopSignals::Raised() { return raised != 0; }

void StopSignals::ResetForTests() { raised = 0; }

}  // namespace engine
