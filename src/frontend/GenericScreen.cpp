// The screens made from screen files: their base reader, showing (the main screen's gray
// buttons, the save lists' refill, the palette), Escape, and teardown that leaves objects
// shared between screens alone.
#include "frontend/GenericScreen.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "app/aSystem.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/SaveFolder.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "frontend/FileScrollPane.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/LogisticsView.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aEvent.h"

namespace {

// Main-screen elements the campaign, the saves and the machine decide on.
constexpr int32_t mainNeedsCampaign[2] = {2, 7};
constexpr int32_t mainNeedsSave = 3;

} // namespace

// Virtual dispatch in a destructor stops at this class, so the call names its version outright; a
// derived class has to run its own teardown in its own destructor.
GenericScreen::~GenericScreen() { GenericScreen::destroy(); }

int32_t GenericScreen::init(VarEzaFile& file) {
  const int32_t status = readScreen(file, false);
  if (status != 0) {
    // A failed read may leave some elements made; destroy clears them before the reader's code
    // goes back to the caller.
    destroy();
    return status;
  }
  // Hidden before it joins the root window, so the screen does not appear until someone shows it.
  ShowGUIWindow(0);
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  return 0;
}

void GenericScreen::destroy() {
  if (parent() != nullptr)
    parent()->removeChild(this);
  if (elements != nullptr) {
    // Starts at 1 because element 0 is the screen itself, which must not be deleted from inside
    // its own teardown.
    for (int32_t i = 1; i < numElements; ++i) {
      lObject* widget = elements[i];
      if (widget == nullptr)
        continue;
      // Unhooked before deletion, so the child list walked below holds no pointer to a deleted
      // element.
      removeChild(widget);
      widget->destroy();
      delete widget;
    }
  }
  logFree(elements);
  logFree(elementTypes);
  logFree(palette);
  elements = nullptr;
  elementTypes = nullptr;
  palette = nullptr;
  numElements = 0;
  fileList = nullptr;
  actionButton = deleteButton = cancelButton = nullptr;
  // Whatever else hangs on the screen (the help ticker, the chat window) belongs to others.
  for (int32_t i = 0; i < childCount; ++i) {
    // The liveness test comes first because a child may already be gone, and its parent must not
    // be read then. A child that has since moved to another parent keeps that link.
    if (isLive(childList[i]) && childList[i]->parent() == this)
      childList[i]->setParent(nullptr);
    childList[i] = nullptr;
  }
  childCount = 0;
  // The shared background port is never the screen's to free.
  if (ownPort != nullptr && ownPort == JxSplashScreen::genericPort) {
    ownPort = nullptr;
    objectPort = nullptr;
  }
  lObject::destroy();
}

void GenericScreen::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  // Escape cancels, but the event still goes on to the screen's event routine afterwards.
  if (event->eventType == aEventKeyDown && event->keyCode == 27)
    Cancel();
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}

lObject* GenericScreen::element(int32_t index) const {
  if (elements == nullptr || index < 0 || index >= numElements)
    return nullptr;
  return elements[index];
}

void GenericScreen::setElementGray(int32_t index, bool isGray) {
  if (index <= 0 || index >= numElements || elements[index] == nullptr)
    return;
  // The cast below is unchecked, so the recorded type has to prove first that the element is a
  // button or toggle; other types are left as they are.
  if (elementTypes[index] != elementButton && elementTypes[index] != elementToggle)
    return;
  auto* button = static_cast<lButton*>(elements[index]);
  button->setGray(isGray);
  button->draw();
}

void GenericScreen::grayMainScreenElements() {
  // A negative mission index counts as no campaign, even when the logistics object exists.
  const bool campaign = globalLogPtr != nullptr && globalLogPtr->currentMissionIndex >= 0;
  for (int32_t index : mainNeedsCampaign)
    setElementGray(index, !campaign);
  setElementGray(mainNeedsSave, listSaveFolder(".sav").empty());
  // Linux has memory enough for the movie replay and this build is no demo: elements 4 to 6
  // keep the state their screen file gave them.
}

