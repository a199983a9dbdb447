// The save and load list's mouse and messages: a press selects the line under it (and on a
// save list opens the name field over it), a double click runs the screen's action button,
// the scroll bar's timer gets the list's own arrow art back, and the name field's
// confirmation goes on to the screen.

#include <algorithm>

#include "app/AppFonts.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/lButton.h"
#include "frontend/lSound.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/aCallback.h"

namespace {

// The names stop short of the bar by this much (the bar and a margin).
constexpr int32_t fieldRightMargin = 18;
constexpr int32_t nameFieldBack = 31;
// Room for 31 characters and the terminator.
constexpr int32_t nameFieldBuffer = 32;
// A step of the position while an entry is brought into view, in percent.
constexpr double viewStep = 0.5;

} // namespace

void FileScrollPane::notifyParent(int32_t code, int32_t index) {
  if (parent() == nullptr)
    return;
  aEvent event;
  event.eventType = fileListEventType;
  event.data1 = code;
  event.data2 = index;
  aDeliverEvent(parent(), &event);
}

void FileScrollPane::scrollIntoView(int32_t index) {
  const int32_t paneHeight = height();
  while (index * lineHeight - getScrollOffset() < 0 && scrollPercent > 0.0)
    setScrollPos(std::max(0.0, scrollPercent - viewStep));
  while ((index + 1) * lineHeight - getScrollOffset() > paneHeight && scrollPercent < maxPercent)
    setScrollPos(std::min(maxPercent, scrollPercent + viewStep));
}

void FileScrollPane::setSelectedFile(int32_t index) {
  closeNameField();
  if (index < 0 || index >= fileCount) {
    selectedIndex = -1;
    drawFiles();
    notifyParent(fileListCleared, index);
    return;
  }
  scrollIntoView(index);
  selectedIndex = index;
  drawFiles();
  notifyParent(fileListSelected, index);
}

bool FileScrollPane::nameFieldOpen() const {
  return nameField != nullptr && nameField->parent() == this;
}

void FileScrollPane::closeNameField() {
  // Destroyed, not deleted: the next press sets the same object up again.
  if (nameField != nullptr)
    nameField->destroy();
}

void FileScrollPane::openNameField(int32_t index) {
  if (nameField == nullptr) {
    nameField = new lTextObject;
    if (nameField == nullptr)
      return;
  }
  int32_t y = index * lineHeight - getScrollOffset() - 1;
  int32_t fieldHeight = lineHeight;
  if (y < 0) {
    y = 0;
    fieldHeight = lineHeight - 1;
  }
  if (nameField->init(1, y, objectWidth - fieldRightMargin, fieldHeight) != 0) {
    nameField->destroy();
    return;
  }
  nameField->setCursorPos(0);
  nameField->setBackColor(nameFieldBack);
  nameField->setFont(lgBlackFont);
  nameField->FillBox(0, 0, int16_t(objectWidth - fieldRightMargin - 1), int16_t(fieldHeight - 1),
                     uint8_t(nameFieldBack));
  nameField->setClearOnFocus(true);
  nameField->initBuffer(nameFieldBuffer, lTextAnyByte);
  const char* name = fileNames != nullptr && fileNames[index] != nullptr ? fileNames[index] : "";
  nameField->setStringBuffer(name);
  addChild(nameField);
  // Focus last: the field clears an "<empty>" text as it takes it.
  guiSetText(nameField);
}

void FileScrollPane::runParentAction() {
  auto* screen = dynamic_cast<GenericScreen*>(parent());
  if (screen == nullptr || screen->actionButton == nullptr)
    return;
  lButton* action = screen->actionButton;
  // A gray action button refuses the double click as it refuses a press.
  if (action->isGray()) {
    lPlaySound(lGrayPressSound);
    return;
  }
  lPlaySound(action->getPressSound());
  if (lCallback* callback = action->callback())
    callback->exec();
}

void FileScrollPane::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  const int32_t type = event->eventType;
  ScrollPane::handleEvent(event);
  if (!isLive(this))
    return;
  switch (type) {
  case aEventLeftDown: {
    restoreArrows();
    closeNameField();
    const int32_t index = getFileAtPosition(event->x - globalX(), event->y - globalY());
    if (index < 0)
      return;
    if (index != selectedIndex) {
      setSelectedFile(index);
      if (!isLive(this))
        return;
    }
    draw();
    if (savePane)
      openNameField(index);
    break;
  }
  case aEventLeftDoubleClick: {
    // Over an open name field the field itself confirms the name (code 5 to the screen).
    if (nameFieldOpen())
      return;
    const int32_t index = getFileAtPosition(event->x - globalX(), event->y - globalY());
    if (index >= 0 && index == selectedIndex)
      runParentAction();
    break;
  }
  case aEventTimer:
  case aEventLeftUp:
    // The bar's repeat and its release draw the standard arrows; the list keeps its own.
    restoreArrows();
    break;
  case aEventTextFocus:
    // The list's own focus changes are not the screen's business; the field's messages are.
    if (event->data1 != aFocusGained && event->data1 != aFocusLost && parent() != nullptr)
      aDeliverEvent(parent(), event);
    break;
  default:
    break;
  }
}
