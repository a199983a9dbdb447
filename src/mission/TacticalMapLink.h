#pragma once
// What the command interface asks of the tactical map panel. The panel installs itself here
// when it exists; until then (and headless) tacticalMapLink() answers with a panel that is
// always hidden and does nothing.

#include <cstdint>

class GameObject;

// Messages the panel takes: zoom in and out.
inline constexpr int32_t tacticalMapZoomIn = 26;
inline constexpr int32_t tacticalMapZoomOut = 27;

// Display types of the panel.
inline constexpr int32_t tacticalMapView = 0;
inline constexpr int32_t tacticalDataView = 1;
inline constexpr int32_t tacticalMissionView = 2;
inline constexpr int32_t tacticalSalvageView = 3; // the chat view in a multiplayer game

class TacticalMapPanel {
public:
  virtual ~TacticalMapPanel() = default;
  virtual void HideMe(int32_t /*hide*/) {}
  virtual bool IsHidden() { return true; }
  virtual void SetDisplayType(int32_t /*type*/) {}
  // Points the panel (and its video window) at a unit or object by part id.
  virtual void SetID(int32_t /*partId*/) {}
  virtual void toggleZoom() {}
  virtual void updateOrderPalette() {}
  virtual void TogglePalette() {}
  virtual void postMessage(int32_t /*message*/) {}
  virtual void setDepth(int32_t /*depth*/) {}
  // The chat entry field's text focus.
  virtual bool chatHasFocus() { return false; }
  virtual void focusChat() {}
  virtual void drawStrikeButtons() {}
  // Shows the panel (it is made hidden; the scenario's start shows it).
  virtual void show() {}
};

// The installed panel, or the do-nothing panel; never null.
TacticalMapPanel& tacticalMapLink();
// Installs a panel (null: back to none).
void setTacticalMapLink(TacticalMapPanel* panel);
