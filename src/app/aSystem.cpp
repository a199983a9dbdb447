/*
 * Keeps the per-frame callback table and forwards the application object's other operations to the
 * window tree, display, movie, cursor and palette code. Table entries stay packed from slot 0 in
 * the order they were added, which is the order runCallbacks uses. Removing a callback only
 * forgets the pointer; deleting it is left to the caller. The palette follows the display: it is
 * attached once the display has been started and detached before the display is shut down.
 */
#include "app/aSystem.h"

#include "app/SystemConfig.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aCallback.h"
#include "gui/aSmackerWindow.h"
#include "gui/aTimerManager.h"
#include "render/PaletteDisplay.h"
#include "sound/renderer/aIndeoWindow.h"

aSystem* application = nullptr;
int32_t Processor = 0;
std::string WindowTitle;

aSystem::aSystem() = default;

aSystem::~aSystem() = default;

int32_t aSystem::addCallback(aCallback* callback) {
  if (callback == nullptr)
    return callbackNull;
  // Full at 98 entries, so the last of the 99 slots stays null. Duplicates are not looked for: a
  // callback added twice runs twice a frame and needs two removals.
  if (callbackTotal >= aMaxCallbacks)
    return callbackTableFull;
  callbackTable[callbackTotal++] = callback;
  return callbackAdded;
}

int32_t aSystem::removeCallback(aCallback* callback) {
  if (callback == nullptr)
    return callbackNull;
  for (int32_t i = 0; i < callbackTotal; ++i) {
    if (callbackTable[i] != callback)
      continue;
    // Closing the gap keeps the call order. With A, B, C and B removed, C moves to slot 1, slot 2
    // becomes null and the total drops to 2.
    for (int32_t j = i; j + 1 < callbackTotal; ++j)
      callbackTable[j] = callbackTable[j + 1];
    callbackTable[--callbackTotal] = nullptr;
    return callbackRemoved;
  }
  return callbackNotRegistered;
}

aCallback* aSystem::callbackAt(int32_t index) const {
  // The bound is the table's size, not callbackTotal, so an unused slot answers null just as a bad
  // index does.
  if (index < 0 || index >= aCallbackSlots)
    return nullptr;
  return callbackTable[index];
}

void aSystem::runCallbacks() {
  // A callback appended beyond this count waits for the next frame. If the first of three removes
  // itself, the second moves into slot 0 and misses this pass, slot 1 runs the third, and slot 2
  // is null.
  const int32_t count = callbackTotal;
  for (int32_t i = 0; i < count; ++i) {
    // Read the slot anew each time: an earlier callback may have removed later ones, and a
    // slot freed at the end of the table is null.
    aCallback* callback = callbackTable[i];
    if (callback != nullptr)
      callback->exec();
  }
}

void aSystem::setModalObject(aObject* object) { guiSetModal(object); }

aObject* aSystem::modalObject() const { return guiInput.modal; }

void aSystem::clearModal() { guiClearModal(); }

void aSystem::grab(aObject* object) { guiGrab(object); }

void aSystem::release() { guiRelease(); }

aObject* aSystem::grabbedObject() const { return guiInput.grab; }

void aSystem::setText(aObject* object) { guiSetText(object); }

void aSystem::releaseText() { guiReleaseText(); }

aObject* aSystem::textObject() const { return guiInput.textFocus; }

void aSystem::setCurrentObject(aObject* object) { guiSetCurrentObject(object); }

aObject* aSystem::currentObject() const { return guiInput.hover; }

int32_t aSystem::AddTimer(aObject* target, int16_t id, int32_t interval, int32_t message,
                          int32_t data, int scenarioTime) {
  return guiAddTimer(target, id, interval, message, data, scenarioTime);
}

void aSystem::RemoveTimer(aObject* target, int16_t id) { guiRemoveTimer(target, id); }

void aSystem::RemoveTimers(aObject* target) { guiRemoveTimers(target); }

int32_t aSystem::startupDirectDraw(int32_t width, int32_t height, int32_t depth) {
  DisplaySettings settings;
  // With no title set, the default from DisplaySettings stays.
  settings.title = WindowTitle.empty() ? settings.title : WindowTitle;
  settings.windowSize = displayWindowSize(displayMode);
  const int32_t result = startupDisplay(width, height, depth, settings);
  // Done whatever the result was; when there is no display, the check below skips the gamma step.
  displayPalette.attach(screenDisplay());
  if (screenDisplay() != nullptr)
    displayPalette.gammaCorrectCurrentPalette(gammaLevel);
  return result;
}

int32_t aSystem::startSmackerMovie(const char* file, uint32_t flags, aObject* window,
                                   int exclusive) {
  // The leading :: selects the free function. Without it the name would find this method again and
  // recurse without end; the movie and cursor forwards below rely on the same thing.
  return ::startSmackerMovie(file, flags, window, exclusive);
}

int32_t aSystem::startIndeoMovie(const char* path, uint32_t flags, aObject* parent,
                                 int setVideoWindow, int last) {
  return ::startIndeoMovie(path, flags, parent, setVideoWindow, last);
}

int32_t aSystem::resetDirectDraw(int32_t width, int32_t height, int32_t depth) {
  return resetDisplay(width, height, depth);
}

int32_t aSystem::shutdownDirectDraw() {
  // The palette must not reach for a display that is gone.
  displayPalette.attach(nullptr);
  return shutdownDisplay();
}

void aSystem::SetCurrentCursor(int32_t type) { ::SetCurrentCursor(type); }

void aSystem::showCursor(int show) { ::showCursor(show); }

void aSystem::activatePalette(const uint8_t* colours, int32_t first, int32_t count) {
  displayPalette.activatePalette(colours, first, count);
}

void aSystem::gammaCorrectCurrentPalette() {
  displayPalette.gammaCorrectCurrentPalette();
  // The level is read back from the palette, so gammaLevel agrees with it after the call.
  gammaLevel = displayPalette.gammaLevel();
}

void aSystem::fadeDownCurrentPalette() { displayPalette.fadeDownCurrentPalette(); }

void aSystem::activatePaletteFromTGA(const char* name) {
  displayPalette.activatePaletteFromTGA(name);
}
