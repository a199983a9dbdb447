#pragma once
// The tactical map panel over the first sample mission, headless with a screen: the command
// interface's fixture, the sample art folder and fonts, a timer manager on a fake clock, the
// sounds recorded, and the panel made as the terrain makes it (createTerrainTacticalMap).

#include <cstdint>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "gui/aTimerManager.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"

class TacticalMapFixture : public InterfaceFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override;
  void TearDown() override;

  // An event at panel coordinates (x, y), delivered to `target`.
  void send(aObject* target, int32_t type, int32_t x, int32_t y, uint8_t key = 0);
  // Fires the timers once a millisecond up to `end` on the fake clock.
  void runUntil(int64_t end);
  // The fake clock's time, in milliseconds.
  int64_t now() const;
  // The sounds since the last call.
  std::vector<int32_t> takeSounds();

  TacticalMap* panel = nullptr;
  aTimerManager* timers = nullptr;
  std::string savedArtPath;
};
