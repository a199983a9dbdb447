#pragma once
// A developer screen that shows the pop-up menu, the window bar and the tool bar together, as
// no screen of the system uses them yet: a right click anywhere on it opens a menu whose rows
// lay both bars out across or down, and close the screen. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aMenu;
class aToolBar;
class aWindowBar;

// Messages the sampler's menu rows post to it.
inline constexpr int32_t samplerMessageAcross = aMessageBase + 300;
inline constexpr int32_t samplerMessageDown = aMessageBase + 301;
inline constexpr int32_t samplerButtons = 6;

class aMenuSampler : public aObject {
public:
  aMenuSampler() = default;
  ~aMenuSampler() override;

  // The window bar at (8, 8), the tool bar below it and the hidden menu. 0, or the first
  // failing status (aObjectNoMemory when a widget cannot be allocated).
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes the three widgets (and with them their buttons), then
  // aObject::destroy.
  void destroy() override;
  void draw() override;
  // A right press opens the menu at the pointer and gives it the mouse; the menu's messages
  // re-lay the bars or close the sampler (deleted once the delivery returns).
  void handleEvent(aEvent* event) override;

  aMenu* menu() const { return samplerMenu; }
  aWindowBar* windowBar() const { return samplerWindowBar; }
  aToolBar* toolBar() const { return samplerToolBar; }

private:
  void layOut(int horizontal);

  aMenu* samplerMenu = nullptr;
  aWindowBar* samplerWindowBar = nullptr;
  aToolBar* samplerToolBar = nullptr;
};

// A sampler initialised over the whole display and added to the parent (screenWindow when
// null), or null when it cannot be made.
aMenuSampler* aMakeMenuSampler(aObject* parent);
