#pragma once
// The main holder of the view windows joins the screen while a scenario runs, so every display
// pass draws the battlefield through its panes, and leaves it before the cameras that own the
// panes go. Headless (no screen window) both do nothing.

void showScenarioViews();
void hideScenarioViews();
