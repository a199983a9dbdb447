// The scenario-script messages a multiplayer server sends to its clients, and what a script
// asks of the game it runs in: the local side and whether this machine serves.

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelInterpreter.h"
#include "qel/QelMissionRoutineParts.h"
#include "qel/QelMissionState.h"

namespace {

bool onServer() {
  QelMultiplayer& multiplayer = qelMultiplayer();
  return multiplayer.isGame() && multiplayer.isServer();
}

void sendMessage(const QelRunArgs& args, StackItem&) {
  CurMultiplayCode = args.integer(0);
  CurMultiplayParam = args.integer(1);
  if (!onServer())
    return;
  qelMultiplayer().addMissionScriptMessageChunk(CurMultiplayCode, CurMultiplayParam);
  logMissionScriptMessage(execLineNumber, CurMultiplayCode, CurMultiplayParam);
}

void getMessage(const QelRunArgs& args, StackItem& result) {
  args.setInteger(0, 0, CurMultiplayParam);
  result.integer = CurMultiplayCode;
}

void getHomeTeam(const QelRunArgs&, StackItem& result) {
  result.integer = 500 + qelMission().homeTeam();
}

void isServer(const QelRunArgs&, StackItem& result) { result.integer = onServer() ? 1 : 0; }

} // namespace

QelRunFunction qelMissionMessageRoutine(int32_t key) {
  switch (key) {
  case 194:
    return sendMessage;
  case 195:
    return getMessage;
  case 196:
    return getHomeTeam;
  case 199:
    return isServer;
  default:
    return nullptr;
  }
}
