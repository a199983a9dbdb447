/*
 * Hands out the installed panel, or one shared inert panel while none is installed.
 */
#include "mission/TacticalMapLink.h"

namespace {

TacticalMapPanel* installed = nullptr;

} // namespace

TacticalMapPanel& tacticalMapLink() {
  static TacticalMapPanel none;
  return installed != nullptr ? *installed : none;
}

void setTacticalMapLink(TacticalMapPanel* panel) { installed = panel; }