void GenericScreen::restoreSharedBackground() {
  lPort* shared = JxSplashScreen::genericPort;
  if (shared == nullptr || ownPort != shared || backgroundArt[0] == '\0' ||
      strcasecmp(backgroundArt, JxSplashScreen::genericPortFileName) == 0)
    return;
  // The file is probed under the art folder and then by its bare name before the shared port is
  // touched, so a missing file leaves the present picture and its recorded name alone.
  File probe;
  if (probe.open((std::string(artPath) + backgroundArt).c_str(), fileModeRead) != 0 &&
      probe.open(backgroundArt, fileModeRead) != 0)
    return;
  probe.close();
  // The name is cleared before loading: if init fails, the record claims no picture and the next
  // showing tries again.
  std::strcpy(JxSplashScreen::genericPortFileName, "None");
  if (shared->init(backgroundArt) == 0)
    std::snprintf(JxSplashScreen::genericPortFileName, sizeof JxSplashScreen::genericPortFileName,
                  "%s", backgroundArt);
}

void GenericScreen::ShowGUIWindow(int show) {
  if (show == 0) {
    if (fileList != nullptr)
      fileList->closeNameField();
    lObject::ShowGUIWindow(0);
    return;
  }
  restoreSharedBackground();
  if (this == logView.mainScreen)
    grayMainScreenElements();
  // Refilled at every showing, so files written or deleted since the last one are taken into
  // account.
  if (fileList != nullptr && (this == logView.loadScreen || this == logView.saveScreen))
    fileList->getAllFiles(fileList->multiplayerMode ? ".mpk" : ".sav");
  draw();
  const int32_t current = globalLogPtr != nullptr ? globalLogPtr->currentScreenId : logScreenNone;
  const bool multiplayerList = fileList != nullptr && fileList->multiplayerMode;
  // The choice rests on the current logistics screen id, not on this object. Save, preferences and
  // the single-player load screen keep the palette in force; a load screen with a multiplayer list
  // switches it.
  const bool keepPalette = current == logScreenSave || current == logScreenPreferences ||
                           (current == logScreenLoad && !multiplayerList);
  if (!keepPalette && application != nullptr) {
    if (palette != nullptr) {
      application->activatePalette(palette, 0, 256);
      draw();
    } else {
      // A screen without a palette of its own takes its colours from this fixed art file.
      application->activatePaletteFromTGA((std::string(artPath) + "logart\\lsrupm05.tga").c_str());
    }
  }
  lObject::ShowGUIWindow(show);
}

// The result comes from logMalloc and passes to the caller; a screen that stores it in its palette
// field gives it back through logFree in destroy.
uint8_t* getPaletteFromArt(const char* fileName) {
  const char* name = fileName != nullptr ? fileName : "";
  constexpr int32_t paletteOffset = 18;
  constexpr int32_t paletteBytes = 768;
  File file;
  if (file.open((std::string(artPath) + name).c_str(), fileModeRead) != 0)
    file.open(name, fileModeRead);
  uint8_t colours[paletteBytes];
  char text[300];
  std::snprintf(text, sizeof text, "Error reading '%s'", name);
  // The tests run left to right, so an unopened file is never measured or read. The file needs at
  // least 18 + 768 = 786 bytes.
  if (!file.isOpen() || file.getLength() < paletteOffset + paletteBytes ||
      file.seek(paletteOffset) != 0 || file.read(colours, paletteBytes) != paletteBytes) {
    logisticsFail(logisticsNoFile, text);
    return nullptr;
  }
  auto* palette = static_cast<uint8_t*>(logMalloc(paletteBytes));
  if (palette == nullptr) {
    logisticsFail(logisticsNoMemory, text);
    return nullptr;
  }
  // Stored blue, green, red in 0-255; kept red, green, blue in 0-63.
  for (int32_t i = 0; i < 256; ++i) {
    // Dividing by 4 maps 255 to 63. A stored triple 40, 80, 255 becomes 63, 20, 10.
    palette[i * 3] = uint8_t(colours[i * 3 + 2] / 4);
    palette[i * 3 + 1] = uint8_t(colours[i * 3 + 1] / 4);
    palette[i * 3 + 2] = uint8_t(colours[i * 3] / 4);
  }
  return palette;
}

void ImageHandleEvent(aObject* object, aEvent* event) {
  if (object != nullptr && object->parent() != nullptr)
    object->parent()->handleEvent(event);
}
