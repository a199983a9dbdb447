#pragma once
// A player's name on the multiplayer session screen: the player's colour stripe at its left
// (the screen copies it in), the name beside it. A draggable name follows the mouse and, when
// let go, tells its parent where it was dropped (lEventNameDrop).

#include <cstdint>

#include "frontend/lObject.h"

class aFont;

// Left columns kept for the colour stripe, and where the name is written.
inline constexpr int32_t playerNameStripe = 20;

class PlayerNameObject : public lObject {
public:
  PlayerNameObject() = default;
  ~PlayerNameObject() override;

  using lObject::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  void setPlayerName(const char* playerName);
  // Takes the name the multiplayer game knows for the player, when it knows one.
  void setPlayerId(int32_t id);
  void setFont(aFont* nameFont) { font = nameFont; }
  void setDraggable(bool canDrag) { draggable = canDrag; }
  void setStatus(uint8_t report) { status = report; }

  const char* playerName() const { return name != nullptr ? name : ""; }
  int32_t getPlayerId() const { return playerId; }
  uint8_t getStatus() const { return status; }

protected:
  uint8_t status = 255;
  char* name = nullptr;
  aFont* font = nullptr;
  int32_t playerId = -1;
  bool draggable = false;
};
