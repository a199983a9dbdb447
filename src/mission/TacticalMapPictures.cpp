// The map view's pictures: the terrain's overview picture, fogPort laid over the home side's
// visibility map, and the revealed-map picture decoded into that map at the scenario's start.

#include <cmath>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "core/Failure.h"
#include "core/File.h"
#include "draw/KitGif.h"
#include "gui/GuiHeap.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapPictures.h"
#include "render/Terrain.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Reads a whole file; false when it cannot be opened or read, or is empty or absurdly large.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  File file;
  if (file.open(path.c_str(), fileModeRead) != 0)
    return false;
  const int32_t length = file.getLength();
  if (length <= 0 || uint32_t(length) > tacMapPictureFileLimit)
    return false;
  bytes.resize(size_t(length));
  return file.read(bytes.data(), length) == length;
}

// The visibility map of the home side (the second side's when the home team is on it).
ByteFlag* homeVisibilityMap() {
  const bool second = homeTeam != nullptr && homeTeam == keshTeam;
  return second ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
}

} // namespace

int32_t loadTacMapPicture(aPort& picture, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes))
    return tacMapNoPicture;
  if (bytes.size() < tgaPictureHeader)
    return tacMapBadPicture;
  // A picture without pixels would give the view nothing to map and a zero divisor.
  const int32_t width = int16_t(uint16_t(bytes[12] | bytes[13] << 8));
  const int32_t height = int16_t(uint16_t(bytes[14] | bytes[15] << 8));
  if (width <= 0 || height <= 0)
    return tacMapBadPicture;
  if (picture.initFromTga(bytes.data(), bytes.size()) != 0)
    return tacMapBadPicture;
  return 0;
}

int32_t TacticalMap::initMapView() {
  zoom = 1;
  scrollX = 0;
  scrollY = 0;
  mapSize = Terrain::verticesBlockSide * Terrain::blocksMapSide;
  mapDiagonal =
      float(std::sqrt(2.0 * double(mapSize) * double(mapSize)) * Terrain::metersPerVertex);
  computeMapScale();

  const std::string name = Terrain::terrainName != nullptr ? Terrain::terrainName : "";
  int32_t status = loadTacMapPicture(terrainPicture, terrainPath + name + ".tga");
  if (status != 0) {
    Assert(0, uint32_t(status), " could not start tacticalMap ");
    return status;
  }
  pictureWidth = terrainPicture.width();
  pictureHeight = terrainPicture.height();

  status = borrowVisibilityMap();
  if (status != 0)
    Fatal(uint32_t(status), " Unable to create Port for TacMap ");
  return status;
}

int32_t TacticalMap::borrowVisibilityMap() {
  giveBackVisibilityMap();
  ByteFlag* map = homeVisibilityMap();
  if (map == nullptr || map->cells() == nullptr || mapSize <= 0 || map->rows() < mapSize ||
      map->columns() < mapSize)
    return tacMapNoVisibilityMap;
  if (fogPort.init(mapSize, mapSize) != 0)
    return tacMapNoVisibilityMap;
  // The port's own pixels go; it draws straight into the map, a row being as long as the
  // terrain keeps it (the columns may be padded beyond the map's side).
  _window* window = fogPort.bitmap();
  guiFree(window->buffer);
  window->buffer = map->cells();
  window->wnd_x1 = map->columns() - 1;
  window->wnd_y1 = map->rows() - 1;
  fogBuffer = map->cells();
  return 0;
}

void TacticalMap::giveBackVisibilityMap() {
  // The buffer belongs to the terrain: the port forgets it before it frees what is its own.
  if (fogBuffer != nullptr && fogPort.bitmap() != nullptr && fogPort.bitmap()->buffer == fogBuffer)
    fogPort.bitmap()->buffer = nullptr;
  fogBuffer = nullptr;
  fogPort.destroy();
}

void TacticalMap::destroyMapView() {
  giveBackVisibilityMap();
  terrainPicture.destroy();
  pictureWidth = 0;
  pictureHeight = 0;
}

void TacticalMap::setRevealedBitmap(const char* name) {
  if (name == nullptr || fogBuffer == nullptr || fogPort.frame() == nullptr)
    return;
  const std::string path = terrainPath + name + ".gif";
  if (!File::fileExists(path.c_str()))
    return;
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes) || VFX_GIF_resolution(bytes.data(), bytes.size()) == 0)
    return;
  // Clipped to the map's side: a larger picture cannot write past the map.
  VFX_GIF_draw(fogPort.frame(), bytes.data(), bytes.size());
}
