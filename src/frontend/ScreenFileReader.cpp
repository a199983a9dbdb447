// The screen-file reader shared by GenericScreen and JxSplashScreen: the Elements block, every
// element's block, and (for the full reader) the Blocks block. A refusal leaves nothing of the
// screen made; the caller tears down what was built.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "app/AppFonts.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lSlider.h"
#include "frontend/lTextObject.h"
#include "gui/GuiGlobals.h"

namespace {

// "NONE" in any letter case is how a screen file says that a key has no picture.
bool isNone(const char* art) { return strcasecmp(art, "NONE") == 0; }

// Shipped art must exist; a missing picture is refused here rather than stopping the program
// inside the port's loader.
bool artExists(const char* name) {
  // The art folder is tried first and the name as given second. An empty file counts as missing.
  File file;
  if (file.open((std::string(artPath) + name).c_str(), fileModeRead) != 0 &&
      file.open(name, fileModeRead) != 0)
    return false;
  return file.getLength() > 0;
}

// Reads one art name into a buffer that must hold screenArtNameLimit + 1 bytes. "NONE" passes
// through unchanged, so the user of the name decides what it means: readButton skips that picture,
// readBackground refuses the screen.
int32_t readArtKey(VarEzaFile& file, const char* key, char* art, const char* missing) {
  if (file.readIdString(key, art, screenArtNameLimit + 1) != 0)
    return logisticsFail(screenFileMissingKey, missing);
  if (!isNone(art) && !isScreenArtName(art))
    return logisticsFail(screenFileBadName, " Bad art name in Generic Screen: ", art);
  return 0;
}

// An element's widget deleted again (it never joined the screen, or the screen goes).
void dropWidget(aObject* widget) {
  if (widget == nullptr)
    return;
  // Taken out of its parent first, or the parent would keep a pointer to a deleted child.
  if (widget->parent() != nullptr)
    widget->parent()->removeChild(widget);
  widget->destroy();
  delete widget;
}

// A picture loaded from art and copied opaquely into the port at (0, 0).
int32_t paintArt(lPort* target, const char* art, const char* missing) {
  if (!artExists(art))
    return logisticsFail(screenFileNoArt, missing, art);
  lPort* picture = new lPort;
  if (picture == nullptr)
    return logisticsFail(logisticsNoMemory, missing, art);
  // Kept in a local because the temporary port is freed on success and failure alike before the
  // result is judged.
  const int32_t status = picture->init(art);
  if (status == 0)
    drawArt(picture, target, 0, 0);
  freePort(picture);
  return status == 0 ? 0 : logisticsFail(screenFileNoArt, missing, art);
}

} // namespace

