/*
 * Attaches mainHolder to screenWindow and detaches it; the holder's parent doubles as the shown
 * state, making repeated calls harmless.
 */
#include "mission/ScenarioViews.h"

#include "gui/aObject.h"
#include "render/aMainWindow.h"

void showScenarioViews() {
  if (mainHolder == nullptr || screenWindow == nullptr || mainHolder->parent() != nullptr)
    return;
  screenWindow->addChild(mainHolder);
  mainHolder->ShowGUIWindow(1);
}

void hideScenarioViews() {
  if (mainHolder == nullptr || mainHolder->parent() == nullptr)
    return;
  mainHolder->parent()->removeChild(mainHolder);
}
