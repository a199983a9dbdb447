#pragma once
// The script debugger console's network tests ("ns", "no", "nh", "nj", "ng", "np"), run on the
// session layer. The program fills the console's table with them at start; the script layer
// only calls through the table, so neither layer links the other.

#include "net/SessionManager.h"
#include "qel/QelDebuggerConsole.h"

// The session layer the tests made ("ns"); null before.
SessionManager* debuggerSessionManager();
// Fills the table's network entries.
void registerDebuggerNetCommands(QelDebuggerNetCommands& table);
// Destroys the session layer the tests made (at program end).
void releaseDebuggerSessionManager();
