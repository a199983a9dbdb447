// The mission view: the home side's objectives with their type, state and time left.

#include <cmath>
#include <cstdio>

#include "gui/aTextScroll.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapViewRules.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// A null table entry becomes an empty string, because printing a null through %s is undefined. The
// index is not checked here, so callers pass one already mapped by objectiveTypeEntry or
// objectiveStatusEntry.
const char* entry(char* const* table, int32_t index) {
  return table[index] != nullptr ? table[index] : "";
}

} // namespace

void TacticalMap::drawMissionView() {
  if (textView == nullptr)
    return;
  // The text is rebuilt from nothing on each call, so the reader's scroll position is taken before
  // Clear and put back once the lines exist again.
  const int32_t scrolled = textView->firstVisiblePixel();
  textView->Clear();
  if (turn > 1 && homeTeam != nullptr && scenario != nullptr) {
    ScenarioObjectives& objectives = scenario->objectivesTable();
    const int32_t first = std::max(homeTeam->firstObjective, 0);
    // Added in 64 bits so that a large start plus count cannot wrap before the table's size caps
    // it.
    const int32_t last = std::min<int64_t>(int64_t(first) + std::max(homeTeam->objectiveCount, 0),
                                           objectives.count());
    char line[256];
    for (int32_t i = first; i < last; ++i) {
      const ObjectiveRecord& record = objectives.record(i);
      const uint8_t colour = objectiveColour(record.status);
      std::snprintf(line, sizeof line, "%d--%s", static_cast<int>(i - first + 1),
                    record.name.c_str());
      textView->PrintWrapped(line, colour, -1);
      std::snprintf(line, sizeof line, "      %s",
                    entry(typeString, objectiveTypeEntry(record.type)));
      textView->PrintWrapped(line, colour, -1);
      const float left = objectives.checkObjectiveTimer(i);
      if (left > 0.0f) {
        // The cap keeps the minutes within an int even for an infinite timer; 125.7 seconds prints
        // as 02:05.
        const double seconds = std::min<double>(left, 1.0e8);
        std::snprintf(line, sizeof line, "%02d:%02d", static_cast<int>(std::trunc(seconds / 60.0)),
                      static_cast<int>(std::floor(std::fmod(seconds, 60.0))));
        textView->Print(line, colour);
      } else {
        std::snprintf(line, sizeof line, "      %s",
                      entry(statusString, objectiveStatusEntry(record.status)));
        textView->PrintWrapped(line, colour, -1);
      }
      textView->Print(nullptr, lineHeading);
    }
  }
  textView->setFirstVisiblePixel(scrolled);
  textView->ResetPortSize();
  textView->PositionScrollTab();
}
