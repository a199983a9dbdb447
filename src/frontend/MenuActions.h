#pragma once
// What the main menu's callbacks share: the sounds and music they start, the texts they show,
// the message box's questions and notices, and the switches between the menu's screens.

#include <cstdint>
#include <string>

class JxSplashScreen;
class FileScrollPane;

// Logistics music and the announcer, through the mission hooks (silent without them).
inline constexpr int32_t logisticsTune = 22;
void menuStopMusic();
void menuPlayTune(int32_t tune);
void menuPlayAnnouncer(int32_t bite);

// String-table text `number` plus the language offset.
std::string menuText(int32_t number);

// The message box with one OK button, closing itself after `autoCloseMs` when above 0 and
// reporting to `onClose` (may be null).
void menuNotice(const std::string& text, int32_t autoCloseMs, void (*onClose)(int32_t));
// The message box with OK and Cancel: `onOk` runs for OK or Enter, `onCancel` for Cancel or
// Escape (either may be null).
void menuQuestion(const std::string& text, void (*onOk)(), void (*onCancel)());

// Hides the main menu and shows `screen` as the current one with `screenId`; nothing without
// the screen.
void showMenuSubScreen(JxSplashScreen* screen, int32_t screenId);
// Back to the logistics screen used before the main menu: purchase, repair or briefing.
void returnToLogisticsScreen();

// The list of the current menu screen (load or save), or null.
FileScrollPane* currentFileList();
// The list's selected entry's name, or null when nothing (or nothing real) is selected.
const char* selectedEntry(const FileScrollPane* list);
// Whether the selected entry is a save whose summary could not be read.
bool selectedDamaged(const FileScrollPane* list);
// Whether the list's name field is open for typing.
bool nameFieldOpen(const FileScrollPane* list);
