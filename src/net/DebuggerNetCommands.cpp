/*
 * Fills a debugger's command table with functions that drive one network session manager. The
 * manager sits in a single static pointer shared by all the commands. It has to be created first,
 * then connected, and only then can it host, join or process messages; a command given too early
 * returns without printing. Releasing it empties the pointer, after which it can be created again.
 */
#include "net/DebuggerNetCommands.h"

#include <memory>

#include "net/LinkUpHeap.h"

namespace {

using Print = void (*)(const char*);

// The program's application identifier on the network: sessions of other programs are never
// listed or joined.
constexpr NetApplicationId programApplicationId = {0x49, 0x72, 0x6F, 0x6E, 0x76, 0x61, 0x6C, 0x65,
                                                   0x2D, 0x64, 0x65, 0x62, 0x75, 0x67, 0x00, 0x01};

std::unique_ptr<SessionManager>& sessionLayer() {
  static std::unique_ptr<SessionManager> layer;
  return layer;
}

bool connected() {
  SessionManager* layer = sessionLayer().get();
  return layer && layer->connectionType() != kzConnectionNone;
}

void createSession(Print print) {
  if (sessionLayer())
    return;
  // The heap is set up before the manager is constructed, and an existing manager returns above,
  // so neither is repeated.
  InitLinkUpHeap();
  sessionLayer() = std::make_unique<SessionManager>(programApplicationId);
  print("Created SessionManager.");
}

void openConnection(Print print) {
  if (!sessionLayer())
    return;
  if (sessionLayer()->ConnectTCP("") == 0)
    print("Successfully connected.");
}

void hostSession(Print print) {
  if (!connected())
    return;
  KzDPSession description;
  description.SetName("Vudarez");
  description.maxPlayers = 6;
  description.application = programApplicationId;
  if (sessionLayer()->HostSession(description, "Host") == 0)
    print("Successfully hosted session.");
}

void joinSession(Print print) {
  if (!connected())
    return;
  auto* sessions = sessionLayer()->GetSessions();
  // There is no choice of session: the first one listed is joined, so an empty list has to be
  // caught here.
  if (!sessions || sessions->empty())
    return;
  if (sessionLayer()->JoinSession((*sessions)[0]->instance, "Client") == 0)
    print("Successfully joined.");
}

void startGame(Print) {
  // Connecting is not enough; a client's call does nothing.
  if (connected() && sessionLayer()->isHost())
    sessionLayer()->StartGame();
}

void processMessages(Print) {
  if (connected())
    sessionLayer()->ProcessMessages();
}

} // namespace

SessionManager* debuggerSessionManager() { return sessionLayer().get(); }

void registerDebuggerNetCommands(QelDebuggerNetCommands& table) {
  table.createSession = createSession;
  table.openConnection = openConnection;
  table.hostSession = hostSession;
  table.joinSession = joinSession;
  table.startGame = startGame;
  table.processMessages = processMessages;
}

// The manager's own destroy runs before the object is deleted. Pointers handed out by
// debuggerSessionManager are invalid from then on, and a second call does nothing.
void releaseDebuggerSessionManager() {
  if (sessionLayer()) {
    sessionLayer()->destroy();
    sessionLayer().reset();
  }
}
