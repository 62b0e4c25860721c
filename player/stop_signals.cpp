#include "player/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace player {
namespace {

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) {
    caught = signal;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // The handler is taken away once it has run: a second signal is not asked, it ends.
    action.sa_flags = SA_RESETHAND;
    // A closed terminal (SIGHUP) is asked to stop as politely as Ctrl-C or kill.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int stopSignal() {
    return caught;
}

}  // namespace player
