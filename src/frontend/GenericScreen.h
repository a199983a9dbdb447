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
  elementScrollText = 7, // a coloured text list (player lists, the modem list)
  elementGameList = 8,   // the LAN screen's session list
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
  callbackShowModemScreen = 12,
  callbackShowSerialScreen = 13,
  callbackShowLANScreen = 14,
  callbackShowInternet = 15,
  callbackCancelToConnect = 16,
  callbackCancelToLAN = 17,
  callbackHostGame = 18,
  callbackJoinGame = 19,
  callbackCreateSession = 20,
  callbackGO = 21,
  callbackLeave = 22,
  callbackWaitForCall = 23,
  callbackGetNumber = 24,
  callbackDial = 25,
  callbackSlideBrightness = 26,
  callbackSlideMusic = 27,
  callbackSlideRadio = 28,
  callbackSlideFX = 29,
  callbackCancelPrefs = 35,
  callbackWritePrefs = 36,
  callbackCreateSerialSession = 37,
  callbackSerialJoin = 38,
};

// Refusals of a screen file, each recorded through logisticsFail with the text that says which
// key or step failed. Screen files are shipped data, so a refusal stops the screen's making.
inline constexpr int32_t screenFileMissingKey = static_cast<int32_t>(0xCA3E0401u);
inline constexpr int32_t screenFileBadCallback = static_cast<int32_t>(0xCA3E0402u);
inline constexpr int32_t screenFileBadElement = static_cast<int32_t>(0xCA3E0403u);
inline constexpr int32_t screenFileNoArt = static_cast<int32_t>(0xCA3E0404u);
inline constexpr int32_t screenFileBadName = static_cast<int32_t>(0xCA3E0405u);
inline constexpr int32_t screenFileWidgetFailed = static_cast<int32_t>(0xCA3E0406u);

// Art names of at most this many characters (the key's buffer holds one more).
inline constexpr int32_t screenArtNameLimit = 249;
// Sizes and positions a screen file may give an element.
inline constexpr int32_t screenCoordLimit = 4096;

class GenericScreen : public lObject {
public:
  GenericScreen() = default;
  ~GenericScreen() override;

  using lObject::init;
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

  // ---- Kept beside the elements: each element's type (-1 for an empty slot), and the
  // background art the screen was made with (shared-port screens put it back when shown).
  int8_t* elementTypes = nullptr;
  char backgroundArt[screenArtNameLimit + 1] = {};

protected:
  // The reader shared by both classes; `full` is JxSplashScreen's reader.
  int32_t readScreen(VarEzaFile& file, bool full);
  int32_t readElement(VarEzaFile& file, int32_t index, bool full);
  int32_t readBackground(VarEzaFile& file, int32_t index, const int32_t coords[4], bool full,
                         const char* art);
  int32_t readButton(VarEzaFile& file, lButton* button, bool toggle, const char* art, bool full);
  // The main screen's gray elements as the campaign, saves and machine allow.
  void grayMainScreenElements();
  void setElementGray(int32_t index, bool gray);
  // Puts this screen's background into the shared port when another screen's is there.
  void restoreSharedBackground();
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

  // ---- The Blocks block, read before the elements and checked after them: a block may name
  // only elements that were made.
  int32_t readBlocks(VarEzaFile& file);
  int32_t checkBlocks() const;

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
// know (the reader then fails with " Illegal callback value").
aCallbackFunction screenCallbackFunction(int32_t number);
// True for the multiplayer screens' numbers (12 to 25, 37, 38): their buttons are made gray and
// without a callback until those screens exist.
bool isMultiplayerCallback(int32_t number);
// True for an art name a screen file may give: a relative path under the art folder whose
// parts are plain names (no "..", no drive, no leading separator).
bool isScreenArtName(const char* name);
// The preferences sliders' event routines (26 to 29); null for any other number.
aEventRoutine sliderRoutine(int32_t number);
