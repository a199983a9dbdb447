// Placeholder until the screen files are read (owner: l3screens).
#include "frontend/GenericScreen.h"

// Gives the menu screens bodies that read no file: both inits fail with -1, element finds nothing,
// and the other overrides fall back to the base class. The constructor does not create
// genericPort, so it stays null here. JxSplashScreen.cpp defines the same JxSplashScreen members,
// so a program can link just one of the two.
lPort* JxSplashScreen::genericPort = nullptr;
char JxSplashScreen::genericPortFileName[256] = "None";
int32_t JxSplashScreen::instanceCount = 0;

GenericScreen::~GenericScreen() = default;
int32_t GenericScreen::init(VarEzaFile&) { return -1; }
void GenericScreen::destroy() { lObject::destroy(); }
void GenericScreen::handleEvent(aEvent* event) { lObject::handleEvent(event); }
void GenericScreen::ShowGUIWindow(int show) { lObject::ShowGUIWindow(show); }
lObject* GenericScreen::element(int32_t) const { return nullptr; }
JxSplashScreen::JxSplashScreen() = default;
JxSplashScreen::~JxSplashScreen() = default;
int32_t JxSplashScreen::init(VarEzaFile&) { return -1; }
void JxSplashScreen::destroy() { GenericScreen::destroy(); }
void JxSplashScreen::ShowGUIWindow(int show) { GenericScreen::ShowGUIWindow(show); }
void JxSplashScreen::showBlock(int32_t) {}
uint8_t* getPaletteFromArt(const char*) { return nullptr; }
void ImageHandleEvent(aObject*, aEvent*) {}
// Null means there is no routine for the number, so the result must be tested before it is called.
aCallbackFunction screenCallbackFunction(int32_t) { return nullptr; }
aEventRoutine sliderRoutine(int32_t) { return nullptr; }
