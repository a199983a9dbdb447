#pragma once
// The main menu and its sub-screens (load, save, preferences; later the multiplayer connect
// screens) are laid out by screen files: Ovt texts listing each screen's elements (background,
// buttons, fields, lists, sliders, toggles) with position, art, sounds and callback number, and
// optionally blocks (sub-pages) of which one is shown at a time. Every such screen draws over
// the one shared background port. Main thread only; everything on the logistics heap.

#include <cstdint>

#include "frontend/lObject.h"
#include "gui/aCallback.h"

class VarEzaFile;
class lButton;
class lPort;
class FileScrollPane;
struct aEvent;

// Element types of a screen file.
enum ScreenElementType : int32_t {
  elementBackground = 0,
  elementButton = 1,
  elementReserved2 = 2,
  elementReserved3 = 3,
  elementTextField = 4,
  elementFileList = 5,
  elementPicture = 6,
  elementScrollText = 7, // the multiplayer screens' text list (not built yet)
  elementGameList = 8,   // the multiplayer screens' session list (not built yet)
  elementSlider = 9,
  elementToggle = 10,
  elementTypeCount = 11
};

// Button callback numbers of the screen files.
enum ScreenCallback : int32_t {
  callbackNewCampaign = 0,
  callbackSaveScreen = 1,
  callbackLoadScreen = 2,
  callbackShowPreferences = 3,
  callbackConnectScreen = 4,
  callbackReplayCinema = 5,
  callbackReturnToGame = 6,
  callbackGameOverMan = 7,
  callbackLoadGame = 8,
  callbackSaveGame = 9,
  callbackDeleteGame = 10,
  callbackCancel = 11,
  // 12 to 25, 37 and 38: the multiplayer connect screens' callbacks.
  callbackSlideBrightness = 26,
  callbackSlideMusic = 27,
  callbackSlideRadio = 28,
  callbackSlideFX = 29,
  callbackCancelPrefs = 35,
  callbackWritePrefs = 36,
};

class GenericScreen : public lObject {
public:
  GenericScreen() = default;
  ~GenericScreen() override;

  // The base reader of a screen without blocks: element types 0, 1, 4 and 5 only, button
  // callbacks 0 to 11, the background in a port of the screen's own. 0 or the coded failure.
  virtual int32_t init(VarEzaFile& file);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void ShowGUIWindow(int show) override;

  // Element `index` (0 is the screen itself), or null when out of range or empty.
  lObject* element(int32_t index) const;

  lObject** elements = nullptr;
  int32_t numElements = 0;
  uint8_t* palette = nullptr; // 768 bytes of 0-63 red, green, blue, or none
  FileScrollPane* fileList = nullptr;
  lButton* actionButton = nullptr; // callback 8 or 9
  lButton* deleteButton = nullptr; // callback 10
  lButton* cancelButton = nullptr; // callback 11
};

class JxSplashScreen : public GenericScreen {
public:
  JxSplashScreen();
  ~JxSplashScreen() override;

  // The whole reader: every element type and the Blocks block. Adds the screen, hidden, to the
  // root screen window. 0 or the coded failure with nothing of the screen left made.
  int32_t init(VarEzaFile& file) override;
  void destroy() override;
  void ShowGUIWindow(int show) override;
  // Shows only the elements the block names (nothing for a block that does not exist).
  void showBlock(int32_t index);

  int32_t blockCount = -1;
  uint8_t** blocks = nullptr; // blockCount arrays of numElements bytes

  // Shared by every instance: the background art of the screen built last.
  static lPort* genericPort;
  static char genericPortFileName[256];
  static int32_t instanceCount;
};

// A new 768-byte palette (logistics heap) from an art file's colour map, each byte / 4; null
// with the coded failure "Error reading '%s'" when the file cannot be read.
uint8_t* getPaletteFromArt(const char* fileName);
// A picture element's event routine: every event goes to the parent screen.
void ImageHandleEvent(aObject* object, aEvent* event);

// The routine behind a button's callback number, or null for a number the screens do not
// know (the reader then fails with " Illegal callback value"). Multiplayer numbers answer null
// until their screens exist.
aCallbackFunction screenCallbackFunction(int32_t number);
// The preferences sliders' event routines (26 to 29); null for any other number.
aEventRoutine sliderRoutine(int32_t number);
