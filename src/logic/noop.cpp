// The shared no-op handler: the executor skips the arguments of its rows instead.
#include "logic/command.h"

CodePos cmd_noop(Game&, CodePos ip, ArgMask) { return ip; }
