#pragma once
// What the sound system installs in the hook tables of the layers under it: start-up's
// creation and destruction of soundSystem, the world's effects, mission play's announcer,
// music, static and frame update, the start-up window's sounds, the script routines' sound
// facet and the pilots' radio opener. Main thread only.

void installSoundHooks();
// Puts every entry installed above back to null.
void removeSoundHooks();

// Everything the sound system and the layers under it add to the program (mission play's
// registration, then the hooks above). The highest layer's registerGameLayers calls it.
void registerSoundLayers();
