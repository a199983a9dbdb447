// Holders: how the panes are laid out, that the active pane number stays valid as panes come
// and go, and the camera pane's thin frame: its geometry and the messages of its buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aHolderObject.h"
#include "gui/aHolderTitleWindow.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTitleBar.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

constexpr int32_t screenW = 640;
constexpr int32_t screenH = 480;

// Place and size of an object as its own accessors give them, so relative to its parent. The
// defaulted comparison lets one EXPECT_EQ check all four numbers.
struct Rect {
  int32_t x, y, w, h;
  bool operator==(const Rect&) const = default;
};

// Lets gtest print readable rectangles when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

Rect rectOf(aObject* object) {
  return Rect{object->x(), object->y(), object->width(), object->height()};
}

// A camera stand-in: the frame only passes its address to the hooks.
struct FakeCamera {
  int32_t zoom = 1;
  int deactivated = 0;
  int stoppedFollowing = 0;
};
FakeCamera camera;

// The handle is an address in disguise: it must go back through fake before anything is read from
// it.
Camera* cameraHandle() { return reinterpret_cast<Camera*>(&camera); }
FakeCamera* fake(Camera* handle) { return reinterpret_cast<FakeCamera*>(handle); }

// A view pane: answers the fake camera when it has one.
class ViewPane : public aObject {
public:
  // Returning null stands for a pane that shows no camera, a case the closing message has to cope
  // with.
  Camera* GetCamera() override { return withCamera ? cameraHandle() : nullptr; }
  bool withCamera = true;
};

// The shared GUI screen with the generated art package.
class Holders : public guitest::GuiFixture {
protected:
  void SetUp() override {
    // The camera and the game's flags are globals, so they are reset before anything is built; a
    // zoom or a pause left by one test would change the next.
    camera = FakeCamera{};
    gamePaused = 0;
    gameAsked = 0;
    paneCameraHooks = aPaneCameraHooks{};
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(openArt());
  }

  void TearDown() override {
    GuiFixture::TearDown();
    paneCameraHooks = aPaneCameraHooks{};
    gamePaused = 0;
    gameAsked = 0;
  }

  aHolderObject* holder(int32_t w, int32_t h) {
    // Placed at the screen's origin, with the size as the only choice.
    return make<aHolderObject>(0, 0, w, h, screenWindow);
  }
  // Made without a parent, because joining a holder is what the tests exercise. The 5 x 5 size at
  // (1, 1) shows whether a pane has been laid out.
  aObject* pane() { return make<ViewPane>(1, 1, 5, 5, nullptr); }
};

// A holder's size and settings with the rectangle expected for each pane. Flags use -1 for on and
// 0 for off.
struct TileCase {
  const char* name;
  int32_t width, height, paneCount;
  int tiled, vertical;
  int8_t active;
  std::vector<Rect> expected; // per pane; (1, 1, 5 x 5) is a pane left where it was
};

class HolderTiling : public Holders, public ::testing::WithParamInterface<TileCase> {};

TEST_P(HolderTiling, PanesGetTheirShareOfTheHolder) {
  const TileCase& c = GetParam();
  aHolderObject* h = holder(c.width, c.height);
  std::vector<aObject*> panes;
  for (int32_t i = 0; i < c.paneCount; ++i) {
    panes.push_back(pane());
    h->AddPane(panes.back());
  }
  h->SetVertical(c.vertical);
  h->SetActivePaneNumber(c.active);
  h->SetTiled(c.tiled);
  // The setters above may already have laid the panes out. Putting each one back to (1, 1, 5 x 5)
  // makes the check depend on Retile alone, and a pane it skips keeps that rectangle.
  for (aObject* p : panes) {
    p->moveTo(1, 1, 0);
    p->resize(5, 5);
  }
  h->Retile();
  for (size_t i = 0; i < panes.size(); ++i)
    EXPECT_EQ(rectOf(panes[i]), c.expected[i]) << "pane " << i;
}

