#pragma once
// A container without pixels of its own that shows one or two child panes: the active one
// alone, filling the holder, or both side by side or stacked ("tiled"). The holder of the
// camera views and the thin frame of a camera's pane derive from it.
//
// The active pane number always names a pane that is there (or is -1 with no pane): removing a
// pane, by RemovePane or because it left the holder (removeChild, as when it is destroyed),
// moves the remaining pane into the first slot and makes it the active one.
// Main thread only.

#include <cstdint>

#include "gui/aObject.h"

inline constexpr int32_t holderPaneCount = 2;
inline constexpr int8_t holderNoPane = -1;

class aHolderObject : public aObject {
public:
  aHolderObject() = default;
  ~aHolderObject() override;

  // The geometry of aObject::init and a pane record on the screen port, but no port; back
  // colour 255, no panes, not tiled, not vertical. 0, or aObjectNoMemory when the pane record
  // cannot be had.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // aObject::destroy, then no panes. The panes must have been taken out first.
  void destroy() override;
  // Ignored unless both sizes are positive; then the size and the screen rectangle change and
  // the panes are laid out again. 0.
  int32_t resize(int32_t width, int32_t height) override;
  // Forgets the pane slot of a child that leaves, then aObject::removeChild.
  void removeChild(aObject* child) override;
  // Every child's display, unless the holder is not showing, hidden and still, or iconized.
  void display() override;
  // A holder has no port to draw in.
  void drawFramed(int, int) override {}
  void drawBox(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}
  using aObject::drawBox;

  // Non-zero shows both panes (tiled); zero hides the inactive one. Lays out again.
  virtual void SetTiled(int tiled);
  virtual int32_t GetTiled() { return tiled; }
  // Places the panes inside the holder (coordinates relative to it). Tiled, the split side is
  // halved; on an odd side the second pane is one pixel larger and starts one pixel further
  // on (a 101-wide holder: 50 at x 0, 51 at x 51).
  virtual void Retile();
  // Non-zero: tiled panes lie side by side; zero: one above the other. Lays out again.
  virtual void SetVertical(int vertical);
  virtual int32_t GetVertical() { return vertical; }
  // Into the first free slot as a child (the first pane becomes the active one); nothing when
  // both slots are full. Lays out again.
  virtual void AddPane(aObject* pane);
  // Takes the pane out of its slot and the children. Lays out again.
  virtual void RemovePane(aObject* pane);
  // Pane 0 or 1, else null.
  virtual aObject* GetPane(int8_t number);
  virtual aObject* GetActivePane();
  virtual aObject* GetInactivePane();
  virtual int8_t GetActivePaneNumber() { return activePane; }
  // 1 for the second pane, else 0. Does not lay out.
  virtual void SetActivePane(aObject* pane);
  // 0, or 1 while there is a second pane; anything else leaves the number. Lays out again.
  virtual void SetActivePaneNumber(int8_t number);

protected:
  // Clears the pane's slot; a first pane leaving moves the second into its place. The active
  // number then names the remaining pane.
  void forgetPane(aObject* pane);

  aObject* panes[holderPaneCount] = {};
  int32_t tiled = 0;
  int8_t activePane = holderNoPane;
  int32_t vertical = 0;
};
