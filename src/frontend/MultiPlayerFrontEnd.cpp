// The logistics widgets' view of a multiplayer game, answered from the game's MultiPlayer while
// one exists: chat lines go to the whole session or to the local player's side, and names
// come from the session's player list. Without a game it sends nothing and knows no one.

#include "frontend/FrontEndNet.h"
#include "net/KzDPPlayer.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"

namespace {

class MultiPlayerFrontEnd final : public FrontEndNet {
public:
  // The colour is the receivers' choice (by the sender's player number), so it is not sent.
  void sendChat(const char* text, bool teamOnly, int32_t) override {
    if (MPlayer == nullptr || text == nullptr)
      return;
    MPlayer->sendChat(teamOnly ? MPlayer->homeGroup : 0, text);
  }

  int32_t localPlayerId() override {
    return MPlayer != nullptr ? static_cast<int32_t>(MPlayer->localId()) : 0;
  }

  const char* playerName(int32_t playerId) override {
    if (MPlayer == nullptr || MPlayer->sessionManager() == nullptr)
      return nullptr;
    const KzDPPlayer* player =
        MPlayer->sessionManager()->GetPlayer(static_cast<uint32_t>(playerId));
    return player != nullptr ? player->shortName.c_str() : nullptr;
  }
};

MultiPlayerFrontEnd multiPlayerFrontEnd;

} // namespace

void installMultiPlayerFrontEnd() { frontEndNet = &multiPlayerFrontEnd; }
