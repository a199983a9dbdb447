#pragma once
// The list of saved games (".sav"; ".mpk" mission packets in multiplayer mode) on the load and
// save screens, with the operation, mission and resource points of the selected save below
// it. On a save list a press opens a name field over the line; while a campaign is loaded the
// save list starts with the empty-file entry "<empty>" for a new save. Names are sorted
// (ignoring case) so every machine lists them alike; a save whose summary cannot be read is
// listed as damaged (red name, no labels) and cannot be loaded, only deleted.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/ScrollPane.h"

class lTextObject;

// Events the list sends its parent screen (type 30).
inline constexpr int32_t fileListEventType = 30;
inline constexpr int32_t fileListSelected = 1;
inline constexpr int32_t fileListCleared = 2;
inline constexpr int32_t fileListNameConfirmed = 5;

class FileScrollPane : public ScrollPane {
public:
  FileScrollPane() = default;
  ~FileScrollPane() override;

  using ScrollPane::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* artName = nullptr) override;
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void display() override;
  void setUpSlider() override;

  void setStartDirectory(const char* path);
  void setMultiplayer(bool flag);
  void getAllFiles(const char* extension);
  void setSelectedFile(int32_t index);
  int32_t getFileAtPosition(int32_t x, int32_t y) const;
  void drawFiles();
  // Closes (destroys, keeping the object) the name field when it is open.
  void closeNameField();

  // The selected entry's name, or null.
  const char* selectedName() const;
  // True for the empty-file entry and for a damaged save.
  bool selectedIsEmptyEntry() const;
  bool isDamaged(int32_t index) const;
  // True while the name field is open over a line of this list.
  bool nameFieldOpen() const;

  int32_t selectedIndex = -1;
  bool multiplayerMode = false;
  lObject* operationLabel = nullptr;
  lObject* missionLabel = nullptr;
  lObject* pointsLabel = nullptr;
  lPort* upArrowArt = nullptr;
  lPort* downArrowArt = nullptr;
  char* startDirectory = nullptr;
  char** fileNames = nullptr;
  int32_t* operations = nullptr;
  int32_t* missions = nullptr;
  int32_t* points = nullptr;
  uint8_t* damaged = nullptr; // per entry: 1 when its summary could not be read
  int32_t fileCount = 0;
  bool savePane = false;
  lTextObject* nameField = nullptr;
  int32_t lineHeight = 0;
  bool hasEmptyEntry = false; // entry 0 is the empty-file entry of a new save

private:
  void freeEntries();
  bool allocateEntries(int32_t count);
  void fillSummaries(const std::string& folder, const std::vector<std::string>& files);
  void readSummaries(const std::string& folder, const std::vector<std::string>& files);
  void restyleBar();
  int32_t makeLabels();
  void restoreArrows();
  void paintThumbEdges();
  void drawLabels();
  void scrollIntoView(int32_t index);
  void openNameField(int32_t index);
  void notifyParent(int32_t code, int32_t index);
  void runParentAction();
};
