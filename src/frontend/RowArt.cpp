// Pictures the rows may miss (portraits of pilots whose profile names a picture the data does
// not have): looked up under the art path and as given, and null when absent, where shipped
// art must exist and stops the program.

#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/LogisticsHeap.h"
#include "core/File.h"
#include "frontend/InventoryRows.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"

namespace {

// Profiles name pictures with or without the extension.
std::string withExtension(const char* name) {
  std::string file = name;
  if (file.find('.') == std::string::npos)
    file += ".tga";
  return file;
}

lPort* portFromFile(File& file) {
  const int32_t size = file.getLength();
  if (size <= 0)
    return nullptr;
  auto* bytes = static_cast<uint8_t*>(logMalloc(size_t(size)));
  if (bytes == nullptr)
    return nullptr;
  lPort* port = nullptr;
  if (file.read(bytes, size) == size) {
    port = new lPort;
    // Portraits of the pilot profiles are GIF pictures; the logistics art is TGA.
    if (port != nullptr && port->initFromArt(bytes, size_t(size)) != 0 &&
        port->initFromGif(bytes, size_t(size)) != 0) {
      delete port;
      port = nullptr;
    }
  }
  logFree(bytes);
  return port;
}

} // namespace

lPort* loadRowArt(const char* name) {
  if (name == nullptr || name[0] == '\0')
    return nullptr;
  File file;
  if (file.open((std::string(artPath) + name).c_str(), fileModeRead) != 0 &&
      file.open(name, fileModeRead) != 0)
    return nullptr;
  return portFromFile(file);
}

lPort* loadPortrait(const char* picture) {
  if (picture == nullptr || picture[0] == '\0')
    return nullptr;
  const std::string file = withExtension(picture);
  if (lPort* port = loadRowArt(("logart\\" + file).c_str()); port != nullptr)
    return port;
  return loadRowArt(file.c_str());
}

lPort* loadPortrait(int32_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "pilot%02d.tga", static_cast<int>(index));
  return loadPortrait(name);
}
