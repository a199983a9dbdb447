// Saving, loading and deleting saved games from the load and save screens. Every name the
// player typed or picked passes the save-name check before it reaches a path. A save over an
// existing one replaces it in one step (the campaign writer writes atomically), so nothing is
// deleted first and a failed save leaves the old file whole.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignLoad.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/SaveName.h"
#include "frontend/BriefingScreen.h"
#include "frontend/FileScrollPane.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "frontend/lButton.h"
#include "frontend/lEvents.h"
#include "frontend/lSound.h"
#include "frontend/lTextObject.h"
#include "gui/aEvent.h"
#include "platform/SystemFile.h"

namespace {

constexpr const char* emptyEntry = "<empty>";
constexpr const char* saveExtension = ".sav";
constexpr int32_t automaticNameText = 892; // "savegame%03i", the same in every language
constexpr int32_t deleteQuestionText = 116;
constexpr int32_t overwriteQuestionText = 117;
constexpr int32_t savedNoticeText = 118;
constexpr int32_t saveFailedText = 1100;
constexpr int32_t namesTakenText = 1101;
constexpr int32_t deleteFailedText = 1102;
constexpr int32_t savedNoticeMs = 3000;
constexpr int32_t automaticNameLimit = 1000;

// The name the save is going to be written under, checked.
char pendingSaveName[saveNameMaxLength + 1] = {};

FileScrollPane* saveList() {
  return logView.saveScreen != nullptr ? logView.saveScreen->fileList : nullptr;
}

bool saveExists(const char* name) {
  return SystemFile::exists(campaignFilePath(name, saveExtension).c_str());
}

// "savegame%03i" (the table's text) with the number in place of its "%03i".
std::string numberedName(const std::string& pattern, int32_t n) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", int(n));
  std::string text = pattern;
  const size_t at = text.find("%03i");
  if (at != std::string::npos)
    text.replace(at, 4, number);
  else
    text += number;
  return text;
}

// The first automatic name no save has; false when all are taken.
bool automaticName(char* out, size_t size) {
  char pattern[150] = {};
  cLoadString(automaticNameText, pattern, int32_t(sizeof pattern));
  const std::string base = pattern[0] != '\0' ? pattern : "savegame%03i";
  for (int32_t n = 0; n < automaticNameLimit; ++n) {
    char checked[saveNameMaxLength + 1];
    if (!sanitizeSaveName(numberedName(base, n).c_str(), checked, sizeof checked))
      continue;
    if (!saveExists(checked)) {
      std::snprintf(out, size, "%s", checked);
      return true;
    }
  }
  return false;
}

// The selected entry takes `name` (a copy on the logistics heap).
void renameSelected(FileScrollPane* list, const char* name) {
  if (list == nullptr || list->fileNames == nullptr || list->selectedIndex < 0 ||
      list->selectedIndex >= list->fileCount)
    return;
  char* copy = logCopyText(name, saveNameMaxLength);
  if (copy == nullptr)
    return;
  logFree(list->fileNames[list->selectedIndex]);
  list->fileNames[list->selectedIndex] = copy;
}

void refill(FileScrollPane* list) {
  if (list == nullptr)
    return;
  list->getAllFiles(saveExtension);
  list->drawFiles();
}

void refillBoth() {
  refill(logView.loadScreen != nullptr ? logView.loadScreen->fileList : nullptr);
  refill(saveList());
}

void setGray(lButton* button, bool gray) {
  if (button == nullptr)
    return;
  button->setGray(gray);
  button->draw();
}

} // namespace

void LoadGame() {
  FileScrollPane* list = logView.loadScreen != nullptr ? logView.loadScreen->fileList : nullptr;
  const char* entry = selectedEntry(list);
  if (entry == nullptr || globalLogPtr == nullptr || selectedDamaged(list) ||
      std::strcmp(entry, emptyEntry) == 0)
    return;
  char name[saveNameMaxLength + 1];
  if (!sanitizeSaveName(entry, name, sizeof name))
    return;
  menuStopMusic();
  if (logView.briefingScreen != nullptr)
    logView.briefingScreen->showInfoBox(nullptr);
  if (globalLogPtr->loadCampaign(name, saveExtension, 0, 1) != 0) {
    // The campaign as it was stays; the player learns why.
    menuNotice(logisticsErrorText(), 0, nullptr);
    return;
  }
  setUpBriefingScreen(0);
  menuPlayTune(logisticsTune);
}

