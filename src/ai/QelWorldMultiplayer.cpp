// The multiplayer game as the world knows it, for the game routines: whether one runs and
// whether this machine is its server. Script messages for the clients wait for the game's
// protocol, which will install its own answers.

#include "ai/QelWorldFacets.h"
#include "world/WorldState.h"

namespace {

class WorldQelMultiplayer final : public QelMultiplayer {
public:
  bool isGame() override { return multiplayerGame(); }
  bool isServer() override { return multiplayerServer(); }
};

} // namespace

QelMultiplayer* worldQelMultiplayer() {
  static WorldQelMultiplayer multiplayer;
  return &multiplayer;
}
