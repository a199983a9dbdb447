#pragma once
// The tactical map panel: the small multi-function panel in the top-left corner of the
// mission screen. It shows one of four views (the radar map, one unit's data sheet, the
// mission objectives, the salvage list or, in a network game, the chat log), chosen with the
// tab strip along its right edge, and carries the strike buttons, the map's scroll and zoom
// buttons, the command palette, the speaking pilot's video window and a help line. The whole
// panel slides off the left edge, leaving only its tab strip. One panel exists while a
// mission's terrain is loaded; main thread only.
//
// Objects the panel keeps across frames (the data unit, the salvage list) are held by part id
// and looked up when used, so a unit that leaves the world simply drops out.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"
#include "gui/aObject.h"
#include "gui/aPort.h"

class GameObject;
class Mover;
class VornRider;
class aButton;
class aChatWindow;
struct aEvent;
class aScrollTextObject;
class aToolButton;
class ArtilleryButton;
class ToolPalButton;
class VideoWindow;

// The panel's size and the map area (panel pixels, right and bottom edges outside).
inline constexpr int32_t tacticalPanelWidth = 140;
inline constexpr int32_t tacticalPanelHeight = 239;
inline constexpr int32_t tacticalMapLeft = 6;
inline constexpr int32_t tacticalMapTop = 34;
inline constexpr int32_t tacticalMapRight = 136;
inline constexpr int32_t tacticalMapBottom = 164;
inline constexpr int32_t tacticalMapSide = 130;
inline constexpr int32_t tacticalMapCentreX = 71;
inline constexpr int32_t tacticalMapCentreY = 99;
// The help line's area (inclusive) and the clicks below it that toggle the palette.
inline constexpr int32_t paletteClickTop = 225;

inline constexpr int32_t maxSalvage = 100;
inline constexpr int32_t palettePartCount = 8;
inline constexpr int32_t strikeButtonCount = 4;
inline constexpr int32_t crewPictureCount = 4;
inline constexpr int32_t locationColourCount = 48;

// Timers the panel and its buttons run (their event types are the timer numbers).
inline constexpr int32_t chatBlinkTimer = 1;
inline constexpr int32_t scrollStartTimer = 4;
inline constexpr int32_t scrollRepeatTimer = 5;

// Data view modes.
inline constexpr int8_t dataFrontArmour = 0;
inline constexpr int8_t dataRearArmour = 1;
inline constexpr int8_t dataPayload = 2;

enum TacmapDisplayTypes : int32_t {
  tacmapMap = 0,
  tacmapData = 1,
  tacmapMission = 2,
  tacmapSalvage = 3, // the chat log in a network game
};

