// The cell search's dump: the last search's parents, costs and route, for finding out why a
// unit walked where it did.

#include <cstdio>
#include <string>

#include "ai/MoveMap.h"
#include "core/File.h"

namespace {

void append(std::string& text, const char* format, auto... values) {
  char line[128];
  std::snprintf(line, sizeof(line), format, values...);
  text += line;
}

} // namespace

void MoveMap::writeDebug(File* file) {
  if (file == nullptr || map == nullptr)
    return;
  std::string text;
  append(text, "Time = %.6f\n\n", static_cast<double>(calcTime));
  append(text, "Start = (%d, %d)\n", startR, startC);
  append(text, "Goal = (%d, %d)\n", goalR, goalC);
  // Parents as step offsets ("." none); costs with "#" for a blocked cell; the route as "*",
  // the start "S", goal cells "G", standing units "U".
  text += "PARENT:\n";
  for (int32_t r = 0; r < cellHeight; ++r) {
    for (int32_t c = 0; c < cellWidth; ++c) {
      const int32_t parent = cell(r, c).parent;
      if (parent < 0)
        text += "   .";
      else
        append(text, "%4d", parent);
    }
    text += "\n";
  }
  text += "-------\n";
  text += "MAP:\n";
  for (int32_t r = 0; r < cellHeight; ++r) {
    for (int32_t c = 0; c < cellWidth; ++c) {
      const int32_t cost = cell(r, c).cost;
      if (cost >= moveCellBlocked)
        text += "     #";
      else
        append(text, "%6d", cost);
    }
    text += "\n";
  }
  text += "-------\n";
  text += "PATH:\n";
  for (int32_t r = 0; r < cellHeight; ++r) {
    for (int32_t c = 0; c < cellWidth; ++c) {
      const MoveMapCell& at = cell(r, c);
      char mark = at.cost >= moveCellBlocked ? '#' : '.';
      if ((at.flags & moveCellOccupied) != 0)
        mark = 'U';
      if ((at.flags & moveCellGoal) != 0)
        mark = 'G';
      if ((at.flags & moveCellOnPath) != 0)
        mark = '*';
      if (r == startR && c == startC)
        mark = 'S';
      text += mark;
    }
    text += "\n";
  }
  text += "-------\n";
  file->write(text.data(), static_cast<int32_t>(text.size()));
}