// Untiled, the active pane gets the whole holder and the other one is left alone. Tiled, two panes
// share it: side by side when vertical is on, so a width of 100 gives 50 and 50, and stacked when
// it is off. A single pane fills the holder either way.
INSTANTIATE_TEST_SUITE_P(
    Table, HolderTiling,
    ::testing::Values(
        TileCase{"OnePane", 200, 100, 1, 0, 0, 0, {{0, 0, 200, 100}}},
        TileCase{"OnePaneTiled", 200, 100, 1, -1, -1, 0, {{0, 0, 200, 100}}},
        TileCase{"TwoPanesFirstActive", 200, 100, 2, 0, 0, 0, {{0, 0, 200, 100}, {1, 1, 5, 5}}},
        TileCase{"TwoPanesSecondActive", 200, 100, 2, 0, 0, 1, {{1, 1, 5, 5}, {0, 0, 200, 100}}},
        TileCase{"SideBySideEven", 100, 80, 2, -1, -1, 0, {{0, 0, 50, 80}, {50, 0, 50, 80}}},
        TileCase{"SideBySideOdd", 101, 80, 2, -1, -1, 0, {{0, 0, 50, 80}, {51, 0, 51, 80}}},
        TileCase{"StackedOdd", 80, 75, 2, -1, 0, 1, {{0, 0, 80, 37}, {0, 38, 80, 38}}}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

// Which pane is active, and which one leaves by which route.
struct RemovalCase {
  const char* name;
  int8_t active;
  const char* removal; // "first", "second", "destroyFirst", "destroySecond"
};

class PaneRemoval : public Holders, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PaneRemoval, TheRemainingPaneIsTheActiveOneAndFillsTheHolder) {
  const RemovalCase& c = GetParam();
  aHolderObject* h = holder(200, 100);
  aObject* first = pane();
  aObject* second = pane();
  h->AddPane(first);
  h->AddPane(second);
  h->SetTiled(-1);
  h->SetActivePaneNumber(c.active);
  const std::string removal = c.removal;
  // The two routes of removal share the rest of the test: whichever pane goes, the other one is
  // kept.
  aObject* gone = removal == "first" || removal == "destroyFirst" ? first : second;
  aObject* kept = gone == first ? second : first;
  // RemovePane is the direct way out. Deleting the pane must have the same effect on the holder,
  // otherwise it would keep a pointer to a destroyed pane.
  if (removal == "first" || removal == "second")
    h->RemovePane(gone);
  else
    delete gone;

  // The remaining pane moves down to slot 0, and the active number has to follow. Had it stayed at
  // 1, it would name the emptied slot.
  EXPECT_EQ(h->GetActivePaneNumber(), 0);
  EXPECT_EQ(h->GetPane(0), kept);
  EXPECT_EQ(h->GetPane(1), nullptr);
  EXPECT_EQ(h->GetActivePane(), kept);
  EXPECT_EQ(h->GetInactivePane(), nullptr);
  EXPECT_EQ(h->numberOfChildren(), 1);
  h->Retile();
  // Tiling is still on, but a lone pane doesn't share: it gets the full 200 x 100.
  EXPECT_EQ(rectOf(kept), (Rect{0, 0, 200, 100}));

  // A later pane fills the second slot again and both share the holder.
  aObject* added = pane();
  // AddPane lays the panes out itself, with no Retile here. Vertical was not set, so they are
  // stacked, and the second gets the lower half, starting at 100 / 2 = 50.
  h->AddPane(added);
  EXPECT_EQ(h->GetPane(1), added);
  EXPECT_EQ(h->GetActivePane(), kept);
  EXPECT_EQ(rectOf(added), (Rect{0, 50, 200, 50}));
}

// Both panes leave while active and while inactive; the destroyed ones go while the second is
// active.
INSTANTIATE_TEST_SUITE_P(Table, PaneRemoval,
                         ::testing::Values(RemovalCase{"FirstWhileFirstActive", 0, "first"},
                                           RemovalCase{"FirstWhileSecondActive", 1, "first"},
                                           RemovalCase{"SecondWhileSecondActive", 1, "second"},
                                           RemovalCase{"SecondWhileFirstActive", 0, "second"},
                                           RemovalCase{"FirstDestroyed", 1, "destroyFirst"},
                                           RemovalCase{"SecondDestroyed", 1, "destroySecond"}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                           // gtest builds the test's name from this, so the case names consist of
                           // letters and digits.
                           return std::string(info.param.name);
                         });

TEST_F(Holders, ActivePaneNumberTilingAndTheLastPaneLeaving) {
  aHolderObject* h = holder(200, 100);
  // -1 means there is no active pane; the first pane added takes over at once with number 0.
  EXPECT_EQ(h->GetActivePaneNumber(), -1);
  EXPECT_EQ(h->GetActivePane(), nullptr);
  aObject* first = pane();
  h->AddPane(first);
  EXPECT_EQ(h->GetActivePaneNumber(), 0);

  // Without a second pane 1 is refused, but the panes are still laid out.
  first->resize(5, 5);
  h->SetActivePaneNumber(1);
  EXPECT_EQ(h->GetActivePaneNumber(), 0);
  EXPECT_EQ(rectOf(first), (Rect{0, 0, 200, 100}));

  aObject* second = pane();
  h->AddPane(second);
  // 2 is past the two slots and -1 is the value for none; neither can be set by a caller.
  for (int8_t refused : {int8_t(2), int8_t(-1)}) {
    h->SetActivePaneNumber(refused);
    EXPECT_EQ(h->GetActivePaneNumber(), 0);
  }
  EXPECT_EQ(h->GetPane(2), nullptr);
  h->SetActivePane(second);
  EXPECT_EQ(h->GetActivePaneNumber(), 1);
  EXPECT_EQ(h->GetInactivePane(), first);
  // A null pane selects pane 0 rather than leaving the second one active.
  h->SetActivePane(nullptr);
  EXPECT_EQ(h->GetActivePaneNumber(), 0);

  // Tiling shows both panes; untiling hides the inactive one.
  second->ShowGUIWindow(0);
  h->SetTiled(-1);
  EXPECT_NE(first->IsShowing(), 0);
  EXPECT_NE(second->IsShowing(), 0);
  h->SetTiled(0);
  EXPECT_NE(first->IsShowing(), 0);
  EXPECT_EQ(second->IsShowing(), 0);

  // A third pane is not taken.
  aObject* third = pane();
  h->AddPane(third);
  // The parent stays null, so a refused pane is not attached to the holder.
  EXPECT_EQ(third->parent(), nullptr);

  h->RemovePane(second);
  h->RemovePane(first);
  // Only when the last pane leaves does the active number return to -1.
  EXPECT_EQ(h->GetActivePaneNumber(), -1);
  EXPECT_EQ(h->GetActivePane(), nullptr);
  EXPECT_EQ(h->numberOfChildren(), 0);
}

TEST_F(Holders, HolderHasNoPixelsAndComposesOnlyItsPanes) {
  aHolderObject* h = make<aHolderObject>(10, 20, 40, 30, screenWindow);
  EXPECT_EQ(h->port(), nullptr);
  EXPECT_EQ(h->backColor(), 255);
  // Corners are inclusive: 10 + 40 - 1 and 20 + 30 - 1 both give 49.
  EXPECT_EQ(h->frame()->x1, 49);
  EXPECT_EQ(h->frame()->y1, 49);
  // With no port there is nothing to draw into; these calls must simply return.
  h->drawFramed(-1, -1);
  h->drawBox(3, -1, -1, -1, -1);
  h->draw();

  // Sizes that are not positive are ignored; others move the screen rectangle's far corner.
  h->resize(0, 10);
  h->resize(10, -1);
  EXPECT_EQ(rectOf(h), (Rect{10, 20, 40, 30}));
  h->resize(60, 30);
  EXPECT_EQ(h->frame()->x1, 69);

  aObject* p = pane();
  // Joining the holder resizes the pane to 60 x 30, so its port must be wiped after this and not
  // before.
  h->AddPane(p);
  VFX_pane_wipe(p->port()->frame(), 7);
  h->display();
  // The first and the last pixel of the holder, (10, 20) and (69, 49), carry the pane's colour;
  // (70, 50), just past the corner, stays 0.
  EXPECT_EQ(pixels[size_t(20 * screenW + 10)], 7);
  EXPECT_EQ(pixels[size_t(49 * screenW + 69)], 7);
  EXPECT_EQ(pixels[size_t(50 * screenW + 70)], 0);

  // The pane gets a new colour, so a screen still showing 7 proves that the hidden holder composed
  // nothing.
  VFX_pane_wipe(p->port()->frame(), 9);
  h->ShowGUIWindow(0);
  h->display();
  EXPECT_EQ(pixels[size_t(20 * screenW + 10)], 7);
  // Shown again first, so that iconizing is the only thing that can keep the display from drawing.
  h->ShowGUIWindow(-1);
  h->iconize();
  h->display();
  EXPECT_EQ(pixels[size_t(20 * screenW + 10)], 7);
}

TEST_F(Holders, CameraFrameSurroundsItsClientArea) {
  auto* window = make<aEmptyTitleWindow>(100, 100, 200, 150, screenWindow);
  // The size given is that of the client area. The strip above it is 8 high, so the client area
  // moves down from 100 to 108.
  EXPECT_EQ(rectOf(window), (Rect{100, 108, 200, 150}));
  aTitleBar* bar = window->titleStrip();
  ASSERT_NE(bar, nullptr);
  // The frame's pieces are children placed relative to the client area, so those to the left and
  // above have negative places. The strip spans the borders too: 200 + 2 x 2 = 204.
  EXPECT_EQ(rectOf(bar), (Rect{-2, -8, 204, 8}));
  EXPECT_EQ(bar->depth(), 1);
  // On the screen the strip's top is 108 - 8 = 100, the place that was asked for.
  EXPECT_EQ(bar->frame()->y0, 100);
  ASSERT_NE(bar->closeBox(), nullptr);
  // The close box exists but stays hidden in this frame.
  EXPECT_EQ(bar->closeBox()->IsShowing(), 0);
  EXPECT_EQ(rectOf(window->leftPiece()), (Rect{-2, 0, 2, 150}));
  EXPECT_EQ(rectOf(window->bottomPiece()), (Rect{-2, 150, 204, 2}));
  EXPECT_EQ(rectOf(window->rightPiece()), (Rect{200, 0, 2, 150}));
  // The handle ends at the outer corner of the borders: 200 + 2 - 8 = 194 and 150 + 2 - 8 = 144.
  // It therefore overlaps the client area.
  EXPECT_EQ(rectOf(window->resizeHandle()), (Rect{194, 144, 8, 8}));
  EXPECT_EQ(window->resizeHandle()->depth(), 1);
  EXPECT_EQ(window->resizeHandle()->eventFunction(), handleResizeButtonEvent);
  EXPECT_NE(window->resizeHandle()->background(), nullptr);

  // Again the client size: the window stays in place while strip, borders and handle follow.
  window->resize(300, 200);
  EXPECT_EQ(rectOf(window), (Rect{100, 108, 300, 200}));
  EXPECT_EQ(rectOf(bar), (Rect{-2, -8, 304, 8}));
  EXPECT_EQ(rectOf(window->leftPiece()), (Rect{-2, 0, 2, 200}));
  EXPECT_EQ(rectOf(window->bottomPiece()), (Rect{-2, 200, 304, 2}));
  EXPECT_EQ(rectOf(window->rightPiece()), (Rect{300, 0, 2, 200}));
  EXPECT_EQ(rectOf(window->resizeHandle()), (Rect{294, 194, 8, 8}));

  // Refused sizes change nothing.
  for (Rect refused : {Rect{0, 0, -1, 100}, Rect{0, 0, 100, -1}, Rect{0, 0, 3, 100}}) {
    window->resize(refused.w, refused.h);
    EXPECT_EQ(rectOf(window), (Rect{100, 108, 300, 200}));
    EXPECT_EQ(rectOf(bar), (Rect{-2, -8, 304, 8}));
  }

  // Back colour and title are passed on to the title strip, where they can be read back.
  window->setBackColor(21);
  EXPECT_EQ(bar->backColor(), 21);
  window->setTitle("Camera 2");
  EXPECT_STREQ(bar->title(), "Camera 2");

  // The frame's view pane fills the client area.
  aObject* view = pane();
  window->AddPane(view);
  EXPECT_EQ(rectOf(view), (Rect{0, 0, 300, 200}));
  // The pane is at (0, 0) in its parent but at the client area's corner on the screen.
  EXPECT_EQ(view->frame()->x0, 100);
  EXPECT_EQ(view->frame()->y0, 108);
}

// One message sent to the frame, with the state before it and the effects expected after it. The
// two counters tell how often the camera was deactivated and told to stop following.
struct FrameMessageCase {
  const char* name;
  int32_t message;
  bool hasPane, paneHasCamera;
  int32_t zoomBefore;
  const char* condition; // "", "paused", "asked", "multiplayer", "small"
  int32_t zoomAfter;
  int deactivated, stoppedFollowing;
  bool stillOnScreen;
};

class CameraFrameMessages : public Holders,
                            public ::testing::WithParamInterface<FrameMessageCase> {};

TEST_P(CameraFrameMessages, ActOnThePaneCamera) {
  const FrameMessageCase& c = GetParam();
  // Each hook writes to the fake camera, so the frame's actions can be read as plain numbers.
  paneCameraHooks.deactivate = [](Camera* handle) { ++fake(handle)->deactivated; };
  paneCameraHooks.zoomLevel = [](Camera* handle) { return fake(handle)->zoom; };
  paneCameraHooks.setZoomLevel = [](Camera* handle, int32_t level) { fake(handle)->zoom = level; };
  paneCameraHooks.stopFollowing = [](Camera* handle) { ++fake(handle)->stoppedFollowing; };
  const std::string condition = c.condition;
  // At most one condition is set per case, so a zoom that doesn't happen has a single cause.
  gamePaused = condition == "paused" ? -1 : 0;
  gameAsked = condition == "asked" ? -1 : 0;
  if (condition == "multiplayer")
    guiHooks.multiplayerGame = [] { return true; };
  if (condition == "small")
    paneCameraHooks.smallSpritesOnly = [] { return true; };
  camera.zoom = c.zoomBefore;

  auto* window = make<aEmptyTitleWindow>(100, 100, 200, 150, screenWindow);
  if (c.hasPane) {
    // The cast holds because pane() always makes a ViewPane.
    auto* view = static_cast<ViewPane*>(pane());
    view->withCamera = c.paneHasCamera;
    window->AddPane(view);
  }
  // The effects are checked straight afterwards, so the message is handled within this call.
  aPostMessage(window, c.message);

  EXPECT_EQ(camera.zoom, c.zoomAfter);
  EXPECT_EQ(camera.deactivated, c.deactivated);
  EXPECT_EQ(camera.stoppedFollowing, c.stoppedFollowing);
  // A closed frame loses its parent but isn't destroyed, so the pointer stays usable.
  EXPECT_EQ(window->parent() == screenWindow, c.stillOnScreen);
  // Closing only takes the frame off the screen.
  EXPECT_TRUE(aObject::isLive(window));
}

// Message 13 closes, but only a frame with a pane; a camera is not needed. 26 switches the zoom:
// 100 goes to 1, and other levels such as 1 or 50 go to 100. A paused game, an open question or a
// multiplayer game blocks the switch from 1. 28 stops following, and 27 has no effect on the
// frame.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraFrameMessages,
    ::testing::Values(
        FrameMessageCase{"CloseDeactivatesAndLeavesTheScreen", 13, true, true, 1, "", 1, 1, 0,
                         false},
        FrameMessageCase{"CloseWithoutCameraStillLeaves", 13, true, false, 1, "", 1, 0, 0, false},
        FrameMessageCase{"CloseWithoutPaneDoesNothing", 13, false, false, 1, "", 1, 0, 0, true},
        FrameMessageCase{"ZoomInFromOut", 26, true, true, 1, "", 100, 0, 0, true},
        FrameMessageCase{"ZoomOutFromIn", 26, true, true, 100, "", 1, 0, 0, true},
        FrameMessageCase{"ZoomFromOtherLevel", 26, true, true, 50, "", 100, 0, 0, true},
        FrameMessageCase{"ZoomWhilePaused", 26, true, true, 1, "paused", 1, 0, 0, true},
        FrameMessageCase{"ZoomWhileAsked", 26, true, true, 1, "asked", 1, 0, 0, true},
        FrameMessageCase{"ZoomInMultiplayer", 26, true, true, 1, "multiplayer", 1, 0, 0, true},
        FrameMessageCase{"ZoomWithSmallSpritesOnly", 26, true, true, 100, "small", 1, 0, 0, true},
        FrameMessageCase{"ZoomWithoutPaneDoesNothing", 26, false, false, 1, "", 1, 0, 0, true},
        FrameMessageCase{"StopFollowing", 28, true, true, 1, "", 1, 0, 1, true},
        FrameMessageCase{"SecondZoomIsNotTheFrames", 27, true, true, 1, "", 1, 0, 0, true}),
    [](const ::testing::TestParamInfo<FrameMessageCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(Holders, CameraFrameFactoryMakesAnInitialisedFrame) {
  aEmptyTitleWindow* window = aMakeEmptyTitleWindow(20, 30, 120, 90, "View");
  ASSERT_NE(window, nullptr);
  // The factory doesn't go through make, so the window is added by hand to the fixture's list of
  // made objects.
  made.push_back(window);
  // The factory attaches the frame to nothing; placing it on the screen is left to the caller. The
  // 8 pixels of the strip are already counted: 30 + 8 = 38.
  EXPECT_EQ(window->parent(), nullptr);
  EXPECT_EQ(rectOf(window), (Rect{20, 38, 120, 90}));
  EXPECT_STREQ(window->titleStrip()->title(), "View");
}

} // namespace
