#pragma once
// What mission play installs in the application's and the window tree's hook tables: the
// controller's creation and destruction with its results screen and the scenario's start-up
// static (subsystemHooks), and the mission's answers to the input router (guiHooks). Main
// thread only.

void installMissionHooks();
// Puts every entry installed above back to null.
void removeMissionHooks();

// Everything mission play and the layers under it add to the program: the script debugger's
// window and network tests, the developer's battle and the hooks above. The highest layer's
// registerGameLayers calls it first.
void registerMissionLayers();
