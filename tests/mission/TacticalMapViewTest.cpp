// The map view's transform, scrolling, zoom and pictures over the fixture world.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TacticalMapViewFixture.h"
#include "gui/aButton.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMapPictures.h"
#include "render/Camera.h"
#include "support/FailureCapture.h"

namespace {

using TacticalMapView = TacticalMapViewFixture;

const vector_3d worldPoints[] = {{0.0f, 0.0f, 0.0f},        {1000.0f, -700.0f, 0.0f},
                                 {-3000.0f, 2500.0f, 0.0f}, {3839.0f, 3839.0f, 0.0f},
                                 {-17.5f, 0.25f, 0.0f},     {-3800.0f, -3800.0f, 0.0f}};

TEST_F(TacticalMapView, WorldToMapAndBackGivesThePointAtEveryZoomAndScroll) {
  makePanel();
  const int32_t scrolls[][2] = {{0, 0}, {30, -20}, {-49, 39}, {7, 7}};
  for (int32_t zoom : {1, 2, 4, 8})
    for (const auto& scroll : scrolls)
      for (int32_t panelPixels : {0, 1})
        for (const vector_3d& p : worldPoints) {
          panel->zoom = zoom;
          panel->computeMapScale();
          panel->scrollX = scroll[0];
          panel->scrollY = scroll[1];
          vector_3d v = p;
          panel->worldToTacMap(v, panelPixels);
          panel->tacMapToWorld(v, panelPixels);
          EXPECT_NEAR(v.x, p.x, 0.01) << zoom << " " << scroll[0] << " " << panelPixels;
          EXPECT_NEAR(v.y, p.y, 0.01) << zoom << " " << scroll[0] << " " << panelPixels;
        }
}

TEST_F(TacticalMapView, PictureCornersAreTheMidpointsOfTheMapEdges) {
  makePanel();
  // The map area (6, 34)-(135, 163) inclusive: its outer corners (6, 34) and (136, 164).
  struct Corner {
    float px, py, x, y;
  };
  const float h = halfMap();
  const Corner corners[] = {{6, 34, -h, 0}, {136, 34, 0, h}, {136, 164, h, 0}, {6, 164, 0, -h}};
  for (const Corner& corner : corners) {
    vector_3d v(corner.px, corner.py, 0.0f);
    panel->tacMapToWorld(v, 1);
    EXPECT_NEAR(v.x, corner.x, 0.05) << corner.px << ", " << corner.py;
    EXPECT_NEAR(v.y, corner.y, 0.05) << corner.px << ", " << corner.py;
  }
  // The map's centre is the area's centre.
  vector_3d centre(0.0f, 0.0f, 0.0f);
  panel->worldToTacMap(centre, 1);
  EXPECT_FLOAT_EQ(centre.x, tacticalMapCentreX);
  EXPECT_FLOAT_EQ(centre.y, tacticalMapCentreY);
}

TEST_F(TacticalMapView, ScrollingMovesOnlyTheAxisThatStaysOnThePicture) {
  makePanel();
  panel->zoom = 2;
  // At zoom 2 the view is half the picture: scrollX from -50 to 49, scrollY from -40 to 39.
  struct Case {
    int32_t dx, dy, x, y;
  };
  const Case cases[] = {{10, 5, 10, 5}, {60, 5, 10, 10},      {5, -60, 15, 10},  {34, 29, 49, 39},
                        {1, 1, 49, 39}, {-99, -79, -50, -40}, {-1, 0, -50, -40}, {0, -1, -50, -40}};
  for (const Case& step : cases) {
    panel->scrollMap(step.dx, step.dy);
    EXPECT_EQ(panel->scrollX, step.x) << step.dx << ", " << step.dy;
    EXPECT_EQ(panel->scrollY, step.y) << step.dx << ", " << step.dy;
  }
  // At zoom 1 the whole picture shows and nothing scrolls.
  panel->zoom = 1;
  panel->scrollX = panel->scrollY = 0;
  panel->scrollMap(1, -1);
  EXPECT_EQ(panel->scrollX, 0);
  EXPECT_EQ(panel->scrollY, 0);
}

TEST_F(TacticalMapView, SetScrollPositionStepsBackOntoThePictureAndEndsForEveryStep) {
  makePanel();
  panel->zoom = 4;
  // At zoom 4: scrollX from -75 to 74, scrollY from -60 to 59.
  struct Case {
    int16_t step;
    int32_t x, y, endX, endY;
  };
  const Case cases[] = {
      {0, 1000, -1000, 74, -60}, // no step at all: clamped, as a step of 1 ends
      {1, 1000, -1000, 74, -60}, {1, 20, -20, 20, -20}, {5, 77, -63, 72, -58},
      {-3, 90, 90, 74, 59},      {200, 300, 0, 74, 0}, // a step past the range: the edge
  };
  for (const Case& c : cases) {
    iface->tacScrollSpeed = c.step;
    panel->setScrollMapPosition(c.x, c.y);
    EXPECT_EQ(panel->scrollX, c.endX) << "step " << c.step;
    EXPECT_EQ(panel->scrollY, c.endY) << "step " << c.step;
  }
  // At zoom 1 there is no other place than the middle.
  panel->zoom = 1;
  panel->setScrollMapPosition(12, -3);
  EXPECT_EQ(panel->scrollX, 0);
  EXPECT_EQ(panel->scrollY, 0);
}

TEST_F(TacticalMapView, ZoomStopsAtOneAndEightWithBitesAndButtonsOnlyWhenItMoves) {
  makePanel();
  Camera camera;
  camera.position = vector_3d(1500.0f, 400.0f, 0.0f);
  Camera* savedEye = eye;
  eye = &camera;
  const float scale1 = panel->mapScale;
  struct Step {
    bool in;
    int32_t zoom;
    int32_t sound; // -1: none
    int32_t zoomInGrayed, zoomOutGrayed, scrollGrayed;
  };
  const Step steps[] = {{true, 2, 68, 0, 0, 0},  {true, 4, 68, 0, 0, 0},  {true, 8, 68, 1, 0, 0},
                        {true, 8, -1, 1, 0, 0},  {false, 4, 69, 0, 0, 0}, {false, 2, 69, 0, 0, 0},
                        {false, 1, 69, 0, 1, 1}, {false, 1, -1, 0, 1, 1}};
  for (const Step& step : steps) {
    sounds.clear();
    if (step.in)
      panel->TMCZoomIn();
    else
      panel->TMCZoomOut();
    SCOPED_TRACE(testing::Message() << (step.in ? "in to " : "out to ") << step.zoom);
    EXPECT_EQ(panel->zoom, step.zoom);
    EXPECT_EQ(sounds, step.sound < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{step.sound});
    EXPECT_FLOAT_EQ(panel->mapScale, scale1 / float(step.zoom));
    EXPECT_EQ(panel->zoomInButton->grayed, step.zoomInGrayed);
    EXPECT_EQ(panel->zoomOutButton->grayed, step.zoomOutGrayed);
    for (aToolButton* button : panel->scrollButtons)
      EXPECT_EQ(button->grayed, step.scrollGrayed);
    if (step.zoom == 1) {
      EXPECT_EQ(panel->scrollX, 0);
      EXPECT_EQ(panel->scrollY, 0);
    } else {
      // The view is centred on the camera (to a picture pixel, held on the picture).
      vector_3d at = camera.position;
      panel->worldToTacMap(at, 1);
      EXPECT_NEAR(at.x, tacticalMapCentreX, step.zoom * 130.0f / overviewWidth + 0.01f);
      EXPECT_NEAR(at.y, tacticalMapCentreY, step.zoom * 130.0f / overviewHeight + 0.01f);
    }
  }
  eye = savedEye;
}

TEST_F(TacticalMapView, PositionOnMapGivesTheOffsetBackOntoTheSquare) {
  makePanel();
  panel->zoom = 4; // the square does not follow the zoom
  panel->computeMapScale();
  const vector_3d inside(500.0f, -800.0f, 3.0f);
  const vector_3d none = panel->positionOnMap(inside);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
  // The map's south-west corner lies outside the square that shows it turned.
  const vector_3d outside(-3800.0f, -3800.0f, 0.0f);
  const vector_3d offset = panel->positionOnMap(outside);
  EXPECT_NE(offset.x, 0.0f);
  EXPECT_EQ(offset.z, 0.0f);
  vector_3d back(outside.x - offset.x, outside.y - offset.y, 0.0f);
  panel->worldToTacMap(back, 0);
  EXPECT_NEAR(back.x, 0.0f, 0.01);
  EXPECT_NEAR(back.y, 65.0f, 0.01);
}

TEST_F(TacticalMapView, FogPortDrawsIntoTheVisibilityMapWithItsPaddedRowsAndNeverFreesIt) {
  makePanel();
  ASSERT_NE(panel->fogPort.bitmap(), nullptr);
  EXPECT_EQ(panel->fogPort.bits(), visibility.cells());
  EXPECT_EQ(panel->fogPort.width(), side);
  EXPECT_EQ(panel->fogPort.height(), side);
  EXPECT_EQ(panel->pictureWidth, overviewWidth);
  EXPECT_EQ(panel->pictureHeight, overviewHeight);
  // A pixel of the port is the cell of the same row and column; the pane ends at the map's
  // side, so the padding columns are never drawn.
  const _pane* pane = panel->fogPort.frame();
  EXPECT_EQ(pane->x1, side - 1);
  EXPECT_EQ(pane->y1, side - 1);
  EXPECT_EQ(panel->fogPort.bitmap()->wnd_x1, paddedSide - 1);
  panel->fogPort.bits()[size_t(7) * paddedSide + 59] = 0xFF;
  EXPECT_TRUE(visibility.getFlag(7, 59));
  // Given back: the map keeps its cells (ASan reports a free of them).
  panel->destroyMapView();
  EXPECT_EQ(panel->fogBuffer, nullptr);
  EXPECT_TRUE(visibility.getFlag(7, 59));
  visibility.setFlag(1, 1, 1);
  EXPECT_TRUE(visibility.getFlag(1, 1));
}

TEST_F(TacticalMapView, OverviewPicturesWithoutPixelsOrFileAreRefused) {
  struct Case {
    const char* name;
    int32_t width, height;
    int32_t status;
  };
  const Case cases[] = {
      {"wide0", 0, 10, tacMapBadPicture}, {"high0", 10, 0, tacMapBadPicture}, {"good", 3, 2, 0}};
  for (const Case& c : cases) {
    writeOverview(c.name, c.width, c.height);
    aPort picture;
    EXPECT_EQ(loadTacMapPicture(picture, folder.path.string() + "/" + c.name + ".tga"), c.status)
        << c.name;
  }
  aPort missing;
  EXPECT_EQ(loadTacMapPicture(missing, folder.path.string() + "/none.tga"), tacMapNoPicture);
  // The panel's start fails on it as on missing art.
  writeOverview("fixture", 0, 5);
  auto* bare = new TacticalMap;
  ASSERT_EQ(bare->aObject::init(0, 0, tacticalPanelWidth, tacticalPanelHeight), 0);
  EXPECT_THROW(bare->initMapView(), FailureRaised);
  bare->destroyMapView();
  bare->aObject::destroy();
  delete bare;
}

} // namespace
