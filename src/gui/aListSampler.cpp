/*
 * Builds a screen with one list box and one combo box, fills both with sample rows and takes them
 * down again on a right press. aMakeListSampler allocates the screen, runs init, hangs it under a
 * parent and draws it once; a failed init ends in delete, whose destructor runs destroy. The two
 * widget pointers are the state that init and destroy share.
 */
#include "gui/aListSampler.h"

#include <cstdio>

#include "draw/KitPane.h"
#include "gui/GuiInput.h"
#include "gui/aComboBox.h"
#include "gui/aListBox.h"
#include "gui/aPort.h"

namespace {

constexpr int32_t samplerBackColour = 8;

template <typename T> void discard(T*& widget) {
  // isLive only looks the address up, so a widget already deleted elsewhere is skipped. Clearing
  // the pointer makes a second destroy a no-op.
  if (widget != nullptr && aObject::isLive(widget)) {
    widget->destroy();
    delete widget;
  }
  widget = nullptr;
}

} // namespace

aListSampler::~aListSampler() { aListSampler::destroy(); }

int32_t aListSampler::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (int32_t status = aObject::init(x, y, width, height, name); status != 0)
    return status;
  setBackColor(samplerBackColour);

  samplerList = new aListBox;
  samplerCombo = new aComboBox;
  if (samplerList == nullptr || samplerCombo == nullptr)
    return aObjectNoMemory;
  if (int32_t status = samplerList->init(20, 20, 200, 180); status != 0)
    return status;
  // Follows the list's init, because aObject::init takes an object out of its parent.
  addChild(samplerList);
  if (int32_t status = samplerList->ActivateScrollbar(); status != 0)
    return status;
  for (int32_t i = 0; i < listSamplerItems; ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "Row %d", int(i + 1));
    samplerList->AddItem(text);
  }

  if (int32_t status = samplerCombo->init(280, 20, 160, 22); status != 0)
    return status;
  addChild(samplerCombo);
  for (const char* choice : {"Light", "Medium", "Heavy", "Assault"})
    samplerCombo->comboList->AddItem(choice);
  samplerCombo->SelectItem(0);
  return 0;
}

void aListSampler::destroy() {
  // Both widgets must leave the child list before aObject::destroy, which asserts that no children
  // remain.
  discard(samplerCombo);
  discard(samplerList);
  aObject::destroy();
}

void aListSampler::draw() {
  if (objectPort != nullptr)
    VFX_pane_wipe(objectPort->frame(), backColor());
  aObject::draw();
}

void aListSampler::handleEvent(aEvent* event) {
  if (event != nullptr && event->eventType == aEventRightDown) {
    // Outside an event delivery this deletes the sampler at once, so no member may be touched
    // after it.
    deleteLater();
    return;
  }
  aObject::handleEvent(event);
}

aListSampler* aMakeListSampler(aObject* parent) {
  if (parent == nullptr)
    parent = screenWindow;
  auto* sampler = new aListSampler;
  if (sampler == nullptr)
    return nullptr;
  if (sampler->init(0, 0, guiDisplayWidth, guiDisplayHeight) != 0) {
    delete sampler;
    return nullptr;
  }
  if (parent != nullptr)
    parent->addChild(sampler);
  sampler->draw();
  return sampler;
}