// A view's scroll controls (panel pixels, inclusive).
struct TacRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool contains(int32_t x, int32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

class TacticalMap : public aObject {
public:
  TacticalMap();
  ~TacticalMap() override;

  // --- The panel: children, views, events, display, help line, slide, chat notice.
  using aObject::init;
  // 0, or a child's init error. Missing art or memory is fatal.
  int32_t init(int32_t x, int32_t y);
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void enter() override;
  void leave() override;
  void display() override;
  void HideMe(int hide) override;
  void SetDisplayType(int32_t type);
  // A chat line from a player: into the chat window, and the chat tab blinks when the chat
  // view is not in sight.
  void handleChatMessage(uint32_t sender, const void* message, size_t length);
  // The help line: the text shown (null: "Command Palette").
  void setHelpText(const char* text);

  // --- Controls: palette, order buttons, strikes.
  void TogglePalette();
  void updateOrderPalette();
  void toggleZoom();
  // Redraws the strike buttons (their counts changed).
  void drawStrikeButtons();

  // --- The map view: transform, zoom, scroll, drawing, revealed map.
  // The map's geometry (zoom 1), the terrain's overview picture and fogPort over the home
  // side's visibility map; init calls it first. 0, or fatal as the panel's art is.
  int32_t initMapView();
  // Gives the visibility map back to the terrain and frees the overview picture.
  void destroyMapView();
  // In place; panel non-zero: panel pixels with zoom and scroll, zero: the zoom-independent
  // 130-pixel square.
  void worldToTacMap(vector_3d& v, int32_t panel);
  // In place; z becomes the terrain height there.
  void tacMapToWorld(vector_3d& v, int32_t panel);
  void scrollMap(int32_t dx, int32_t dy);
  void setScrollMapPosition(int32_t x, int32_t y);
  void TMCZoomIn();
  void TMCZoomOut();
  // The world offset that brings p onto the zoom-independent map square; (0, 0, 0) when on it.
  vector_3d positionOnMap(vector_3d p);
  void centerOnObject(GameObject* object);
  // Decodes "name.gif" of the terrain folder, when it exists, into the visibility map.
  void setRevealedBitmap(const char* name);
  // The map view's drawing into the panel's port (timer line, terrain, fog, frames, objects).
  void drawMapView();
  void drawObjects();
  // Recomputes mapScale from the map's diagonal and the zoom.
  void computeMapScale();
  // The screen rectangle of the video window below its name strip: x, y, width, height.
  void GetVideoRect(int32_t rect[4]);

  // --- The data, mission and salvage views.
  void SetID(int32_t partId);
  void SetDataDisplayMode(int8_t mode, int32_t quiet);
  void GetColors();
  void DrawParts();
  void DrawBar();
  void drawPilot(VornRider* pilot);
  void drawWeapons();
  void drawDataView();
  void drawMissionView();
  // -1 listed (or listed already), 0 refused.
  int32_t AddSalvage(GameObject* object);
  // -1 removed, 0 not listed.
  int32_t RemoveSalvage(GameObject* object, int32_t refresh);
  void UpdateSalvage();
  void RefreshSalvage();
  void AddSalvageString(GameObject* object);
  // The data unit while it is in the world, else null.
  GameObject* dataObject();
  // Salvage entry i while its object is in the world, else null.
  GameObject* salvageObject(int32_t index);

  // Views and pictures.
  aPort terrainPicture;
  aPort fogPort;
  // The visibility map fogPort borrows (given back, never freed, at destroy).
  uint8_t* fogBuffer = nullptr;
  aPort mapBackground;
  aPort dataBackground;
  aPort missionBackground;
  aPort salvageBackground;
  int32_t displayType = tacmapMap;

  // Children.
  ArtilleryButton* strikeButtons[strikeButtonCount] = {};
  aToolButton* scrollButtons[4] = {}; // up, "left", down, "right"
  aToolButton* zoomInButton = nullptr;
  aToolButton* zoomOutButton = nullptr;
  VideoWindow* videoWindow = nullptr;
  aButton* frontButton = nullptr;
  aButton* rearButton = nullptr;
  aButton* payloadButton = nullptr;
  aButton* paletteToggle = nullptr;
  aObject* palette = nullptr;
  aObject* paletteOverlay = nullptr;
  ToolPalButton* paletteButtons[palettePartCount] = {};
  aObject* scrollUpMark = nullptr;
  aObject* scrollDownMark = nullptr;
  aScrollTextObject* textView = nullptr;
  aScrollTextObject* salvageView = nullptr;
  aChatWindow* chatWindow = nullptr;
  aObject* topTab = nullptr;
  aObject* tabStrip = nullptr;
  aObject* bottomTab = nullptr;
  aObject* chatBlinkers[2] = {};
  aPort crewPictures[crewPictureCount];

  // Map geometry.
  int32_t mapSize = 0;
  float mapDiagonal = 0.0f;
  float mapScale = 1.0f;
  int32_t zoom = 1;
  int32_t scrollX = 0;
  int32_t scrollY = 0;
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;

  // Salvage list, in the order added.
  std::vector<int32_t> salvage;
  int32_t salvageCount = 0;

  // Data view.
  int32_t dataUnitId = -1;
  int8_t dataMode = dataFrontArmour;
  int32_t dataDirty = 0;
  std::vector<uint8_t> damageShape;
  uint8_t locationColour[locationColourCount] = {};
  uint8_t destroyedTable[256] = {};

  // Help line.
  const char* helpText = nullptr;
  int32_t helpDirty = 1;
  int32_t helpLocked = 0;

  int32_t mouseInside = 0;
  int32_t mapClickPending = 0;
  int32_t chatBlinkOn = 0;
  double lastTimerDraw = -1.0;
  uint32_t lastSlowRedraw = 0;
  TacRect scrollArrowUp;
  TacRect scrollArrowDown;
  TacRect scrollBar;
  int32_t objectiveCirclesDone = 0;
  int32_t sensorCircles = 1;
  TacRect zoomInArea{112, 178, 137, 199};
  TacRect zoomOutArea{112, 199, 178, 219};
  // The panel's place before it slid away.
  int32_t homeBeforeSlideX = 0;
  int32_t homeBeforeSlideY = 0;

  // The panel's and its controls' own helpers.
  void makeOrderButtons();
  void releaseChatFocus();
  // Moves the scroll marks and sets the arrow and bar rectangles of a text view.
  void placeScrollControls(int32_t upMarkY, int32_t downMarkY, TacRect up, TacRect down,
                           TacRect bar);
  // The text view the scroll arrows move in the current view, or null.
  aScrollTextObject* scrolledView();
  // One line up (-1) or down (1).
  void scrollTextStep(int32_t direction);
  // -1 the pointer is over the up arrow, 1 the down arrow, 0 neither.
  int32_t arrowUnderPointer();
  void toggleChatBlink();
  void guiAddUniqueChatTimer();
  void runSlide();

  // The map view's own state.
  // Lays fogPort over the home side's visibility map (0 or a code), and gives it back.
  int32_t borrowVisibilityMap();
  void giveBackVisibilityMap();
  // The pane of the map area in the panel's port, which the map view's drawing is clipped to.
  _pane mapAreaPane();
  // Paints the home team's objective areas (value 20) into the visibility map, once.
  void paintObjectiveAreas();
};

// The one panel while a mission's terrain is loaded, else null.
extern TacticalMap* terrainTacticalMap;
// Texts loaded at init: the objectives' status (4) and type (5) names.
extern char* statusString[4];
extern char* typeString[5];
// The help line while a strike button waits for its target ("Calling %s").
extern char callingText[64];
// Always equals the panel's salvage count after an add or a remove.
extern int32_t realSalvageCount;
// The map view's blink: time gathered and the state (0.2 s on, 0.2 s off).
extern float tacFrameLength;
extern int32_t onNow;

// Makes the panel at (0, 0) on the screen window and installs it everywhere it is reached
// (the command interface's link, the world's salvage calls, the chat window, the keyboard
// scroll); the terrain's start-up calls it. 0 or the error.
int32_t createTerrainTacticalMap();
// Takes it all down again; the terrain's destroy calls it.
void destroyTerrainTacticalMap();
// Installs createTerrainTacticalMap and destroyTerrainTacticalMap as the terrain's hooks.
void installTacticalMapHooks();
