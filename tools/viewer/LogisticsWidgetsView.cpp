// The logistics widgets' test screen: one of each widget of the screens between missions on a
// logistics heap, the help ticker and the controller's three dialogs.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ViewerScreen.h"
#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/PortFill.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "frontend/ScrollPane.h"
#include "frontend/Smuti.h"
#include "frontend/Ticker.h"
#include "frontend/lButton.h"
#include "frontend/lChatInput.h"
#include "frontend/lDialogButton.h"
#include "frontend/lPort.h"
#include "frontend/lSlider.h"
#include "frontend/lTextObject.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"

namespace {

// Used for the whole background and again behind the briefing text, so that the text's box does
// not stand out.
constexpr uint8_t screenColour = 16;
constexpr uint8_t buttonColour = 26;
constexpr int64_t scriptedKeyFrames = 10;

const char* const helpText =
    "Logistics widgets: M opens the message box, Q a question, P the purchase dialog (each "
    "press the next kind), R the refit question; Enter and Escape answer an open dialog; Esc "
    "with no dialog open quits. The buttons on the left show every state of a picture button.";

const char* const briefingText =
    "%fc6%fm%cOPERATION HIGHWATER%n%n%fc3%fsThe Kesh garrison at %fc2Tarn Ford%fc3 holds the "
    "only bridge for forty kilometres. Take it intact.%n%n%fc6Objectives:%n%t10%fc5Secure the "
    "bridge.%n%t10Destroy the three supply depots.%n%t10Keep losses under %fc1 50%% %fc5of "
    "your tonnage.";

// Neither pointer is owned. The text is not copied, so it has to outlive the entry; string
// literals do.
struct Label {
  aObject* button;
  const char* text;
};
// Read by paintLabel and paintScreen. It must be emptied when the buttons are deleted, as its
// entries point at them.
std::vector<Label> labels;
int32_t purchaseKind = 0;
int32_t spinnerCount = 0;
// Borrowed from controllerWidgets.holder; it is valid from buildScreen until
// deleteControllerWidgets.
lObject* screen = nullptr;

aFont* captionFont() { return aTableFont(fontRowWhite, fontSizeMedium); }

// Does nothing while there is no ticker, so callbacks need not check for one.
void tellTicker(const std::string& text) {
  if (logisticsTicker != nullptr)
    logisticsTicker->setString(text.c_str());
}

// What a dialog answered: in the ticker and on the standard output.
void tellResult(const std::string& text) {
  tellTicker(text);
  std::printf("viewer: %s\n", text.c_str());
  // Flushed at once, so that a script reading the output through a pipe sees each answer when it
  // is given.
  std::fflush(stdout);
}

// Finds the button's text in labels and centres it: a text 60 wide on a button 120 wide starts at
// 30. A button without an entry, or a missing font, leaves it blank.
void paintLabel(aObject* button) {
  for (const Label& label : labels)
    if (label.button == button)
      if (aFont* font = aTableFont(fontRowBlack, fontSizeMedium); font != nullptr)
        font->writeString(button->port() != nullptr ? button->port()->frame() : nullptr,
                          (button->width() - font->width(label.text)) / 2, 2, label.text, -1);
}

// Shared by the message box, the question and the refit dialog, so all three are reported as the
// message box.
void messageClosed(int32_t result) {
  tellResult("The message box closed with " + std::to_string(result));
}
void purchaseClosed(int32_t result, int32_t quantity) {
  tellResult("The purchase dialog closed with " + std::to_string(result) + ", quantity " +
             std::to_string(quantity));
}

// The callback is attached after showLogisticsMessage, which is passed only the text.
void openMessage() {
  showLogisticsMessage("The Ready Area has only room for 15 units. This box has one button.");
  if (controllerWidgets.messageBox != nullptr)
    controllerWidgets.messageBox->setCallback(messageClosed);
}

// Uses the same box as openMessage, so text, button count, pictures and callback are set anew
// before it is activated.
void openQuestion() {
  ReusableDialog* box = controllerWidgets.messageBox;
  if (box == nullptr)
    return;
  box->setText("Do you really want to leave the campaign? Progress since the last save is lost.");
  box->setTwoButton(true);
  box->okButton()->setUpPicture("bh_okay.tga");
  box->okButton()->setDownPicture("bg_okay.tga");
  // OK will answer -1, which is the number messageClosed then reports.
  box->okButton()->setResult(-1);
  box->cancelButton()->setUpPicture("bh_cancl.tga");
  box->cancelButton()->setDownPicture("bg_cancl.tga");
  // The buttons are redrawn after their pictures change and before the box is shown.
  box->okButton()->draw();
  box->cancelButton()->draw();
  box->setCallback(messageClosed);
  box->activate();
}

void openPurchase() {
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  if (dialog == nullptr)
    return;
  static const char* const names[] = {"Hawk HK-1",      "Hawk HK-1",     "Ada Voss",
                                      "Ada Voss",       "Large Laser",   "Large Laser",
                                      "Pike Hovertank", "Pike Hovertank"};
  // Each press takes the next of eight kinds and wraps from 7 to 0. Even kinds buy at 250 and odd
  // ones sell at -250, and names has one entry for each kind, so table and remainder have to
  // change together.
  const int32_t kind = purchaseKind;
  purchaseKind = (purchaseKind + 1) % 8;
  const bool selling = kind % 2 == 1;
  dialog->init(kind, selling ? -250 : 250, kind == purchaseBuyPilot ? 1 : -1, names[kind],
               selling ? "Sell for" : "Buy for", nullptr);
  dialog->setTwoButton(true);
  dialog->setCallback(purchaseClosed);
  dialog->activate();
}

void openRefit() {
  RefitDialog* dialog = controllerWidgets.refitDialog;
  if (dialog == nullptr)
    return;
  dialog->setText("Large Laser,Heat Sink,Jump Jet,SRM 6 Ammo");
  dialog->setTwoButton(true);
  // The loop tells the two buttons apart by address to give each its own pair of pictures.
  for (lDialogButton* button : {dialog->okButton(), dialog->cancelButton()}) {
    button->setUpPicture(button == dialog->okButton() ? "bh_okay.tga" : "bh_cancl.tga");
    button->setDownPicture(button == dialog->okButton() ? "bg_okay.tga" : "bg_cancl.tga");
  }
  dialog->okButton()->setResult(-1);
  dialog->setCallback(messageClosed);
  dialog->activate();
}

// Counts the calls, so the ticker shows how often the button runs its routine while it is held.
void spinnerStep() {
  ++spinnerCount;
  tellTicker("The spinner ran its routine " + std::to_string(spinnerCount) + " times");
}
void toggled() { tellTicker("The toggle changed"); }

// The open dialog (one that shows), if any.
aObject* openDialog() {
  // Asks the message box, then the refit dialog, then the purchase dialog, and returns the first
  // that is showing. Dialogs that exist but are hidden do not count.
  const ControllerWidgets& w = controllerWidgets;
  for (aObject* dialog : {static_cast<aObject*>(w.messageBox), static_cast<aObject*>(w.refitDialog),
                          static_cast<aObject*>(w.purchaseDialog)})
    if (dialog != nullptr && dialog->IsShowing() != 0)
      return dialog;
  return nullptr;
}

void answerDialog(uint8_t key) {
  // The key goes straight to the dialog, without passing through the message queue or the focus.
  // With no dialog open it is dropped.
  if (aObject* dialog = openDialog(); dialog != nullptr) {
    aEvent event;
    event.eventType = aEventKeyDown;
    event.keyCode = key;
    aDeliverEvent(dialog, &event);
  }
}

// The keys of the screen; true when taken.
bool screenKey(uint32_t key) {
  // Letters are commands only when no dialog is open and no field has the text focus; otherwise
  // typing an M into an edit field would open the message box.
  if (openDialog() != nullptr || guiInput.textFocus != nullptr)
    return false;
  switch (key) {
  case 'M':
    openMessage();
    return true;
  case 'Q':
    openQuestion();
    return true;
  case 'P':
    openPurchase();
    return true;
  case 'R':
    openRefit();
    return true;
  default:
    return false;
  }
}

// IRONVALE_VIEWER_KEYS: letters pressed one every scriptedKeyFrames frames; E answers the
// open dialog with Enter, X with Escape, U and D click its up and down arrows.
void pressScriptedKey(int64_t frame) {
  static const char* keys = std::getenv("IRONVALE_VIEWER_KEYS");
  if (keys == nullptr || frame % scriptedKeyFrames != 0)
    return;
  // The first letter is due at frame 10, the second at frame 20. Past the end of the string
  // nothing more is pressed.
  const size_t index = static_cast<size_t>(frame / scriptedKeyFrames - 1);
  if (index >= std::strlen(keys))
    return;
  const char key = keys[index];
  if (key == 'C') {
    // A real click through the input service on the "Message box" button.
    inputInjectMouseMotion(60, 308);
    inputInjectMouseButton(inputLeftButton, true, 60, 308);
    inputInjectMouseButton(inputLeftButton, false, 60, 308);
  } else if (key == 'E' || key == 'X') {
    answerDialog(key == 'E' ? vkReturn : vkEscape);
  } else if ((key == 'U' || key == 'D') && openDialog() == controllerWidgets.purchaseDialog) {
    aObject* dialog = controllerWidgets.purchaseDialog;
    // A press and a release at the same point make one click. The point is 150 to the right of the
    // dialog's corner, and 86 down for the up arrow or 94 down for the down arrow.
    for (int32_t type : {aEventLeftDown, aEventLeftUp}) {
      aEvent event;
      event.eventType = type;
      event.x = dialog->globalX() + 150;
      event.y = dialog->globalY() + (key == 'U' ? 86 : 94);
      aDeliverEvent(dialog, &event);
    }
  } else {
    // Other letters take the same path as real keys. U and D end here too when the purchase dialog
    // is not open, and screenKey ignores them.
    screenKey(static_cast<uint32_t>(key));
  }
}

// Takes over the widget in either case: if init fails it is deleted and null comes back, otherwise
// the screen gets it as a child. Callers must not touch their own pointer after a null result.
// Being initialised first, a broken widget never enters the tree.
template <typename T> T* addWidget(T* widget, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (widget == nullptr || widget->init(x, y, w, h) != 0) {
    delete widget;
    return nullptr;
  }
  screen->addChild(widget);
  return widget;
}

lButton* labelledButton(lButton* button, int32_t x, int32_t y, const char* text,
                        aCallbackFunction action) {
  if (addWidget(button, x, y, 120, 18) == nullptr)
    return nullptr;
  button->setBackColor(buttonColour);
  button->setPaintRoutine(paintLabel);
  // Entered before the draw below, because paintLabel looks the text up in labels when the button
  // paints itself.
  labels.push_back({button, text});
  if (action != nullptr)
    button->callback()->setExec(action);
  button->draw();
  return button;
}

// Picture buttons in each of their states, with the tactical panel's art.
void addButtons() {
  // The index selects the caption and the kind of button: 1 is grayed, 2 is a tool button and 3 a
  // spinner.
  const char* const states[] = {"normal", "gray", "toggle", "spinner"};
  for (int32_t n = 0; n < 4; ++n) {
    lButton* button = n == 2 ? new lToolButton : n == 3 ? new lSpinnerButton : new lButton;
    // The buttons stand at y 52, 82, 112 and 142. paintScreen finds their captions by these same
    // positions, so both places have to change together. One that fails leaves its gap.
    if (addWidget(button, 12, 52 + n * 30, 20, 20) == nullptr)
      continue;
    button->setUpPicture("mfdcbn00.tga");
    button->setOverPicture("mfdcbh00.tga");
    button->setDownPicture("mfdcbh00.tga");
    button->setGrayPicture("mfdcbg00.tga");
    button->setGray(n == 1);
    // The toggle starts on, so its pressed picture shows from the start.
    if (n == 2)
      static_cast<lToolButton*>(button)->on = true;
    if (n == 2)
      button->callback()->setExec(toggled);
    if (n == 3)
      button->callback()->setExec(spinnerStep);
    // Drawn last, after pictures, gray state and toggle are set, so that the first picture matches
    // them.
    button->draw();
    labels.push_back({button, states[n]});
  }
  labelledButton(new lButton, 12, 300, "Message box", openMessage);
  labelledButton(new lButton, 12, 324, "Question", openQuestion);
  labelledButton(new lButton, 12, 348, "Purchase", openPurchase);
  labelledButton(new lButton, 12, 372, "Refit", openRefit);
}

// The cast holds because addFields installs this routine on the slider alone.
void sliderMoved(aObject* object, aEvent*) {
  tellTicker("The slider stands at " +
             std::to_string(static_cast<lSlider*>(object)->currentValue()));
}

// An edit field of each character class, a slider and the chat input.
void addFields() {
  struct Field {
    int32_t characterClass;
    const char* text;
    int32_t capacity;
  };
  // The order has to match the captions in paintScreen, which are written by row number.
  const Field fields[] = {{lTextPrintable, "Ada Voss", 17},
                          {lTextDigits, "4000", 6},
                          {lTextAnyByte, "any byte", 24},
                          {lTextTwoToSix, "6", 2},
                          {lTextNotEditable, "not editable", 16}};
  int32_t y = 252;
  for (const Field& field : fields) {
    auto* edit = addWidget(new lTextObject, 260, y, 140, 16);
    // Advanced before the null test, so a field that fails leaves an empty row and the others stay
    // beside their captions.
    y += 22;
    if (edit == nullptr)
      continue;
    // The buffer with its capacity and character class is set up before the text is put in it.
    edit->initBuffer(field.capacity, field.characterClass);
    edit->setFont(aTableFont(fontRowWhite, fontSizeMedium));
    edit->setBackColor(field.characterClass == lTextNotEditable ? buttonColour : 31);
    edit->setStringBuffer(field.text);
  }
  // Shipped art that is missing stops the program; a data folder without the kit's art shows
  // the rest.
  auto haveArt = [](const char* name) {
    return File::fileExists((std::string(artPath) + name).c_str());
  };
  // One missing picture leaves out both widgets, as either of them would end the program.
  if (!haveArt(lSliderKnobArt) || !haveArt("lsbdw05.tga")) {
    std::fprintf(stderr, "viewer: no slider or chat input art in this data folder\n");
    return;
  }
  if (auto* slider = addWidget(new lSlider, 420, 260, 180, 12); slider != nullptr) {
    // The range comes before the value, and the routine last, so that setting the start value of
    // 128 does not replace the ticker's text.
    slider->setRange(0, 255);
    slider->setCurrentValue(128);
    slider->setEventRoutine(sliderMoved);
  }
  if (auto* chat = addWidget(new lChatInput, 420, 320, 200, 60); chat != nullptr)
    chat->draw();
}

// A scroll pane of 40 numbered rows.
void addScrollPane() {
  auto* pane = new ScrollPane;
  // On failure the pane is deleted and the rest of the screen is built without it.
  if (pane == nullptr || pane->init(200, 52, 200, 160) != 0) {
    delete pane;
    return;
  }
  screen->addChild(pane);
  aFont* font = aTableFont(fontRowGreen, fontSizeMedium);
  // Three pixels are added between rows, and 16 stands in when there is no font. A font 10 high
  // gives rows of 13 and a port 520 high, well over the pane's 160, so there is something to
  // scroll.
  const int32_t rowHeight = font != nullptr ? font->height() + 3 : 16;
  // Narrower than the pane by the scroll bar, which would otherwise cover the ends of the rows.
  lPort* rows = makeFilledPort(200 - scrollBarWidth, rowHeight * 40, scrollPaneFill);
  if (rows != nullptr && font != nullptr)
    for (int32_t row = 0; row < 40; ++row) {
      const std::string text = "Row " + std::to_string(row + 1) + " of the inventory";
      font->writeString(rows->frame(), 4, row * rowHeight + 1, text.c_str(), -1);
    }
  pane->setDisplayPort(rows, true, true);
  // Follows setDisplayPort, so the slider is set up with the rows already in the pane.
  pane->setUpSlider();
  pane->ShowGUIWindow(1);
}

// A briefing rendered by the formatted text renderer: measured, then drawn.
void addBriefing() {
  constexpr int32_t width = 200;
  // With a null port the text is only measured. The same width must be used for the drawing pass,
  // or its lines would break elsewhere and not fit the measured height.
  const int32_t height = smuti.process(briefingText, nullptr, width, 0);
  auto* text = new lObject;
  if (addWidget(text, 420, 52, width, height > 0 ? height : 1) == nullptr)
    return;
  // The background is filled before the second pass writes the text over it.
  text->FillBox(0, 0, int16_t(width - 1), int16_t(height - 1), screenColour);
  smuti.process(briefingText, text->lport(), width, 0);
}

// Draws the captions and edges that belong to no widget. The coordinates repeat those used when
// the widgets were added, so moving a widget means moving its caption here.
void paintScreen(aObject* object) {
  aFont* font = captionFont();
  if (font == nullptr || object->port() == nullptr)
    return;
  _pane* pane = object->port()->frame();
  font->writeString(pane, 40, 36, "Buttons", -1);
  font->writeString(pane, 200, 36, "Scroll pane", -1);
  font->writeString(pane, 420, 36, "Briefing", -1);
  font->writeString(pane, 12, 284, "Dialogs", -1);
  font->writeString(pane, 200, 236, "Edit fields", -1);
  const char* const classes[] = {"Text", "Digits", "Any", "2 to 6", "Fixed"};
  // Rows 22 apart, the step addFields uses, and two pixels below each field's top at 252.
  for (int32_t n = 0; n < 5; ++n)
    font->writeString(pane, 200, 254 + n * 22, classes[n], -1);
  font->writeString(pane, 420, 240, "Slider", -1);
  // The slider shows only its knob; its groove and the chat input's edge are the screen's.
  auto* self = static_cast<lObject*>(object);
  // The slider covers y 260 to 271, so these two rows run along its middle over its full width, x
  // 420 to 599.
  self->FillBox(420, 265, 599, 266, 22);
  // The chat input covers 420 to 619 by 320 to 379. The four lines run one pixel outside it, at
  // 419 and 620 and at 319 and 380, so the widget does not paint over them.
  self->FillBox(419, 319, 620, 319, 31);
  self->FillBox(419, 380, 620, 380, 31);
  self->FillBox(419, 319, 419, 380, 31);
  self->FillBox(620, 319, 620, 380, 31);
  font->writeString(pane, 420, 302, "Chat input", -1);
  // Writes each state's name to the right of its picture button. The dialog buttons also stand at
  // x 12, but start at y 300 and so do not match.
  for (int32_t n = 0; n < 4; ++n) {
    for (const Label& label : labels)
      if (label.button->y() == 52 + n * 30 && label.button->x() == 12)
        font->writeString(pane, 52, 54 + n * 30, label.text, -1);
  }
  font->writeString(pane, 12, 460, "M, Q, P, R open the dialogs; Esc quits", -1);
}

bool buildScreen() {
  // Comes first, because it makes the holder that addWidget puts everything into.
  if (makeControllerWidgets() != 0)
    return false;
  screen = controllerWidgets.holder;
  screen->FillBox(0, 0, 639, 479, screenColour);
  addButtons();
  addScrollPane();
  addBriefing();
  addFields();
  // Set after the widgets are built, since paintScreen reads the labels they entered, and before
  // the draw that runs it.
  screen->setPaintRoutine(paintScreen);
  screen->ShowGUIWindow(1);
  screen->draw();
  tellTicker(helpText);
  return true;
}

} // namespace

