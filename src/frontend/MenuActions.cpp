/*
 * Carries out the shared work of the main menu's callbacks: sounds through the mission hooks,
 * texts, the message box, and changes of screen. Notices and questions reuse the single box in
 * controllerWidgets, so each sets the box up completely before activating it. A question parks its
 * two callbacks in file-level pointers until the box reports a result. The list helpers at the end
 * start from logView.currentScreen, which the screen switches keep up to date.
 */
#include "frontend/MenuActions.h"

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lDialogButton.h"
#include "frontend/lTextObject.h"
#include "mission/MissionHooks.h"

namespace {

constexpr int32_t okResult = 1;
constexpr int32_t cancelResult = 0;

// The box's callback receives only a result number, so the answers to the open question wait here.
// One question can be pending at a time.
void (*questionOk)() = nullptr;
void (*questionCancel)() = nullptr;

// Enter reports -1, the OK button 1; Escape and Cancel 0.
void questionClosed(int32_t result) {
  // Both pointers are copied and cleared before either runs, so a callback may open another
  // question without its new answers being wiped on return.
  void (*ok)() = questionOk;
  void (*cancel)() = questionCancel;
  questionOk = nullptr;
  questionCancel = nullptr;
  if (result != cancelResult) {
    if (ok != nullptr)
      ok();
  } else if (cancel != nullptr) {
    cancel();
  }
}

// Pictures, result and gray state are all set again, because the same button may have served a
// different notice or question before.
void setButton(lDialogButton* button, const char* up, const char* down, int32_t result) {
  if (button == nullptr)
    return;
  button->setUpPicture(up);
  button->setDownPicture(down);
  button->setResult(result);
  button->setGray(false);
  button->draw();
}

} // namespace

void menuStopMusic() {
  if (missionHooks.stopMusic != nullptr)
    missionHooks.stopMusic();
}

void menuPlayTune(int32_t tune) {
  if (missionHooks.playTune != nullptr)
    missionHooks.playTune(tune, true);
}

void menuPlayAnnouncer(int32_t bite) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(bite);
}

std::string menuText(int32_t number) {
  char text[512];
  cLoadString(number + languageOffset, text, int32_t(sizeof text));
  return text;
}

void menuNotice(const std::string& text, int32_t autoCloseMs, void (*onClose)(int32_t)) {
  ReusableDialog* box = controllerWidgets.messageBox;
  if (box == nullptr) {
    // Without a box the notice counts as closed at once, with the 0 its OK button would report, so
    // a caller waiting on onClose still continues.
    if (onClose != nullptr)
      onClose(0);
    return;
  }
  box->setText(text.c_str());
  box->setTwoButton(false);
  setButton(box->okButton(), "bh_okay.tga", "bg_okay.tga", 0);
  box->setCallback(onClose);
  box->setAutoClose(autoCloseMs, 0);
  box->activate();
}

void menuQuestion(const std::string& text, void (*onOk)(), void (*onCancel)()) {
  ReusableDialog* box = controllerWidgets.messageBox;
  if (box == nullptr)
    return;
  questionOk = onOk;
  questionCancel = onCancel;
  box->setText(text.c_str());
  box->setTwoButton(true);
  setButton(box->okButton(), "bh_okay.tga", "bg_okay.tga", okResult);
  setButton(box->cancelButton(), "bh_cancl.tga", "bg_cancl.tga", cancelResult);
  box->setCallback(questionClosed);
  // Clears a closing time left by an earlier notice, so the question waits for an answer.
  box->setAutoClose(0, 0);
  box->activate();
}

void showMenuSubScreen(JxSplashScreen* screen, int32_t screenId) {
  if (screen == nullptr)
    return;
  if (logView.mainScreen != nullptr)
    logView.mainScreen->ShowGUIWindow(0);
  logView.currentScreen = screen;
  screen->ShowGUIWindow(1);
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = screenId;
}

void returnToLogisticsScreen() {
  // Any id other than purchase or repair leads to the briefing, including the 0 used when there is
  // no controller.
  const int32_t previous = globalLogPtr != nullptr ? globalLogPtr->previousScreenId : 0;
  if (previous == logScreenPurchase)
    setUpPurchaseScreen(0);
  else if (previous == logScreenRepair)
    setUpRepairScreen(0);
  else
    setUpBriefingScreen(0);
}

FileScrollPane* currentFileList() {
  // Needed before the comparisons: a null current screen would equal a load screen that was never
  // made, and the next line would read through it.
  if (logView.currentScreen == nullptr)
    return nullptr;
  if (logView.currentScreen == logView.loadScreen)
    return logView.loadScreen->fileList;
  if (logView.currentScreen == logView.saveScreen)
    return logView.saveScreen->fileList;
  return nullptr;
}

const char* selectedEntry(const FileScrollPane* list) {
  if (list == nullptr || list->fileNames == nullptr || list->selectedIndex < 0 ||
      list->selectedIndex >= list->fileCount)
    return nullptr;
  return list->fileNames[list->selectedIndex];
}

bool selectedDamaged(const FileScrollPane* list) {
  // selectedEntry comes first because it proves the index is within the list before damaged is
  // indexed with it.
  return selectedEntry(list) != nullptr && list->damaged != nullptr &&
         list->damaged[list->selectedIndex] != 0;
}

bool nameFieldOpen(const FileScrollPane* list) {
  return list != nullptr && list->nameField != nullptr && list->nameField->getMaxLength() > 0;
}
