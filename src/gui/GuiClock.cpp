/*
 * Reads time through one replaceable function pointer, with the platform clock as fallback while
 * it is null.
 */
#include "gui/GuiClock.h"

#include "platform/Clock.h"

namespace {

GuiClockSource installed = nullptr;

} // namespace

int64_t guiMilliseconds() { return installed != nullptr ? installed() : clockMilliseconds(); }

GuiClockSource setGuiClock(GuiClockSource source) {
  GuiClockSource previous = installed;
  installed = source;
  return previous;
}
