#pragma once
// The conditions an input script's `until` steps wait on, answered from the front end:
//   screen N     the logistics screen N is the current one (campaign/Logistics.h's logScreen ids)
//   sessions N   the LAN screen's session list shows at least N sessions
//   dialog N     the message box shows (1) or does not (0)
//   players N    the ready room lists at least N players (its GO follows the same refresh)
//   own N        at least N of the local player's units stand in its drop slots
//   mates N      at least N of the teammates' units were announced here and show in their slots
//   hidden N     at least N of the opponents' units were announced here and show nowhere
//   ready N      at least N players said they are ready for battle
//   mission N    the multiplayer mission has started (1) or not (0)
// Every other text is a condition that never holds.
void installInputScriptConditions();
