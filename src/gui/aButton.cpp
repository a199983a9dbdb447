/*
 * Loads button pictures, draws the one that matches the button's state and turns mouse and timer
 * events into callback runs. Picture data is read whole into a GUI heap block, decoded into a port
 * and kept in one of three slots that the draw methods choose from. A plain button captures the
 * mouse at the press and completes the click at the release; the toggle and the arrow act at the
 * press instead. Since a callback may delete its button, handlers stop as soon as run returns
 * false.
 */
#include "gui/aButton.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "core/Failure.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "draw/KitPane.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"

namespace {

struct GuiBlock {
  void operator()(uint8_t* block) const { guiFree(block); }
};

// The whole of an open file, or null when it is empty or cannot be read whole.
std::unique_ptr<uint8_t, GuiBlock> readWhole(File& file, int32_t* size) {
  *size = file.isOpen() ? file.getLength() : 0;
  if (*size <= 0)
    return nullptr;
  std::unique_ptr<uint8_t, GuiBlock> data(static_cast<uint8_t*>(guiMalloc(size_t(*size))));
  // A short read counts as failure too: 900 bytes out of 1000 give null, and the partly filled
  // block is freed when data goes out of scope.
  if (data == nullptr || file.read(data.get(), *size) != *size)
    return nullptr;
  return data;
}

// A TGA picture of the art folder (artPath + name first, then name as given). Unlike a port's
// own loader, a picture that is not there is no reason to stop the program.
int32_t loadPicture(aPort* port, const char* file) {
  if (file == nullptr)
    return aButtonNoPicture;
  File source;
  if (source.open((std::string(artPath) + file).c_str(), fileModeRead) != 0)
    source.open(file, fileModeRead);
  int32_t size = 0;
  auto data = readWhole(source, &size);
  if (data == nullptr)
    return aButtonNoPicture;
  return port->initFromTga(data.get(), size_t(size)) == 0 ? 0 : aButtonNoPicture;
}

// A GIF picture from a packet of the art package.
int32_t loadPicture(aPort* port, int32_t packet) {
  if (artFile == nullptr || artFile->seekPacket(packet) != 0)
    return aButtonNoPicture;
  File child;
  if (child.open(artFile, artFile->getPacketSize(), -1) != 0)
    return aButtonNoPicture;
  int32_t size = 0;
  auto data = readWhole(child, &size);
  child.close();
  if (data == nullptr)
    return aButtonNoPicture;
  return port->initFromGif(data.get(), size_t(size)) == 0 ? 0 : aButtonNoPicture;
}

void reportMissing(const char* file, int32_t packet) {
  if (file != nullptr)
    std::fprintf(stderr, "Button picture '%s' could not be loaded\n", file);
  else
    std::fprintf(stderr, "Button picture packet %d could not be loaded\n", packet);
}

void copyPicture(aPort* picture, aPort* port, int transparent) {
  if (picture != nullptr && port != nullptr && port->frame() != nullptr)
    picture->copyTo(port->frame(), 0, 0, transparent);
}

void wipe(aPort* port, int32_t colour) {
  if (port != nullptr && port->frame() != nullptr)
    VFX_pane_wipe(port->frame(), colour);
}

} // namespace

aButton::~aButton() { aButton::destroy(); }

// Frees what an earlier init or setPicture left before making new callbacks, so init can be
// repeated without leaking them. The setup runs even when aObject::init fails, and that status is
// returned ahead of aButtonNoMemory.
int32_t aButton::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  delete upPicture;
  delete downPicture;
  delete grayPicture;
  upPicture = downPicture = grayPicture = nullptr;
  delete clickCallback;
  delete rightClickCallback;
  clickCallback = new aCallback;
  rightClickCallback = new aCallback;
  grayed = 0;
  framed = -1;
  setBackColor(0);
  wipe(objectPort, 0);
  if (status == 0 && (clickCallback == nullptr || rightClickCallback == nullptr))
    return aButtonNoMemory;
  return status;
}

void aButton::destroy() {
  delete upPicture;
  delete downPicture;
  delete grayPicture;
  upPicture = downPicture = grayPicture = nullptr;
  delete clickCallback;
  delete rightClickCallback;
  clickCallback = rightClickCallback = nullptr;
  aObject::destroy();
}