// Sets up the services the widgets need, builds the screen, runs the loop and releases everything
// again. A failed build skips only the loop and returns 1 after the same teardown.
int runLogisticsWidgetsView() {
  if (!openViewerScreen("Ironvale logistics widgets"))
    return 1;
  loadFonts();
  LoadStringTable();
  guiTimerManager = new aTimerManager;
  guiTimerManager->Init();
  ResourcePoints = 1000;
  int status = 0;
  // The heap is made first, and the screen is not built if that fails.
  if (!createLogisticsHeap(LogisticsHeapSize) || !buildScreen()) {
    std::fprintf(stderr, "viewer: cannot build the logistics widgets (run from a data folder)\n");
    status = 1;
  } else {
    const int64_t lastFrame = viewerExitAfterFrames();
    bool quit = false;
    for (int64_t frame = 1; !quit; ++frame) {
      pressScriptedKey(frame);
      InputMessage message;
      while (!quit && inputNextMessage(&message)) {
        // An open dialog hears Esc and Enter; without one Esc quits.
        if (message.message == msgKeyDown && openDialog() != nullptr &&
            (message.wParam == vkEscape || message.wParam == vkReturn)) {
          // The message goes no further, so the Escape that closes a dialog does not also quit the
          // viewer.
          answerDialog(static_cast<uint8_t>(message.wParam));
          continue;
        }
        // A letter taken as a command is kept from the window tree; the rest goes on to
        // viewerQuitMessage.
        if (message.message == msgKeyDown && screenKey(message.wParam))
          continue;
        quit = viewerQuitMessage(message);
      }
      // The display takes the pointer's position, which the mouse poll then reads.
      UpdateDisplay(0, 0, 0, 0, 0);
      CheckMouse();
      TimerCallback();
      if (lastFrame >= 0 && frame >= lastFrame)
        break;
      clockSleep(16);
    }
  }
  // Both hold pointers into the widget tree, so they are cleared before the widgets are deleted.
  labels.clear();
  screen = nullptr;
  deleteControllerWidgets();
  guiTimerManager->destroy();
  delete guiTimerManager;
  guiTimerManager = nullptr;
  // The heap outlives the widgets and the timer manager, which are taken down above.
  destroyLogisticsHeap();
  releaseFonts();
  UnloadStringTable();
  closeViewerScreen();
  return status;
}
