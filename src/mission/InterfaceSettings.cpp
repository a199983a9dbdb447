// The interface's settings file, block "Parameters". Values that would break their users are
// raised to the least that works: the shuffle divides by its frame count, a drag distance below
// 1 would start a drag box on every press, and a negative scroll delay has no meaning.

#include <algorithm>

#include "core/VarEzaFile.h"
#include "mission/InterfaceObject.h"

namespace {

// The value of a key, or `otherwise` when the block lacks it.
int16_t keyOr(VarEzaFile& file, const char* key, int16_t otherwise) {
  int16_t value = 0;
  return file.readIdShort(key, value) == 0 ? value : otherwise;
}

} // namespace

int32_t InterfaceObject::readSettings(const char* path) {
  VarEzaFile file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  result = file.seekBlock("Parameters");
  if (result != 0) {
    file.close();
    return result;
  }
  dragDistance = std::max<int16_t>(keyOr(file, "Drag Distance", defaultDragDistance), 1);
  scrollSpeed = keyOr(file, "Scroll Speed", defaultScrollSpeed);
  tacScrollSpeed = keyOr(file, "Tac Scroll Speed", defaultTacScrollSpeed);
  scrollStart = std::max<int16_t>(keyOr(file, "Scroll Start", defaultScrollStart), 0);
  shuffleFrames = std::max<int16_t>(keyOr(file, "Shuffle Frames", defaultShuffleFrames), 1);
  file.close();
  return 0;
}
