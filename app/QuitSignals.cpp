/*
 * Turns a first quit signal into a flag the program polls once; a second ends it inside the
 * handler.
 */
#include "app/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace bandbrawl {
namespace {
volatile sig_atomic_t gSignals = 0;
volatile sig_atomic_t gTaken = 0;

void OnQuitSignal(int sig) {
  gSignals = gSignals + 1;
  // _exit is async-signal-safe, exit is not; SIGINT (2) gives status 130.
  if (gSignals >= 2) _exit(128 + sig);
}
}  // namespace

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
}

bool TakeQuitSignal() {
  if (gSignals == 0 || gTaken) return false;
  gTaken = 1;
  return true;
}

}  // namespace bandbrawl
