#pragma once
// The LAN screen's list of joinable sessions: refreshed from the network on its timer, it
// shows each session's name and free places, remembers sessions once seen empty so that they
// never come back, and tells its screen when the selection changes or is lost.

#include <cstdint>

#include "frontend/lScrollTextObject.h"

inline constexpr int32_t gameListCapacity = 64;
inline constexpr int32_t forgottenSessionCapacity = 50;

class GameList : public lScrollTextObject {
public:
  GameList() = default;
  ~GameList() override = default;

  using lScrollTextObject::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height, const char* text) override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  // The session list as the network shows it now, less the remembered empty sessions; the
  // screen hears when the selected session went.
  void refresh();
  // The selected session's id; false (and the selection cleared, the list refreshed) when
  // there is none or it went.
  bool getSelectedGame(uint32_t& id);
  void clearSelection();

  uint32_t sessionIds[gameListCapacity] = {};
  int32_t numSessions = -1;
  int32_t selectedIndex = -1;
  uint32_t selectedId = 0;
  // The session shown on each printed line (sessions the network no longer finds are skipped).
  int32_t lineSessions[gameListCapacity] = {};
  int32_t printedLines = 0;
};

// Sessions seen without players, shared by every session list: at most 50, the oldest
// forgotten first.
extern uint32_t deletedSessions[forgottenSessionCapacity];
extern int32_t nextDeletedSession;
bool sessionForgotten(uint32_t id);
void forgetSession(uint32_t id);
