#pragma once
// The purchase screen: the inventory pane on the left, the offer pane of the same kind on the
// right, the screen-switch and tab buttons. Buying and selling happen in the rows; the screen
// handles the help line, the buttons and the briefing button's blink.

#include <cstdint>

#include "frontend/lObject.h"

class ScrollPane;
class lPort;

class PurchaseScreen : public lObject {
public:
  PurchaseScreen() = default;
  ~PurchaseScreen() override;

  using lObject::init;
  // 0, or the coded failure recorded through logisticsFail.
  int32_t init();
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void ShowGUIWindow(int show) override;
  void drawBackground();

  ScrollPane* inventoryPane = nullptr; // 184 x 269 at (8, 107)
  ScrollPane* offerPane = nullptr;     // 426 x 460 at (211, 17)
  lPort* offerPorts[4] = {};           // by tab, built by the panes
  lPort* rowBackgrounds[4] = {};       // "lspbim00", "lspbip00", "lspbic00", "lspbiv00"
  // The timer of the briefing button's blink (the planning countdown of multiplayer).
  bool blinkTimerRunning = false;
};
