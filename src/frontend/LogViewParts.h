#pragma once
// What the screens of the logistics view share among themselves: detaching the rows they
// show, the help line and buttons of the purchase and repair screens.

#include <cstdint>

class aObject;
class lPort;
struct aEvent;

// Takes every child off the widget without deleting it (rows belong to their records).
void detachChildren(aObject* widget);
// Copies the whole of `art` into `port` at (x, y); nothing when either is missing.
void drawArt(lPort* art, lPort* port, int32_t x, int32_t y, int32_t transparent = -1);

// The purchase and repair screens' shared handling of their events.
enum class LogScreenKind : int32_t { purchase, repair };
void handleLogScreenEvent(aObject* screen, LogScreenKind kind, aEvent* event);
// The help text (string number) and highlighted button at a screen position; text 0 clears.
struct LogHelp {
  int32_t text = 0;
  int32_t button = -1; // a LogScreenButton to draw highlighted
};
LogHelp logScreenHelp(LogScreenKind kind, int32_t x, int32_t y);
// Ctrl+Alt and this key add 1000 resource points while the developer keys are on.
inline constexpr int32_t resourcePointKey = 'R'; // the virtual key of R

// The whole frame the inventory pane shows (frame, tab picture, content) into a transition
// port.
void drawInventoryArea(aObject* screen, lPort* target);

// The logistics view's entries in logisticsScreenHooks: the controller's start and end, the
// records' widgets.
void installLogisticsViewHooks();

class ScrollPane;
class lObject;
// A pane of a logistics screen with no display port, added to the screen; null on failure.
ScrollPane* makeLogScreenPane(lObject* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                              const char* art);
// Detaches the rows, lets go of the shown port without freeing it, and deletes the pane.
void deleteLogScreenPane(ScrollPane*& pane);