// Builds the screen from an open file, in a fixed order: element count, empty arrays, Blocks (full
// reader only), each element, then checkBlocks once the elements are there. It returns 0 or the
// first failure's code, and after a failure the elements already built are still in place for the
// caller to tear down.
int32_t GenericScreen::readScreen(VarEzaFile& file, bool full) {
  if (file.seekBlock("Elements") != 0)
    return logisticsFail(screenFileMissingKey, " Could not Find Elements block in Generic Screen ");
  int32_t count = 0;
  if (file.readIdLong("NumElements", count) != 0)
    return logisticsFail(screenFileMissingKey,
                         " Could not Find Elements number in Generic Screen ");
  // Every element but the screen becomes one of its children.
  if (count < 1 || count > aMaxChildren)
    return logisticsFail(screenFileBadElement, " Bad element count in Generic Screen ");
  // The count lies between 1 and aMaxChildren by now, so neither size can be zero or come from a
  // negative number.
  elements = static_cast<lObject**>(logMalloc(sizeof(lObject*) * size_t(count)));
  elementTypes = static_cast<int8_t*>(logMalloc(size_t(count)));
  if (elements == nullptr || elementTypes == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for Generic Screen elements ");
  // A null slot with type -1 means nothing was built. Slots of skipped elements stay that way
  // after a successful read, so code walking the array must expect nulls.
  std::memset(elements, 0, sizeof(lObject*) * size_t(count));
  std::memset(elementTypes, -1, size_t(count));
  numElements = count;

  if (full) {
    // The cast is unchecked: full may be passed as true only when this object really is a
    // JxSplashScreen.
    auto* splash = static_cast<JxSplashScreen*>(this);
    if (int32_t status = splash->readBlocks(file); status != 0)
      return status;
  }
  // Ascending order is required, because element 0 is the background and the later elements need
  // the pane it gives the screen.
  for (int32_t i = 0; i < numElements; ++i)
    if (int32_t status = readElement(file, i, full); status != 0)
      return status;
  if (full)
    return static_cast<JxSplashScreen*>(this)->checkBlocks();
  return 0;
}

// Reads the keys shared by all element types, then builds the widget its type calls for. The
// widget enters the arrays and the child list only at the end, once nothing can fail any more. A
// result of 0 can also mean the element was skipped.
int32_t GenericScreen::readElement(VarEzaFile& file, int32_t index, bool full) {
  char block[32];
  std::snprintf(block, sizeof block, "Element%d", index);
  int32_t type = 0;
  if (file.seekBlock(block) != 0 || file.readIdLong("ElementType", type) != 0)
    return logisticsFail(screenFileMissingKey, " Could not Find Element Type in Generic Screen ");
  int32_t coords[4] = {};
  const char* const coordKeys[4] = {"Left", "Top", "Width", "Height"};
  for (int32_t k = 0; k < 4; ++k)
    if (file.readIdLong(coordKeys[k], coords[k]) != 0)
      return logisticsFail(screenFileMissingKey,
                           " Could not Find Element Coord in Generic Screen ");
  // Left and Top may be negative, so an element may start outside the screen, but a Width or
  // Height of 0 is refused.
  if (coords[0] < -screenCoordLimit || coords[0] > screenCoordLimit ||
      coords[1] < -screenCoordLimit || coords[1] > screenCoordLimit || coords[2] < 1 ||
      coords[2] > screenCoordLimit || coords[3] < 1 || coords[3] > screenCoordLimit)
    return logisticsFail(screenFileBadElement, " Bad element coord in Generic Screen ", block);
  char art[screenArtNameLimit + 1];
  if (int32_t status =
          readArtKey(file, "NormalArt", art, " Could not Find Element Art in Generic Screen ");
      status != 0)
    return status;

  // Handled ahead of the pane test below, since the background is what sets the screen up.
  if (type == elementBackground)
    return readBackground(file, index, coords, full, art);
  // A file whose Element0 is a button, for example, ends here.
  if (index == 0 || objectPane == nullptr)
    return logisticsFail(screenFileBadElement, " Could not start background Generic Screen ");
  // The base reader knows only backgrounds, buttons, fields and the file list.
  if (!full && type != elementButton && type != elementTextField && type != elementFileList)
    return 0;

  // Each case stores its new object here before calling init, so the failure path after the switch
  // can delete a half-built widget.
  lObject* widget = nullptr;
  int32_t status = 0;
  switch (type) {
  case elementReserved2:
  case elementReserved3:
    return 0;
  case elementButton:
  case elementToggle: {
    lButton* button = type == elementToggle ? new lToolButton : new lButton;
    widget = button;
    if (button == nullptr || button->init(coords[0], coords[1], coords[2], coords[3]) != 0)
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init new button ");
    else
      status = readButton(file, button, type == elementToggle, art, full);
    break;
  }
  case elementTextField: {
    auto* field = new lTextObject;
    widget = field;
    if (field == nullptr || field->init(coords[0], coords[1], coords[2], coords[3]) != 0) {
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init text field ");
    } else {
      field->setBackColor(31);
      field->setFont(lgBlackFont);
    }
    break;
  }
  case elementFileList: {
    auto* list = new FileScrollPane;
    widget = list;
    if (list == nullptr || list->init(coords[0], coords[1], coords[2], coords[3]) != 0) {
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init file list ");
    } else {
      int32_t savePane = 0;
      // Absent means a load list.
      if (file.readIdBoolean("SavePane", savePane) != 0)
        savePane = 0;
      list->savePane = savePane != 0;
      list->setStartDirectory(savePath.c_str());
      fileList = list;
    }
    break;
  }
  case elementPicture: {
    widget = new lObject;
    if (widget == nullptr || widget->init(coords[0], coords[1], coords[2], coords[3]) != 0)
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init picture ");
    else
      status = paintArt(widget->lport(), art, " Couldn't locate picture image ");
    break;
  }
  case elementSlider: {
    // The keys and the knob art are checked before the slider is created, so these early returns
    // have no widget to clean up.
    int32_t low = 0, high = 0, callbackNumber = 0;
    if (file.readIdLong("MinValue", low) != 0)
      return logisticsFail(screenFileMissingKey, " Couldn't locate min slider value");
    if (file.readIdLong("MaxValue", high) != 0)
      return logisticsFail(screenFileMissingKey, " Couldn't locate max slider value");
    if (file.readIdLong("Callback", callbackNumber) != 0)
      return logisticsFail(screenFileMissingKey, " Couldn't locate callback value");
    if (!artExists(lSliderKnobArt))
      return logisticsFail(screenFileNoArt, " Couldn't locate slider knob image ");
    auto* slider = new lSlider;
    widget = slider;
    if (slider == nullptr || slider->init(coords[0], coords[1], coords[2], coords[3]) != 0) {
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init slider ");
    } else {
      slider->setRange(low, high);
      slider->setCurrentValue(low);
      // Any other number leaves the slider without a routine.
      if (aEventRoutine routine = sliderRoutine(callbackNumber); routine != nullptr)
        slider->setEventRoutine(routine);
    }
    break;
  }
  case elementScrollText: {
    // Read before the list exists, for the same reason as the slider's keys.
    int32_t scrolls = 0;
    if (file.readIdBoolean("Scrolling", scrolls) != 0)
      return logisticsFail(screenFileMissingKey, " Couldn't locate Scrolling in textscrollpane ");
    auto* list = new lScrollTextObject;
    widget = list;
    if (list == nullptr || list->init(coords[0], coords[1], coords[2], coords[3], nullptr) != 0)
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init text list ");
    else
      list->setScrolling(scrolls != 0);
    break;
  }
  case elementGameList: {
    auto* list = new GameList;
    widget = list;
    if (list == nullptr || list->init(coords[0], coords[1], coords[2], coords[3], nullptr) != 0)
      status = logisticsFail(screenFileWidgetFailed, " Couldn't init session list ");
    break;
  }
  default:
    return logisticsFail(screenFileBadElement, " Illegal element type in Generic Screen ", block);
  }
  // The screen's shortcut pointers are compared before the delete so that none can outlive its
  // widget. If the allocation gave null, the comparisons merely replace null with null.
  if (status != 0) {
    if (widget == fileList)
      fileList = nullptr;
    if (widget == actionButton)
      actionButton = nullptr;
    if (widget == deleteButton)
      deleteButton = nullptr;
    if (widget == cancelButton)
      cancelButton = nullptr;
    dropWidget(widget);
    return status;
  }
  // From here on the widget belongs to the screen, and dropWidget is no longer this method's job.
  elements[index] = widget;
  elementTypes[index] = int8_t(type);
  addChild(widget);
  if (type == elementPicture) {
    widget->setDepth(index == 6 ? 245 : 246);
    widget->setEventRoutine(ImageHandleEvent);
  }
  widget->ShowGUIWindow(1);
  return 0;
}

// Makes the screen itself element 0. The full reader shows the port all splash screens share and
// reloads it only when the art changes; the base reader paints the art into a port of the screen's
// own.
int32_t GenericScreen::readBackground(VarEzaFile& file, int32_t index, const int32_t coords[4],
                                      bool full, const char* art) {
  // Together with the index test in readElement this fixes the rule from both sides: Element3
  // can't be a background, and Element0 can't be anything else.
  if (index != 0)
    return logisticsFail(screenFileBadElement,
                         full ? " If there's a background it MUST be the first element "
                              : " Background MUST be first element ");
  // Stays 0 in the base reader, which never asks for the key, so only the full reader can take a
  // palette from the art.
  int32_t useBackPalette = 0;
  if (full && file.readIdBoolean("UseBackPalette", useBackPalette) != 0)
    return logisticsFail(screenFileMissingKey,
                         " Could not find UseBackPalette for background Generic Screen init ");
  // readArtKey lets "NONE" through, but a background has to have a picture.
  if (isNone(art))
    return logisticsFail(screenFileNoArt, " Could not find background Art in Generic Screen ", art);
  if (full) {
    // A reference to the static pointer. The port must exist already; it is only refilled here.
    lPort*& shared = JxSplashScreen::genericPort;
    if (shared == nullptr)
      return logisticsFail(logisticsNoMemory, " Could not start background Generic Screen ");
    // If the last full screen used the same art, the shared port still holds it and the load is
    // skipped.
    if (strcasecmp(art, JxSplashScreen::genericPortFileName) != 0) {
      if (!artExists(art))
        return logisticsFail(screenFileNoArt, " Could not find background Art in Generic Screen ",
                             art);
      // The name is reset before the load, so a failed init can't leave the old name on a port
      // whose contents are in doubt. No request can match "None", as that art was refused above,
      // so the next screen loads afresh.
      std::strcpy(JxSplashScreen::genericPortFileName, "None");
      if (shared->init(art) != 0)
        return logisticsFail(screenFileNoArt, " Could not find background Art in Generic Screen ",
                             art);
      std::snprintf(JxSplashScreen::genericPortFileName, sizeof JxSplashScreen::genericPortFileName,
                    "%s", art);
    }
    if (lObject::init(coords[0], coords[1], coords[2], coords[3], nullptr, shared) != 0)
      return logisticsFail(screenFileWidgetFailed, " Could not start background Generic Screen ");
    // The shared port becomes the screen's own: it shows it, and destroy hands it back.
    ownPort = shared;
    objectPort = shared;
    parentPort = nullptr;
  } else {
    // Has to come before paintArt, which draws into ownPort.
    if (lObject::init(coords[0], coords[1], coords[2], coords[3]) != 0)
      return logisticsFail(screenFileWidgetFailed, " Could not start background Generic Screen ");
    if (int32_t status =
            paintArt(ownPort, art, " Could not find background Art in Generic Screen ");
        status != 0)
      return status;
  }
  std::snprintf(backgroundArt, sizeof backgroundArt, "%s", art);
  if (useBackPalette != 0) {
    palette = getPaletteFromArt(art);
    if (palette == nullptr)
      return logisticsErrorCode();
  }
  // This slot holds the screen itself, not a child, so code that deletes elements through the
  // array must leave it out.
  elements[0] = this;
  elementTypes[0] = int8_t(elementBackground);
  return 0;
}

// Gives an already initialised button its pictures, sounds and callback. All art names are read
// and checked before the first picture loads. On failure it only returns the code; readElement
// deletes the button.
int32_t GenericScreen::readButton(VarEzaFile& file, lButton* button, bool toggle, const char* art,
                                  bool full) {
  char gray[screenArtNameLimit + 1], down[screenArtNameLimit + 1], over[screenArtNameLimit + 1];
  if (int32_t status =
          readArtKey(file, "GreyArt", gray, " Could not Find gray button art in Generic Screen ");
      status != 0)
    return status;
  if (int32_t status =
          readArtKey(file, "PressArt", down, " Could not Find down button art in Generic Screen ");
      status != 0)
    return status;
  if (int32_t status = readArtKey(file, "OverArt", over,
                                  " Could not Find button rollover art in Generic Screen ");
      status != 0)
    return status;
  int32_t overSound = 0, pressSound = 0;
  if (file.readIdLong("OverSFX", overSound) != 0 || file.readIdLong("PressSFX", pressSound) != 0)
    return logisticsFail(screenFileMissingKey, " Could not Find Element Sound in Generic Screen ");

  struct Picture {
    const char* name;
    int32_t (lButton::*set)(const char*);
    const char* missing;
  };
  // Pairs each name with its setter and error text, so the loop below treats the four states
  // alike.
  const Picture pictures[4] = {
      {art, &lButton::setUpPicture, " Couldn't locate button upPicture image "},
      {gray, &lButton::setGrayPicture, " Couldn't locate button grayPicture image "},
      {down, &lButton::setDownPicture, " Couldn't locate button downPicture image "},
      {over, &lButton::setOverPicture, " Couldn't locate button overPicture image "},
  };
  for (const Picture& picture : pictures) {
    if (isNone(picture.name))
      continue;
    // The file is looked for first, so the setter runs only on art that is there.
    if (!artExists(picture.name) || (button->*picture.set)(picture.name) != 0)
      return logisticsFail(screenFileNoArt, picture.missing, picture.name);
  }
  if (toggle && isNone(art))
    button->setBackColor(255);
  button->SetTransparent(1);
  button->setOverSound(overSound);
  button->setPressSound(pressSound);

  int32_t number = 0;
  // A button without a Callback key is valid: it keeps its pictures and sounds and runs nothing.
  if (file.readIdLong("Callback", number) != 0)
    return 0;
  // A toggle gets through only by the return above; naming any callback number makes the screen
  // file invalid.
  if (toggle) {
    char value[16];
    std::snprintf(value, sizeof value, " %d", number);
    return logisticsFail(screenFileBadCallback, " Illegal callback value", value);
  }
  aCallbackFunction function = screenCallbackFunction(number);
  // The full reader takes any number that has a function. The base reader also stops at
  // callbackCancel, so a higher number is refused there even if it has one.
  const bool known = full ? function != nullptr : function != nullptr && number <= callbackCancel;
  if (!known) {
    // The multiplayer screens' buttons wait, gray, for their screens.
    if (full && isMultiplayerCallback(number)) {
      // Accepted without setExec, so the button has no function behind it.
      button->setGray(true);
      return 0;
    }
    char value[16];
    std::snprintf(value, sizeof value, " %d", number);
    return logisticsFail(screenFileBadCallback, " Illegal callback value", value);
  }
  button->callback()->setExec(function);
  // Load and Save share actionButton, so if a screen has both, the later element holds it. These
  // two and Delete start gray, while Cancel is left as it is.
  if (number == callbackLoadGame || number == callbackSaveGame) {
    actionButton = button;
    button->setGray(true);
  } else if (number == callbackDeleteGame) {
    deleteButton = button;
    button->setGray(true);
  } else if (number == callbackCancel) {
    cancelButton = button;
  }
  return 0;
}
