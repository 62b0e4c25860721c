// SIGINT, SIGTERM and SIGHUP during a run: the player stops at the end of the frame it is in,
// still writes everything it was asked for (trace, scene dump, screenshot), and exits with
// 128 + the signal, as a process ended by it would report. SIGPIPE is ignored: an output whose
// reader has gone fails its write, which the player reports, and the other outputs are written.
#pragma once

namespace player {

// From now on the three signals ask the player to stop; a second one ends the process at once.
void catchStopSignals();
// The signal that asked the player to stop, or 0.
int stopSignal();
// Exit status of a run the signal stopped.
inline int exitStatusFor(int signal) {
    return 128 + signal;
}

}  // namespace player
