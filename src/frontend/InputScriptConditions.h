#pragma once
// The conditions an input script's `until` steps wait on, answered from the front end:
//   screen N     the logistics screen N is the current one (campaign/Logistics.h's logScreen ids)
//   sessions N   the LAN screen's session list shows at least N sessions
//   dialog N     the message box shows (1) or does not (0)
//   players N    the ready room lists at least N players (its GO follows the same refresh)
// Every other text is a condition that never holds.
void installInputScriptConditions();
