/*
 * Draws one numbered picture per session player and lays a steady or blinking overlay on it
 * according to that player's status. init loads the pictures and takes the first light's width as
 * the unit by which the row is sized, drawn and hit-tested. Ids and statuses are parallel arrays
 * indexed by light, so the player count must be set before the ids, and an id before its status.
 * One timer flips a phase shared by the whole row, and each flip redraws it.
 */
#include "frontend/MPPlayerLights.h"

#include <cstdio>

#include "frontend/FrontEndNet.h"
#include "frontend/RepairPaint.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "gui/aEvent.h"
#include "gui/aTimerManager.h"

MPPlayerLights::~MPPlayerLights() { MPPlayerLights::destroy(); }

int32_t MPPlayerLights::init() {
  if (const int32_t status = lObject::init(lightsX, 0, 1, 16, "MPPlayerLights", nullptr);
      status != 0)
    return status;
  players = 0;
  ids = {};
  statuses = {};
  blinkRunning = false;
  phase = false;
  // Pictures from an earlier init are released here, before the loads below overwrite their
  // pointers.
  freeArt();
  frameArt = repairpaint::loadArt("lsc_p0.tga");
  for (int32_t i = 0; i < lightsMaxPlayers; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "lsc_p%d.tga", i + 1);
    numbered[static_cast<size_t>(i)] = repairpaint::loadArt(name);
  }
  readyArt = repairpaint::loadArt("lsc_ph.tga");
  checkedArt = repairpaint::loadArt("lsc_pg.tga");
  checkedArtOff = repairpaint::loadArt("lsc_pg1.tga");
  // Every light is placed and hit-tested by the first light's width; the art loader refuses a
  // picture 0 wide, so a missing one is the only way to lack it.
  lightPixels = numbered[0] != nullptr ? numbered[0]->width() : 0;
  if (lightPixels <= 0) {
    freeArt();
    return lightsBadArt;
  }
  draw();
  return 0;
}

void MPPlayerLights::freeArt() {
  delete frameArt;
  frameArt = nullptr;
  for (lPort*& light : numbered) {
    delete light;
    light = nullptr;
  }
  delete readyArt;
  delete checkedArt;
  delete checkedArtOff;
  readyArt = checkedArt = checkedArtOff = nullptr;
}

// The timer is removed while this object still exists to receive it. Clearing the flag and nulling
// the pictures keeps the destructor's call harmless after an explicit destroy.
void MPPlayerLights::destroy() {
  if (blinkRunning)
    guiRemoveTimer(this, lightsBlinkTimer);
  blinkRunning = false;
  freeArt();
  lObject::destroy();
}

void MPPlayerLights::setNumPlayers(int32_t count) {
  players = count < 0 ? 0 : (count > lightsMaxPlayers ? lightsMaxPlayers : count);
  // An empty row is still 1 pixel wide. With lights 20 pixels wide, 3 players make a row of 60.
  resize(players > 0 ? players * lightPixels : 1, objectHeight);
}

void MPPlayerLights::setPlayerID(int32_t index, uint32_t id) {
  if (index >= 0 && index < players)
    ids[static_cast<size_t>(index)] = id;
}

uint32_t MPPlayerLights::playerId(int32_t index) const {
  return index >= 0 && index < players ? ids[static_cast<size_t>(index)] : 0;
}

int32_t MPPlayerLights::status(uint32_t id) const {
  for (int32_t i = 0; i < players; ++i)
    if (ids[static_cast<size_t>(i)] == id)
      return statuses[static_cast<size_t>(i)];
  return -1;
}

void MPPlayerLights::setPlayerStatus(uint32_t id, int32_t value) {
  if (value < lightPresent || value > lightCheckedIn)
    return;
  for (int32_t i = 0; i < players; ++i) {
    if (ids[static_cast<size_t>(i)] != id)
      continue;
    statuses[static_cast<size_t>(i)] = value;
    // One timer blinks every checked-in light, so they blink in step.
    if (value == lightCheckedIn && !blinkRunning &&
        guiAddTimer(this, lightsBlinkTimer, lightsBlinkMs, 0, 0, 0) == 0)
      blinkRunning = true;
    draw();
    return;
  }
}

void MPPlayerLights::draw() {
  // The frame starts at 211, left of the row's own 216, so it has to go on the parent's port.
  if (auto* parent = dynamic_cast<lObject*>(parentObject); parent != nullptr)
    repairpaint::picture(parent->lport(), frameArt, lightsFrameX, 0);
  if (ownPort == nullptr)
    return;
  for (int32_t i = 0; i < players; ++i) {
    const int32_t x = i * lightPixels;
    repairpaint::picture(ownPort, numbered[static_cast<size_t>(i)], x, 0);
    const int32_t value = statuses[static_cast<size_t>(i)];
    if (value == lightReady)
      repairpaint::picture(ownPort, readyArt, x, 2, true);
    else if (value == lightCheckedIn && blinkRunning)
      repairpaint::picture(ownPort, phase ? checkedArt : checkedArtOff, x, 2, true);
  }
}

void MPPlayerLights::handleEvent(aEvent* event) {
  if (event == nullptr || parentObject == nullptr)
    return;
  if (event->eventType == aEventTimer && event->data1 == lightsBlinkTimer) {
    phase = !phase;
    draw();
  }
  const int32_t light = lightPixels > 0 ? (event->x - lightsX) / lightPixels : -1;
  // The test against lightsX is needed because division truncates towards zero: x 215 would give
  // -1 / 20 = 0, the first light. With the same width, x 257 gives 41 / 20 = 2, the third.
  if (event->x >= lightsX && light < players && logisticsTicker != nullptr &&
      frontEndNet != nullptr) {
    if (const char* name = frontEndNet->playerName(static_cast<int32_t>(ids[size_t(light)])))
      logisticsTicker->setString(name);
  }
  lObject::handleEvent(event);
}
