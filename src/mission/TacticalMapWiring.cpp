// The tactical map panel's place in the program: the terrain makes it with a mission's map
// and takes it down with it, and while it exists the command interface, the world's salvage
// calls, the chat and the keyboard scroll reach it. Without a screen (a headless run) no
// panel is made and all of them answer as "no panel".

#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aChatInput.h"
#include "gui/aChatWindow.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapLink.h"
#include "render/RenderHooks.h"
#include "world/WorldState.h"

namespace {

// What the command interface asks of the panel, answered by the one panel.
class PanelLink : public TacticalMapPanel {
public:
  explicit PanelLink(TacticalMap* map) : panel(map) {}
  void HideMe(int32_t hide) override { panel->HideMe(hide); }
  bool IsHidden() override { return panel->IsHidden() != 0; }
  void SetDisplayType(int32_t type) override { panel->SetDisplayType(type); }
  void SetID(int32_t partId) override { panel->SetID(partId); }
  void toggleZoom() override { panel->toggleZoom(); }
  void updateOrderPalette() override { panel->updateOrderPalette(); }
  void TogglePalette() override { panel->TogglePalette(); }
  void postMessage(int32_t message) override { aPostMessage(panel, message); }
  void setDepth(int32_t depth) override { panel->setDepth(depth); }
  bool chatHasFocus() override {
    aChatWindow* chat = panel->chatWindow;
    return chat != nullptr && guiInput.textFocus != nullptr &&
           (guiInput.textFocus == chat || guiInput.textFocus == chat->chatInput);
  }
  void focusChat() override {
    if (panel->chatWindow != nullptr && panel->chatWindow->chatInput != nullptr)
      guiSetText(panel->chatWindow->chatInput);
  }
  void drawStrikeButtons() override { panel->drawStrikeButtons(); }
  void show() override {
    panel->ShowGUIWindow(1);
    panel->draw();
  }

private:
  TacticalMap* panel;
};

PanelLink* panelLink = nullptr;

int32_t addSalvage(GameObject* object) {
  return terrainTacticalMap != nullptr ? terrainTacticalMap->AddSalvage(object) : 0;
}

int32_t removeSalvage(GameObject* object, int32_t refresh) {
  return terrainTacticalMap != nullptr ? terrainTacticalMap->RemoveSalvage(object, refresh) : 0;
}

void drawPanel() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->draw();
}

void chatToPanel(uint32_t from, const void* message, size_t length) {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->handleChatMessage(from, message, length);
}

void scrollPanel(int32_t dx, int32_t dy) {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->scrollMap(dx, dy);
}

} // namespace

int32_t createTerrainTacticalMap() {
  if (screenWindow == nullptr || terrainTacticalMap != nullptr)
    return 0;
  auto* panel = new TacticalMap;
  if (panel == nullptr)
    return 3;
  terrainTacticalMap = panel;
  if (const int32_t result = panel->init(0, 0); result != 0) {
    terrainTacticalMap = nullptr;
    panel->destroy();
    delete panel;
    return result;
  }
  screenWindow->addChild(panel);
  panelLink = new PanelLink(panel);
  setTacticalMapLink(panelLink);
  worldHooks.addSalvage = addSalvage;
  worldHooks.removeSalvage = removeSalvage;
  worldHooks.drawTacticalMap = drawPanel;
  chatHooks.tacticalMapChat = chatToPanel;
  guiHooks.scrollTacticalMap = scrollPanel;
  return 0;
}

void destroyTerrainTacticalMap() {
  worldHooks.addSalvage = nullptr;
  worldHooks.removeSalvage = nullptr;
  worldHooks.drawTacticalMap = nullptr;
  chatHooks.tacticalMapChat = nullptr;
  guiHooks.scrollTacticalMap = nullptr;
  setTacticalMapLink(nullptr);
  delete panelLink;
  panelLink = nullptr;
  TacticalMap* panel = terrainTacticalMap;
  if (panel == nullptr)
    return;
  terrainTacticalMap = nullptr;
  panel->destroy();
  delete panel;
}

void installTacticalMapHooks() {
  renderHooks.createTacticalMap = createTerrainTacticalMap;
  renderHooks.destroyTacticalMap = destroyTerrainTacticalMap;
}
