#pragma once
// The full-screen holder of the main screen's view windows (`mainHolder`): tiles its two panes,
// keeps one active, zooms the active pane's camera and shows the mission clock at the active
// pane's top right corner. The first camera that asks for the main window makes it.
// Main thread only.

#include <cstdint>

#include "gui/aHolderObject.h"

inline constexpr int32_t mainClockWidth = 40;
inline constexpr int32_t mainClockBackColour = 16;
inline constexpr int32_t mainClockColour = 31;
inline constexpr int32_t mainClockLateColour = 239;
inline constexpr int32_t mainHolderDepth = -50;
inline constexpr float mainClockFontScale = 1.5f;

class aMainWindow : public aHolderObject {
public:
  aMainWindow() = default;
  ~aMainWindow() override;

  // The whole display.
  int32_t init();
  // The holder, then the clock (a failure to allocate it is fatal), laid out.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  // A broadcast resizes the holder to the display first.
  void handleEvent(aEvent* event) override;
  // The panes, and the clock while the mission has a time limit.
  void display() override;
  // Turning tiling on activates the inactive pane's camera, turning it off deactivates it.
  void SetTiled(int tiled) override;
  // Lays out the panes, then puts the clock at the active pane's top right.
  void Retile() override;
  void SetVertical(int vertical) override;
  void SetActivePane(aObject* pane) override;
  // The zoom toggle of the active pane's camera (see zoomCamera).
  void ZoomActivePane();

  aObject* clockObject() const { return clock; }

private:
  void drawClock();

  aObject* clock = nullptr;
  float lastClockTime = -1.0f;
};

extern aMainWindow* mainHolder;

// The interface's zoom button: ZoomActivePane of the main holder.
void ToggleZoom();
// Makes mainHolder when it does not exist. 0, or its init's status.
int32_t makeMainHolder();
// Destroys and deletes mainHolder (its panes are the camera list's: they must be gone).
void destroyMainHolder();
// The clock's text for a remaining time in seconds and its colour: "%02i:%02i" in
// mainClockColour, or "00:00" in mainClockLateColour once the time is up.
int32_t mainClockText(float remaining, char* text, int32_t size);
