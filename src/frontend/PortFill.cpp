/*
 * Makes and frees small one-colour ports; a port whose init fails goes through freePort too, so
 * the caller gets either a filled port or null.
 */
#include "frontend/PortFill.h"

#include "draw/KitPane.h"
#include "frontend/lPort.h"

lPort* makeFilledPort(int32_t width, int32_t height, uint8_t colour) {
  if (width <= 0 || height <= 0)
    return nullptr;
  lPort* port = new lPort;
  if (port == nullptr)
    return nullptr;
  if (port->init(width, height, true) != 0) {
    freePort(port);
    return nullptr;
  }
  VFX_pane_wipe(port->frame(), colour);
  return port;
}

void freePort(lPort*& port) {
  if (port == nullptr)
    return;
  port->destroy();
  delete port;
  port = nullptr;
}