void SaveGame() {
  FileScrollPane* list = saveList();
  if (selectedEntry(list) == nullptr)
    return;
  if (nameFieldOpen(list)) {
    const char* typed = list->nameField->getText();
    renameSelected(list, typed[0] != '\0' ? typed : emptyEntry);
  }
  const char* entry = selectedEntry(list);
  char name[saveNameMaxLength + 1] = {};
  if (std::strcmp(entry, emptyEntry) == 0 || !sanitizeSaveName(entry, name, sizeof name)) {
    if (!automaticName(name, sizeof name)) {
      menuNotice(menuText(namesTakenText), 0, nullptr);
      return;
    }
  }
  renameSelected(list, name);
  std::snprintf(pendingSaveName, sizeof pendingSaveName, "%s", name);
  if (saveExists(name)) {
    menuQuestion(menuText(overwriteQuestionText), ClearForSaveGameCallback, nullptr);
    return;
  }
  SaveGameCallback();
}

// The old save is replaced by the new one in one step when it is written: deleting it first
// would lose it to a failed save.
void ClearForSaveGameCallback() { SaveGameCallback(); }

void SaveGameCallback() {
  FileScrollPane* list = saveList();
  menuStopMusic();
  const bool saved = globalLogPtr != nullptr && pendingSaveName[0] != '\0' &&
                     globalLogPtr->saveCampaign(pendingSaveName) == 0;
  if (!saved && list != nullptr)
    list->setSelectedFile(-1);
  refill(list);
  if (saved) {
    menuNotice(menuText(savedNoticeText), savedNoticeMs, SaveWorkedCallback);
    if (list != nullptr)
      list->closeNameField();
  } else {
    menuNotice(menuText(saveFailedText), 0, nullptr);
  }
  menuPlayTune(logisticsTune);
}

void SaveWorkedCallback(int32_t) {
  if (logView.saveScreen != nullptr)
    logView.saveScreen->ShowGUIWindow(0);
  returnToLogisticsScreen();
  menuPlayTune(logisticsTune);
}

void DeleteGame() {
  FileScrollPane* list = currentFileList();
  const char* entry = selectedEntry(list);
  if (entry == nullptr || list->multiplayerMode || std::strcmp(entry, emptyEntry) == 0)
    return;
  menuQuestion(menuText(deleteQuestionText), DeleteCallbackTrue, DeleteCallbackFalse);
  list->closeNameField();
}

void DeleteCallbackTrue() {
  FileScrollPane* list = currentFileList();
  const char* entry = selectedEntry(list);
  if (entry == nullptr)
    return;
  char name[saveNameMaxLength + 1];
  bool removed = false;
  if (sanitizeSaveName(entry, name, sizeof name)) {
    const std::string path = campaignFilePath(name, saveExtension);
    removed = SystemFile::remove(path.c_str()) == 0;
  }
  list->setSelectedFile(-1);
  refillBoth();
  if (!removed)
    menuNotice(menuText(deleteFailedText), 0, nullptr);
}

void DeleteCallbackFalse() {
  if (FileScrollPane* list = currentFileList(); list != nullptr)
    list->closeNameField();
}

void LoadSaveScreenHandleEvent(aObject* object, aEvent* event) {
  auto* screen = dynamic_cast<GenericScreen*>(object);
  if (screen == nullptr || event == nullptr || event->eventType != fileListEventType)
    return;
  FileScrollPane* list = screen->fileList;
  switch (event->data1) {
  case fileListSelected: {
    const char* entry = selectedEntry(list);
    // A damaged save can only be deleted.
    const bool damaged = selectedDamaged(list);
    setGray(screen->actionButton, damaged && screen == logView.loadScreen);
    const bool real = entry != nullptr && std::strcmp(entry, emptyEntry) != 0;
    // Mission packets are not the player's to delete from here.
    setGray(screen->deleteButton, !real || list->multiplayerMode);
    break;
  }
  case fileListCleared:
    setGray(screen->actionButton, true);
    setGray(screen->deleteButton, true);
    break;
  case fileListNameConfirmed:
    if (screen == logView.saveScreen) {
      if (screen->actionButton != nullptr)
        lPlaySound(screen->actionButton->getPressSound());
      SaveGame();
    }
    break;
  default:
    break;
  }
}
