// Ctrl+C (SIGINT) and SIGTERM as a planned end of a run, in a window or headless.
#pragma once

// Installs handlers for SIGINT and SIGTERM that only note the signal (a note left by an
// earlier run is cleared); the backend reads the note at its next poll and reports a quit.
// Installed before SDL starts, the handler is kept by SDL instead of its own, which would
// turn the signal into the close button's SDL_QUIT.
void stop_signals_catch();
bool stop_signalled();