// Fills one slot, using the file loader when file is non-null and the packet loader otherwise. The
// old picture is deleted before the new one is loaded, so after a failure the slot is null rather
// than holding the previous picture.
int32_t aButton::setPicture(Slot slot, const char* file, int32_t packet) {
  aPort*& picture = slot == Slot::up ? upPicture : slot == Slot::down ? downPicture : grayPicture;
  delete picture;
  picture = nullptr;
  aPort* loaded = nullptr;
  try {
    loaded = new aPort;
  } catch (const std::bad_alloc&) {
    return aButtonNoMemory;
  }
  const int32_t status = file != nullptr ? loadPicture(loaded, file) : loadPicture(loaded, packet);
  if (status != 0) {
    delete loaded;
    reportMissing(file, packet);
    return status;
  }
  picture = loaded;
  // The button takes its size from the up or gray picture: a 16 by 12 up picture makes it 16 by
  // 12. A down picture leaves the size alone, so loading one does not change the clickable area.
  if (slot != Slot::down) {
    setBackColor(255);
    resize(picture->width(), picture->height());
  }
  return 0;
}

int32_t aButton::setUpPicture(const char* file) {
  // A null name is replaced by a non-null pointer, because setPicture would read null as a request
  // for packet 0.
  return setPicture(Slot::up, file != nullptr ? file : "", 0);
}
int32_t aButton::setUpPicture(int32_t packet) { return setPicture(Slot::up, nullptr, packet); }
int32_t aButton::setDownPicture(const char* file) {
  return setPicture(Slot::down, file != nullptr ? file : "", 0);
}
int32_t aButton::setDownPicture(int32_t packet) { return setPicture(Slot::down, nullptr, packet); }
int32_t aButton::setGrayPicture(const char* file) {
  return setPicture(Slot::gray, file != nullptr ? file : "", 0);
}
int32_t aButton::setGrayPicture(int32_t packet) { return setPicture(Slot::gray, nullptr, packet); }

bool aButton::pressedNow() const { return guiInput.grab == this && guiInput.hover == this; }

void aButton::draw() {
  aPort* picture = nullptr;
  if (grayed != 0) {
    if (framed != 0)
      drawFramed(0, -1);
    picture = grayPicture;
  } else if (pressedNow()) {
    if (framed != 0)
      drawFramed(-1, -1);
    picture = downPicture;
  } else {
    if (framed != 0)
      drawFramed(0, -1);
    picture = upPicture;
  }
  if (picture != nullptr)
    copyPicture(picture, objectPort, 0);
  else
    wipe(objectPort, backColor());
  aObject::draw();
}

// Event coordinates are global while x() and y() are relative to the parent, so the parent's
// origin is subtracted first. With the parent at 100 and a button at x 10, width 30, event x 139
// gives 39 and is inside, while 140 gives 40 and is outside.
bool aButton::releaseInside(const aEvent* event) {
  guiRelease();
  const int32_t px = event->x - (parentObject != nullptr ? parentObject->globalX() : 0);
  const int32_t py = event->y - (parentObject != nullptr ? parentObject->globalY() : 0);
  return px >= x() && px < x() + width() && py >= y() && py < y() + height();
}

bool aButton::run(aCallback* callback) {
  if (callback != nullptr)
    callback->exec();
  // A callback asks for deleteLater, so the button normally outlives it; one run outside any
  // event delivery may have deleted it at once.
  return isLive(this);
}

void aButton::handleEvent(aEvent* event) {
  if (event == nullptr || grayed != 0)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(this);
    draw();
    break;
  case aEventRightDown:
    guiGrab(this);
    break;
  case aEventLeftUp:
    if (guiInput.grab == this) {
      const bool inside = releaseInside(event);
      draw();
      if (inside && !run(clickCallback))
        return;
    }
    break;
  case aEventRightUp:
    if (guiInput.grab == this && releaseInside(event) && !run(rightClickCallback))
      return;
    break;
  default:
    break;
  }
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}

// Deals with the captured left release itself and passes other events to aButton. The redraw comes
// before the callback because nothing may use the button afterwards; a release outside still
// reaches eventRoutine.
void aCloseButton::handleEvent(aEvent* event) {
  if (event == nullptr || grayed != 0)
    return;
  if (event->eventType == aEventLeftUp && guiInput.grab == this) {
    const bool inside = releaseInside(event);
    draw();
    if (inside) {
      if (clickCallback != nullptr)
        clickCallback->exec();
      return;
    }
    if (eventRoutine != nullptr)
      eventRoutine(this, event);
    return;
  }
  aButton::handleEvent(event);
}

int32_t aToolButton::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  pushed = 0;
  return aButton::init(x, y, width, height, name);
}

void aToolButton::draw() {
  if (grayed != 0) {
    if (framed != 0)
      drawFramed(0, -1);
    if (grayPicture != nullptr)
      copyPicture(grayPicture, objectPort, -1);
    else
      wipe(objectPort, backColor());
  } else if (pushed != 0) {
    // In the pushed and up states the picture is copied first and the frame drawn over it, with 0
    // as drawFramed's second argument; without a picture that argument is -1. The first argument
    // is -1 while pushed and 0 otherwise.
    if (downPicture != nullptr) {
      copyPicture(downPicture, objectPort, -1);
      if (framed != 0)
        drawFramed(-1, 0);
    } else if (framed != 0) {
      drawFramed(-1, -1);
    }
  } else if (upPicture != nullptr) {
    copyPicture(upPicture, objectPort, -1);
    if (framed != 0)
      drawFramed(0, 0);
  } else if (framed != 0) {
    drawFramed(0, -1);
  }
  aObject::draw();
}

void aToolButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  // A left press on the toggle does not capture the mouse, so the release that follows finds no
  // grab in aButton::handleEvent and does not run the callback a second time. A grayed button also
  // takes this branch and its event is dropped there.
  if (event->eventType != aEventLeftDown || grayed != 0) {
    aButton::handleEvent(event);
    return;
  }
  pushed = pushed != 0 ? 0 : 1;
  draw();
  if (!run(clickCallback))
    return;
  aObject::handleEvent(event);
}

void aSpinnerButton::draw() {
  copyPicture(pushed != 0 ? downPicture : upPicture, objectPort, -1);
  aObject::draw();
}

// Held for 1.6 s, the arrow runs its callback at 0, 1250 and 1500 ms: the delay timer's expiry at
// 1000 ms runs nothing and just starts the repeat timer. Events end in aObject::handleEvent,
// bypassing the toggle and click logic of the classes in between.
void aSpinnerButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    pushed = -1;
    draw();
    guiGrab(this);
    guiAddTimer(this, spinnerDelayTimer, spinnerDelayMs, 0, 0, 0);
    if (!run(clickCallback))
      return;
    break;
  case aEventLeftUp:
    pushed = 0;
    draw();
    guiRelease();
    // The release can come before or after the switch between the timers, so both are removed; a
    // repeat timer left behind would go on stepping.
    guiRemoveTimer(this, spinnerDelayTimer);
    guiRemoveTimer(this, spinnerRepeatTimer);
    break;
  case aEventTimer:
    if (event->data1 == spinnerDelayTimer) {
      guiRemoveTimer(this, spinnerDelayTimer);
      guiAddTimer(this, spinnerRepeatTimer, spinnerRepeatMs, 0, 0, 0);
    } else if (event->data1 == spinnerRepeatTimer && !run(clickCallback)) {
      return;
    }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}

aSpinner::~aSpinner() { aSpinner::destroy(); }

int32_t aSpinner::init(int32_t x, int32_t y, int32_t width, int32_t height, const char*) {
  aObject* const owner = parent();
  if (owner == nullptr) {
    Fatal(0, "Hey Varrek! You have to set the parent before the init! Remember?");
    return aButtonNoMemory;
  }
  if (int32_t status = aObject::init(x, y, width, height, nullptr); status != 0)
    return status;
  setParent(owner);

  // The new arrows stay in locals until both are ready, so a failure can delete them and return
  // without having touched upArrow and downArrow.
  aSpinnerButton* arrows[2] = {};
  const int32_t pictures[2][2] = {{spinnerUpPacket, spinnerUpDownPacket},
                                  {spinnerDownPacket, spinnerDownDownPacket}};
  for (int i = 0; i < 2; ++i) {
    arrows[i] = new aSpinnerButton;
    if (arrows[i] == nullptr) {
      delete arrows[0];
      return aButtonNoMemory;
    }
    // The 10 by 10 size is a starting value that a loaded up picture replaces through resize; if
    // that picture is missing, it remains. This init also creates the callbacks that setMessage
    // fills below.
    if (int32_t status = arrows[i]->init(1, 1, 10, 10); status != 0) {
      delete arrows[0];
      if (i == 1)
        delete arrows[1];
      return status;
    }
    arrows[i]->setUpPicture(pictures[i][0]);
    arrows[i]->setDownPicture(pictures[i][1]);
    arrows[i]->draw();
  }
  delete upArrow;
  delete downArrow;
  upArrow = arrows[0];
  downArrow = arrows[1];

  // The arrows have their final sizes by now. Arrows of 11 by 8 and 11 by 9 give a spinner of 11
  // by 17, with the down arrow at y 8.
  resize(std::max(upArrow->width(), downArrow->width()), upArrow->height() + downArrow->height());
  addChild(upArrow);
  addChild(downArrow);
  upArrow->moveTo(0, 0, 0);
  downArrow->moveTo(0, upArrow->height(), 0);
  upArrow->callback()->setMessage(owner, aMessageSpinnerUp);
  downArrow->callback()->setMessage(owner, aMessageSpinnerDown);
  return 0;
}

void aSpinner::destroy() {
  for (aSpinnerButton** arrow : {&upArrow, &downArrow}) {
    if (*arrow != nullptr) {
      (*arrow)->destroy();
      delete *arrow;
      *arrow = nullptr;
    }
  }
  aObject::destroy();
}
