#pragma once
// A developer screen that shows a list box with its scroll bar and a combo box, as no screen
// of the system uses them yet. A right press anywhere on it closes it. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aComboBox;
class aListBox;

inline constexpr int32_t listSamplerItems = 30;

class aListSampler : public aObject {
public:
  aListSampler() = default;
  ~aListSampler() override;

  // The list (listSamplerItems rows, scroll bar set up) and the combo box with a few choices.
  // 0, or the first failing status (aObjectNoMemory when a widget cannot be allocated).
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  // A right press closes the sampler (deleted once the delivery returns).
  void handleEvent(aEvent* event) override;

  aListBox* list() const { return samplerList; }
  aComboBox* combo() const { return samplerCombo; }

private:
  aListBox* samplerList = nullptr;
  aComboBox* samplerCombo = nullptr;
};

// A sampler over the whole display added to the parent (screenWindow when null), or null when
// it cannot be made.
aListSampler* aMakeListSampler(aObject* parent);
