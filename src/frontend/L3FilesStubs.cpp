// Placeholder until the save and load list exists (owner: l3files).
#include "frontend/FileScrollPane.h"

// Makes the save list answer as if it were empty: init fails with -1, no file is found at a
// position and no name is selected. Slider set-up, events, display and destroy go to ScrollPane
// unchanged.
FileScrollPane::~FileScrollPane() = default;
int32_t FileScrollPane::init(int32_t, int32_t, int32_t, int32_t, const char*) { return -1; }
void FileScrollPane::destroy() { ScrollPane::destroy(); }
void FileScrollPane::draw() {}
void FileScrollPane::handleEvent(aEvent* event) { ScrollPane::handleEvent(event); }
void FileScrollPane::display() { ScrollPane::display(); }
void FileScrollPane::setUpSlider() { ScrollPane::setUpSlider(); }
void FileScrollPane::setStartDirectory(const char*) {}
// The flag is stored, the one piece of state these members change themselves.
void FileScrollPane::setMultiplayer(bool flag) { multiplayerMode = flag; }
void FileScrollPane::getAllFiles(const char*) {}
void FileScrollPane::setSelectedFile(int32_t) {}
int32_t FileScrollPane::getFileAtPosition(int32_t, int32_t) const { return -1; }
void FileScrollPane::drawFiles() {}
void FileScrollPane::closeNameField() {}
// Null rather than an empty string, so a caller has to test before reading it as text.
const char* FileScrollPane::selectedName() const { return nullptr; }
bool FileScrollPane::selectedIsEmptyEntry() const { return false; }
bool FileScrollPane::isDamaged(int32_t) const { return false; }
