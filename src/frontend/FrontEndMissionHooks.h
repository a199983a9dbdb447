#pragma once
// Mission play's entries into the front end: it makes the logistics controller with its
// screens when the game enters the campaign (and after each mission), shows the current
// screen while its logistics state runs, and asks for the main menu or the briefing.

// Puts the entries into missionHooks.
void installFrontEndMissionHooks();
