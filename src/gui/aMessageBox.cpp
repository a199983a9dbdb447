/*
 * Builds a centred box with a line of text and one button, and passes events that fall inside the
 * box to that button. init sizes the box from the text, creates the button, then paints face, text
 * and edge into the box's port. The button's callback is DestroyVersion, so the box ends through a
 * click and not by its own handler.
 */
#include "gui/aMessageBox.h"

#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

aMessageBox::~aMessageBox() { aMessageBox::destroy(); }

int32_t aMessageBox::init(const char* text) {
  return init(text, aTableFont(fontRowWhite, fontSizePlain));
}

int32_t aMessageBox::init(const char* text, const aFont* font) {
  if (font == nullptr)
    return messageBoxNoFont;
  const int32_t textWidth = font->width(text);
  const int32_t fontHeight = font->height();
  // The two cases meet without a jump: a width of 60 gives 72, 61 gives 73 and 59 stays at 72.
  const int32_t boxWidth =
      textWidth >= messageBoxNarrowText ? textWidth + 12 : messageBoxNarrowWidth;
  const int32_t boxHeight = fontHeight + 40;
  // Text 100 wide in a font 12 high makes a box of 112 x 52, which lies at (264, 214) on a 640 x
  // 480 display.
  if (int32_t status = aObject::init((guiDisplayWidth - boxWidth) / 2,
                                     (guiDisplayHeight - fontHeight - 40) / 2, boxWidth, boxHeight);
      status != 0)
    return status;

  // On a second init the old button is already out of the child list, since aObject::init has let
  // the children go.
  if (okButton != nullptr) {
    okButton->destroy();
    delete okButton;
  }
  okButton = new aButton;
  if (okButton == nullptr)
    return messageBoxNoMemory;
  if (int32_t status = okButton->init((boxWidth - 48) / 2, fontHeight + 14, 60, 20); status != 0)
    return status;
  okButton->setUpPicture(messageBoxOkPacket);
  okButton->setDownPicture(messageBoxOkDownPacket);
  okButton->callback()->setExec(DestroyVersion);
  // Set before addChild, which sorts the button among the children by depth.
  okButton->setDepth(100);
  addChild(okButton);
  okButton->draw();

  if (objectPort != nullptr && objectPort->frame() != nullptr) {
    VFX_pane_wipe(objectPort->frame(), messageBoxFaceColour);
    font->writeString(objectPort->frame(), (boxWidth - textWidth) / 2, 8, text, -1);
  }
  // Comes after the wipe, which would erase the edge.
  drawBox(messageBoxEdgeColour, -1, -1, -1, -1);
  return 0;
}

void aMessageBox::destroy() {
  if (okButton != nullptr) {
    okButton->destroy();
    delete okButton;
    okButton = nullptr;
  }
  aObject::destroy();
}

void aMessageBox::handleEvent(aEvent* event) {
  if (event == nullptr || okButton == nullptr || pointInside(event->x, event->y) == 0)
    return;
  // As a delivery of its own: the click's callback deletes this box, which must wait until the
  // button's handler has returned.
  aDeliverEvent(okButton, event);
}

aObject* aMakeMessageBox(const char* text) {
  auto* box = new aMessageBox;
  if (box == nullptr)
    return nullptr;
  if (box->init(text) != 0) {
    box->destroy();
    delete box;
    return nullptr;
  }
  return box;
}
