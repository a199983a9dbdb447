#pragma once
// The tactical map panel over the first sample mission, headless, for its data, mission and
// salvage views: the panel the terrain made (or one of the test's own), its text and salvage
// views and data buttons, the sample fonts, the art folder at the sample data, and the sounds
// the views play recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "mission/TacticalMap.h"

class Mover;
class aScrollTextObject;

class TacticalMapViewsFixture : public InterfaceFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }
  void SetUp() override;
  void TearDown() override;

  // The first own unit of that object class, or null.
  Mover* ownUnitOfClass(int32_t objectClass) const;
  // The lines of a text view, each as "colour:text".
  static std::vector<std::string> lines(const aScrollTextObject* view);
  // A window's port (the panel's when none), run-length coded row by row
  // ("y: colour*count ...").
  std::string portText(aObject* window = nullptr) const;

  TacticalMap* map = nullptr;
  static inline std::vector<int32_t> effects;
  static inline std::vector<int32_t> bites;

private:
  bool ownPanel = false;
  bool ownNames = false;
  std::string savedArtPath;
  float savedSkills[2] = {};
};
