// The briefing screen's background: the slots the mission does not offer covered, the mission
// map's top-down picture in its square and, in multiplayer, the home team's drop zones marked
// on it.

#include <cmath>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "core/VarEzaFile.h"
#include "draw/KitLine.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/lPort.h"

namespace {

// The map's square on the screen, corners included.
constexpr int32_t mapLeft = 345, mapTop = 26, mapRight = 627, mapBottom = 308;
constexpr uint8_t markColour = 31;
// Each lead line starts 12 pixels below the top of its zone's label art, which drawBackground
// places at y 24, 136 and 248.
constexpr int32_t zoneLineY[dropZoneCount] = {36, 148, 260};

// The caller owns the returned port and must free it; a port whose init fails is freed here and
// null comes back.
lPort* loadArt(const char* name) {
  auto* art = new lPort;
  if (art != nullptr && art->init(name) == 0)
    return art;
  freePort(art);
  return nullptr;
}

void drawArtFile(lPort* port, const char* name, int32_t x, int32_t y) {
  lPort* art = loadArt(name);
  drawArt(art, port, x, y);
  freePort(art);
}

// The terrain's side in vertices and its vertex size from the map's ".ovt".
int32_t readTerrainSize(const std::string& map, int32_t* side, float* metersPerVertex) {
  VarEzaFile file;
  if (file.open((terrainPath + map + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, "Could not find terrain file from .TGA ", map.c_str());
  // The block must be found before the reads below, which look their variables up by name inside
  // it.
  if (file.seekBlock("TerrainData") != 0)
    return logisticsFail(logisticsBadFile, "Could not find TerrainData block in terrain .OVT file");
  int32_t verticesBlockSide = 0, blocksMapSide = 0;
  if (file.readIdLong("VerticesBlockSide", verticesBlockSide) != 0)
    return logisticsFail(logisticsBadFile,
                         "Could not find variable VerticesBlockSide in terrain .OVT file");
  if (file.readIdLong("BlocksMapSide", blocksMapSide) != 0)
    return logisticsFail(logisticsBadFile,
                         "Could not find variable BlocksMapSide in terrain .OVT file");
  // The value goes to the caller unchecked; briefingMapScale is what rejects zero, negative or
  // non-finite sizes.
  if (file.readIdFloat("MetersPerVertex", *metersPerVertex) != 0)
    return logisticsFail(logisticsBadFile,
                         "Could not find variable MetersPerVertex in terrain .OVT file");
  // The product is taken in 64 bits so it cannot overflow: 20 by 6 gives 120 vertices, while 65536
  // by 65536 gives 4294967296, which does not fit and becomes 0. A side of 0 still returns success
  // here and is refused later by briefingMapScale.
  const int64_t vertices = int64_t(verticesBlockSide) * int64_t(blocksMapSide);
  *side = vertices > 0 && vertices <= INT32_MAX ? static_cast<int32_t>(vertices) : 0;
  return 0;
}

// The picture scaled into the square, nearest pixel.
void drawMapPicture(const lPort* picture, lPort* port) {
  // The copy below writes straight into the port's pixels without clipping, so the port must reach
  // past the square's last column and row, 627 and 308.
  if (picture == nullptr || picture->bits() == nullptr || port == nullptr ||
      port->bits() == nullptr || port->width() <= mapRight || port->height() <= mapBottom)
    return;
  // The corners belong to the square, hence the added 1: 627 - 345 + 1 = 283 pixels.
  const int32_t size = mapRight - mapLeft + 1;
  for (int32_t y = 0; y < size; ++y) {
    // Since y stays below size, the source row stays below the picture's height: for a picture 512
    // high, the last row 282 reads row 282 * 512 / 283 = 510.
    const int32_t sy = static_cast<int32_t>(int64_t(y) * picture->height() / size);
    for (int32_t x = 0; x < size; ++x) {
      const int32_t sx = static_cast<int32_t>(int64_t(x) * picture->width() / size);
      port->bits()[size_t(mapTop + y) * size_t(port->width()) + size_t(mapLeft + x)] =
          picture->bits()[size_t(sy) * size_t(picture->width()) + size_t(sx)];
    }
  }
}

// Points outside the port are dropped, so marks near or past an edge need no clipping by the
// caller; the port and its pixels must not be null, which markZone checks.
void setPixel(lPort* port, int32_t x, int32_t y) {
  if (x >= 0 && y >= 0 && x < port->width() && y < port->height())
    port->bits()[size_t(y) * size_t(port->width()) + size_t(x)] = markColour;
}

// A zone's lead line from the label column to its point, with a cross there.
void markZone(lPort* port, int32_t zone, int32_t sx, int32_t sy) {
  if (port == nullptr || port->frame() == nullptr || port->bits() == nullptr)
    return;
  // The zone is not range-checked here and must be 0 to dropZoneCount - 1.
  const int32_t ly = zoneLineY[zone];
  // The line runs level to halfway between column 351 and the point, then slants to it: for sx 490
  // the bend is at 351 + 139 / 2 = 420.
  const int32_t bend = 351 + (sx - 351) / 2;
  VFX_line_draw(port->frame(), 343, ly, bend, ly, lineModeDraw, markColour);
  VFX_line_draw(port->frame(), bend, ly, sx, sy, lineModeDraw, markColour);
  VFX_line_draw(port->frame(), sx - 2, sy, sx + 2, sy, lineModeDraw, markColour);
  VFX_line_draw(port->frame(), sx, sy - 2, sx, sy + 2, lineModeDraw, markColour);
  // These four corners fill the middle of the cross to a solid 3 by 3 block, with the arms
  // sticking out of it.
  for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
    setPixel(port, sx + dx, sy + dy);
}

} // namespace

// Takes the terrain's diagonal in metres and divides it by 566: 120 vertices of 128 metres give
// about 21722 / 566 = 38.38. On failure the scale is left at 0, which must not reach
// briefingMapPoint, as it divides by it.
int32_t briefingMapScale(int32_t sideVertices, float metersPerVertex, float* scale) {
  *scale = 0.0f;
  // The negated comparison also catches NaN, which a plain "<= 0" test would let through.
  if (sideVertices <= 0 || !(metersPerVertex > 0.0f) || !std::isfinite(metersPerVertex))
    return logisticsFail(logisticsBadFile, " Bad map size in terrain .OVT file ");
  *scale = static_cast<float>(std::sqrt(2.0 * double(sideVertices) * double(sideVertices)) *
                              double(metersPerVertex) / 566.0);
  return 0;
}

// Turns the world by 45 degrees: the world's origin lands on (490, 172), growing x moves right and
// down, growing y right and up. At scale 38.38 the position (3838, 0) is 100 units out, 70.71 on
// each axis, and gives (560, 242).
void briefingMapPoint(float worldX, float worldY, float scale, int32_t* x, int32_t* y) {
  constexpr float r = 0.70710677f;
  const double sx = (r * double(worldX) + r * double(worldY)) / double(scale) + 490.0;
  const double sy = 172.0 - (r * double(worldY) - r * double(worldX)) / double(scale);
  // Far-off positions are kept on the screen's scale, never overflowing.
  *x = static_cast<int32_t>(std::fmax(-10000.0, std::fmin(10000.0, sx)));
  *y = static_cast<int32_t>(std::fmax(-10000.0, std::fmin(10000.0, sy)));
}

// Repaints in layers, so the order matters: the background wipes the port, then come the closed
// slots, the map, the labels and the zone marks. Blocks already in the slots are covered and have
// to be drawn again afterwards.
void BriefingScreen::drawBackground() {
  lPort* port = lport();
  if (background == nullptr)
    background = loadArt("logart\\lsbbk00.tga");
  drawArt(background, port, 0, 0);
  // Built once, from the background image and not from the screen, where a unit's block may
  // already cover the slot. The first slot's pixels serve for all slots in clearSlot.
  if (emptySlotImage == nullptr && background != nullptr && background->bits() != nullptr &&
      background->width() >= briefingSlotRects[0].right &&
      background->height() >= briefingSlotRects[0].bottom) {
    emptySlotImage = makeFilledPort(briefingSlotWidth, briefingSlotHeight, 16);
    for (int32_t y = 0; emptySlotImage != nullptr && y < briefingSlotHeight; ++y)
      for (int32_t x = 0; x < briefingSlotWidth; ++x)
        emptySlotImage->bits()[size_t(y) * briefingSlotWidth + size_t(x)] =
            background->bits()[size_t(briefingSlotRects[0].top + y) * size_t(background->width()) +
                               size_t(briefingSlotRects[0].left + x)];
  }
  Logistics* log = globalLogPtr;
  if (log != nullptr) {
    lPort* closed = loadArt("logart\\lsbdf06.tga");
    for (int32_t slot = 0; slot < briefingSlotCount; ++slot)
      if (log->dropSlots[slot].enabled == 0)
        drawArt(closed, port, briefingSlotRects[slot].left + 1, briefingSlotRects[slot].top + 1);
    freePort(closed);
  }

  int32_t side = 0;
  float metersPerVertex = 0.0f, scale = 0.0f;
  // No logistics or no map name both end as an empty string, which skips the map and leaves scaled
  // false.
  const std::string map = log != nullptr && log->mapFileName != nullptr ? log->mapFileName : "";
  bool scaled = false;
  if (!map.empty() && readTerrainSize(map, &side, &metersPerVertex) == 0) {
    lPort* picture = loadArt((terrainPath + map + ".log.tga").c_str());
    // A missing picture does not end the drawing: the scale comes from the terrain file alone, so
    // the zones can still be marked.
    if (picture == nullptr)
      logisticsFail(logisticsBadFile, " Unable to create Port for TacMap ");
    drawMapPicture(picture, port);
    freePort(picture);
    scaled = briefingMapScale(side, metersPerVertex, &scale) == 0;
  }

  drawArtFile(port, "logart\\lsbdf02.tga", 214, 24);
  const bool multiplayerGame = multiplayer != 0 || (log != nullptr && log->multiplayerInitialised);
  if (multiplayerGame && log != nullptr && scaled) {
    // Team 1 owns zones 3 to 5, any other team value 0 to 2.
    const int32_t first = log->homeTeam == 1 ? 3 : 0;
    for (int32_t zone = 0; zone < dropZoneCount; ++zone) {
      if (zone == 1)
        drawArtFile(port, "logart\\lsbdf03.tga", 214, 136);
      if (zone == 2)
        drawArtFile(port, "logart\\lsbdf04.tga", 214, 248);
      // The label above is drawn before this test, so it stays even when its zone is absent: with
      // 4 zones and home team 1, only zone 3 gets a mark.
      if (first + zone >= log->numDropZones)
        continue; // no such zone on the map
      int32_t sx = 0, sy = 0;
      briefingMapPoint(log->zoneX[first + zone], log->zoneY[first + zone], scale, &sx, &sy);
      markZone(port, zone, sx, sy);
    }
  }
  // Comes last because it draws the mission tab over the background and makes the mission page the
  // current one.
  setUpMission();
}
