// The screens of the main menu: a screen file read whole, its sub-pages (blocks) of which one
// is shown at a time, and the one background port every such screen draws into.
#include <cstdio>
#include <cstring>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/VarEzaFile.h"
#include "frontend/ConnectScreens.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aTimerManager.h"

// Keeps a menu screen's pages as arrays of element numbers, and shows one page by hiding the
// screen's elements and then showing those the page names. readBlocks fills the arrays from the
// file and needs numElements set beforehand; checkBlocks tests them against the loaded elements,
// and showBlock uses them. The drawing port is shared between instances: the constructor makes it
// for the first and the destructor frees it with the last. A failed init calls destroy, which also
// copes with a half-read set of blocks.
lPort* JxSplashScreen::genericPort = nullptr;
char JxSplashScreen::genericPortFileName[256] = "None";
int32_t JxSplashScreen::instanceCount = 0;

JxSplashScreen::JxSplashScreen() {
  if (instanceCount == 0 && genericPort == nullptr) {
    genericPort = new lPort;
    std::strcpy(genericPortFileName, "None");
  }
  ++instanceCount;
}

JxSplashScreen::~JxSplashScreen() {
  JxSplashScreen::destroy();
  // The port outlives this screen while instanceCount is above 0, since other screens still draw
  // into it.
  if (--instanceCount == 0 && genericPort != nullptr) {
    genericPort->destroy();
    delete genericPort;
    genericPort = nullptr;
    std::strcpy(genericPortFileName, "None");
  }
}

int32_t JxSplashScreen::init(VarEzaFile& file) {
  const int32_t status = readScreen(file, true);
  if (status != 0) {
    // readScreen may have stopped halfway, so whatever it had loaded is released before the error
    // goes back.
    destroy();
    return status;
  }
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  lObject::ShowGUIWindow(0);
  return 0;
}

int32_t JxSplashScreen::readBlocks(VarEzaFile& file) {
  // A file with no Blocks section is valid: 0 is returned and blockCount stays as it was.
  if (file.seekBlock("Blocks") != 0)
    return 0;
  int32_t count = 0;
  if (file.readIdLong("Block Count", count) != 0)
    return logisticsFail(screenFileMissingKey, " Could not find block count in Generic Screen ");
  if (count < 0 || count > aMaxChildren)
    return logisticsFail(screenFileBadElement, " Bad block count in Generic Screen ");
  blocks = static_cast<uint8_t**>(logMalloc(sizeof(uint8_t*) * size_t(count > 0 ? count : 1)));
  if (blocks == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for Generic Screen blocks ");
  // Zeroed before the first row is allocated, so that destroy finds null, not garbage, in the rows
  // a failure left unmade.
  std::memset(blocks, 0, sizeof(uint8_t*) * size_t(count > 0 ? count : 1));
  blockCount = count;
  for (int32_t b = 0; b < count; ++b) {
    blocks[b] = static_cast<uint8_t*>(logMalloc(size_t(numElements)));
    if (blocks[b] == nullptr)
      return logisticsFail(logisticsNoMemory, " Not enough memory for Generic Screen blocks ");
    std::memset(blocks[b], 0, size_t(numElements));
    char key[32];
    std::snprintf(key, sizeof key, "Block%d", b);
    // A shorter array leaves the remaining entries 0 (shown by no block).
    if (file.readIdUCharArray(key, blocks[b], numElements) != 0)
      return logisticsFail(screenFileMissingKey, " Could not find block in Generic Screen ", key);
  }
  return 0;
}

int32_t JxSplashScreen::checkBlocks() const {
  for (int32_t b = 0; b < blockCount; ++b)
    for (int32_t i = 1; i < numElements; ++i) {
      // An entry is one byte holding an element number, and 0 means unused. With numElements 10,
      // an entry of 10 or more fails, as does 4 when elements[4] is null.
      const uint8_t named = blocks[b][i];
      if (named != 0 && (named >= numElements || elements[named] == nullptr)) {
        char key[32];
        std::snprintf(key, sizeof key, "Block%d", b);
        return logisticsFail(screenFileBadElement,
                             " Block names an element that does not exist in Generic Screen ", key);
      }
    }
  return 0;
}

void JxSplashScreen::destroy() {
  if (blocks != nullptr)
    for (int32_t b = 0; b < blockCount; ++b)
      logFree(blocks[b]);
  logFree(blocks);
  blocks = nullptr;
  // With -1, showBlock rejects every index until blocks are read again.
  blockCount = -1;
  GenericScreen::destroy();
}

void JxSplashScreen::ShowGUIWindow(int show) {
  // The LAN screen refreshes its session list, the ready room its player list, while shown.
  aObject* refreshed = nullptr;
  if (this == logView.lanScreen)
    refreshed = this;
  else if (this == logView.readyRoomScreen)
    refreshed = element(readyRoomPlayerList);
  if (refreshed != nullptr) {
    // Removing first keeps a second show from adding another timer beside the running one, and
    // makes hiding stop the refresh.
    guiRemoveTimer(refreshed, connectRefreshTimer);
    if (show != 0)
      guiAddTimer(refreshed, connectRefreshTimer, connectRefreshPeriod, 0, 0, 0);
  }
  GenericScreen::ShowGUIWindow(show);
}

void JxSplashScreen::showBlock(int32_t index) {
  if (index < 0 || index >= blockCount || blocks == nullptr)
    return;
  // Hiding comes first because an element may belong to several blocks. A block that begins 0, 3,
  // 5 and is otherwise 0 ends with elements 3 and 5 visible.
  for (int32_t i = 1; i < numElements; ++i)
    if (elements[i] != nullptr)
      elements[i]->ShowGUIWindow(0);
  const uint8_t* block = blocks[index];
  for (int32_t i = 1; i < numElements; ++i)
    if (block[i] != 0 && block[i] < numElements && elements[block[i]] != nullptr)
      elements[block[i]]->ShowGUIWindow(1);
}
