#pragma once
// The script context around a run of a pilot's brain or one of its alarm handlers: set for
// the pilot (its unit, group and class; the alarm for a handler), cleared afterwards.

#include <cstdint>

class VornRider;

class PilotScriptScope {
public:
  // alarm -1: the main code, CurAlarm left alone.
  PilotScriptScope(VornRider* pilot, int32_t alarm);
  ~PilotScriptScope();
  PilotScriptScope(const PilotScriptScope&) = delete;
  PilotScriptScope& operator=(const PilotScriptScope&) = delete;
};

// A pilot's script runs now. The engine runs one script at a time: an alarm raised by what a
// script ordered (a unit disabled by an ejection) makes its built-in reaction only.
bool pilotScriptRunning();
