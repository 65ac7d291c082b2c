// Ctrl+C (SIGINT) and SIGTERM as a planned end of a headless run.
#pragma once

// Installs handlers for SIGINT and SIGTERM that only note the signal; the headless backend
// reads the note at its next poll and ends the run as a quit does.
void stop_signals_catch();
bool stop_signalled();
