// A SMUTI text file (a mission briefing) rendered whole.

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"
#include "frontend/Smuti.h"

int32_t SMUTI::init(const char* path, aPort* target, int32_t width, int32_t* height) {
  File file;
  if (path == nullptr || file.open(path) != 0)
    return logisticsFail(smutiNoFile, "Could not open SMUTI file", path);
  const int32_t length = file.getLength();
  if (length < 0)
    return logisticsFail(smutiNoFile, "Could not open SMUTI file", path);
  // One byte more, so an empty file still gets a block.
  char* text = static_cast<char*>(logMalloc(static_cast<size_t>(length) + 1));
  if (text == nullptr)
    return logisticsFail(smutiNoMemory, "Not enough memory for SMUTI file", path);
  file.seek(0);
  if (length > 0 && file.read(text, length) != length) {
    logFree(text);
    return logisticsFail(smutiNoFile, "Could not read SMUTI file", path);
  }
  // Only the file's closing line end goes; a last line without one keeps every character.
  size_t used = static_cast<size_t>(length);
  while (used > 0 && (text[used - 1] == '\n' || text[used - 1] == '\r'))
    --used;
  const int32_t bottom = process(text, used, target, width, 0);
  logFree(text);
  if (height != nullptr)
    *height = bottom;
  return 0;
}
