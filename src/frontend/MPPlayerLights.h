#pragma once
// The row of numbered player lights at the top of the logistics screens in a multiplayer game:
// one light per player of the session, showing present (the numbered light alone), ready (a
// steady overlay) or checked in (an overlay that blinks). Pointing at a light shows that
// player's name in the help ticker. The session screen makes the row and gives it its players;
// the logistics screens carry it from screen to screen.

#include <array>
#include <cstdint>

#include "frontend/lObject.h"

class lPort;

inline constexpr int32_t lightsMaxPlayers = 6;
inline constexpr int32_t lightsX = 216;
// Where the frame picture goes on the parent's port.
inline constexpr int32_t lightsFrameX = 211;
inline constexpr int16_t lightsBlinkTimer = 3;
inline constexpr int32_t lightsBlinkMs = 500;

enum LightStatus : int32_t { lightPresent = 0, lightReady = 1, lightCheckedIn = 2 };

// A light picture that cannot size the row (missing, or 0 wide: the row divides by it).
inline constexpr int32_t lightsBadArt = static_cast<int32_t>(0xCA3E1801u);

class MPPlayerLights : public lObject {
public:
  MPPlayerLights() = default;
  ~MPPlayerLights() override;

  using lObject::init;
  // The row at (216, 0), no players, with its pictures; 0, or lightsBadArt (nothing kept).
  int32_t init();
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  void setNumPlayers(int32_t count);
  void setPlayerID(int32_t index, uint32_t id);
  // The light holding the id takes a status 0-2; anything else changes nothing.
  void setPlayerStatus(uint32_t id, int32_t status);

  int32_t numPlayers() const { return players; }
  int32_t lightWidth() const { return lightPixels; }
  uint32_t playerId(int32_t index) const;
  // -1 for an id no light holds.
  int32_t status(uint32_t id) const;
  bool blinking() const { return blinkRunning; }
  bool blinkPhase() const { return phase; }

private:
  void freeArt();

  int32_t players = 0;
  std::array<uint32_t, lightsMaxPlayers> ids{};
  std::array<int32_t, lightsMaxPlayers> statuses{};
  int32_t lightPixels = 0;
  bool blinkRunning = false;
  bool phase = false;
  // The frame, the six numbered lights, and the ready and checked-in overlays.
  lPort* frameArt = nullptr;
  std::array<lPort*, lightsMaxPlayers> numbered{};
  lPort* readyArt = nullptr;
  lPort* checkedArt = nullptr;
  lPort* checkedArtOff = nullptr;
};
