// Title windows and title bars: the frame's geometry, dragging with the keep-on-screen rules,
// resizing by call and by the handle, the buttons' messages, the close box closing its own
// window, and the frame's pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTitleBar.h"
#include "gui/aTitlePaint.h"
#include "gui/aTitleWindow.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

// The size of the display. Expected places and limits below are derived from these two numbers.
constexpr int32_t screenW = 640;
constexpr int32_t screenH = 480;

// Only the type and the point are set. Shift and button fields keep the values a fresh aEvent has.
aEvent makeEvent(int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  return event;
}

// The caller names the target, so the point need not lie on it. The drag tests use this to send a
// bar moves far outside itself.
void send(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event = makeEvent(type, x, y);
  aDeliverEvent(target, &event);
}

// Press and release both go to the same pointer, so the target must outlive its press. It may be
// gone once the release has been handled, as with the close box.
void click(aObject* target, int32_t x, int32_t y) {
  send(target, aEventLeftDown, x, y);
  send(target, aEventLeftUp, x, y);
}

// The shared GUI screen with the sample art package and fonts, the mouse capture recorded.
class TitleWindows : public guitest::GuiFixture {
protected:
  // The fonts are loaded once for the whole suite, and SetUp hands their table to each test.
  static void SetUpTestSuite() { loadSampleFonts(fontColumnCount, true); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  // A fatal failure inside a helper returns only from that helper. The wrappers make SetUp stop as
  // well, so that no later step runs on a screen that was not opened.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    captured = 0;
    // The lambda captures nothing and can therefore only write to something static, which is why
    // captured is a static member that has to be reset by hand for each test.
    guiHooks.mouseCapture = [](int held) { captured = held; };
    // The rectangle is (1, 1) to (636, 476). The drag test's limits come from it: 636 at the
    // right, 476 at the bottom, 1 at the top and left.
    setScrollRect(RECT{1, 1, screenW - 4, screenH - 4});
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
    ASSERT_NO_FATAL_FAILURE(openArt());
    useFonts(fonts->table);
  }

  // Makes a window of type T, puts it on the screen window and registers it with the fixture. As
  // init answers 0 on success, a failed init shows up here and not as a wrong place later.
  template <typename T = aTitleWindow>
  T* make(int32_t x, int32_t y, int32_t w, int32_t h, const char* title = "Status") {
    T* window = new T;
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(window->init(x, y, w, h, title), 0);
    screenWindow->addChild(window);
    return keep(window);
  }

  // The make above hides the fixture's template of the same name, so plain objects need the
  // qualified call. An unqualified one would pass a title to init.
  template <typename T = aObject> T* object(int32_t x, int32_t y, int32_t w, int32_t h) {
    return GuiFixture::make<T>(x, y, w, h);
  }

  static inline int captured = 0;
};

// Corners are inclusive: 200 pixels from x 100 end at 299. The defaulted comparison lets one
// EXPECT_EQ cover all four numbers.
struct Place {
  int32_t x0, y0, x1, y1;
  bool operator==(const Place&) const = default;
};

Place placeOf(aObject* object) {
  const _pane* pane = object->frame();
  return Place{pane->x0, pane->y0, pane->x1, pane->y1};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Place. A
// failed comparison then prints coordinates instead of raw bytes.
void PrintTo(const Place& p, std::ostream* out) {
  *out << "(" << p.x0 << ", " << p.y0 << ")-(" << p.x1 << ", " << p.y1 << ")";
}

// The y given to init is the top of the bar, not of the client. The bar is 13 high and covers 100
// to 112, so the client starts at 113 and its 150 rows end at 262.
TEST_F(TitleWindows, InitBuildsTheFrameAroundTheClientArea) {
  aTitleWindow* window = make(100, 100, 200, 150);
  aTitleBar* bar = window->title();
  ASSERT_NE(bar, nullptr);

  // Screen rectangles, inclusive: the title bar's top edge lies at the y given to init.
  EXPECT_EQ(placeOf(window), (Place{100, 113, 299, 262}));
  // The bar reaches 2 pixels left and 10 right of the client: 200 + 12 = 212 wide, from 98 to 309.
  EXPECT_EQ(placeOf(bar), (Place{98, 100, 309, 112}));
  EXPECT_EQ(placeOf(window->leftPiece()), (Place{98, 113, 99, 262}));
  EXPECT_EQ(placeOf(window->bottomPiece()), (Place{98, 263, 301, 264}));
  // The right piece is 10 wide and runs 2 rows below the client, so it shares x 300 and 301 with
  // the bottom piece. The 8 x 8 handle sits in its lower right corner.
  EXPECT_EQ(placeOf(window->rightPiece()), (Place{300, 113, 309, 264}));
  EXPECT_EQ(placeOf(window->resizeHandle()), (Place{302, 257, 309, 264}));
  EXPECT_EQ(window->resizeHandle()->parent(), window->rightPiece());

  // The buttons take the size of their pictures; only the close box shows.
  EXPECT_EQ(placeOf(bar->closeBox()), (Place{297, 100, 309, 112}));
  // Hidden buttons have places too. Each is 13 wide and touches its neighbour: this one ends at
  // 296, just before the close box at 297, and the two zoom buttons fill 98 to 123.
  EXPECT_EQ(placeOf(bar->swoopy()), (Place{284, 100, 296, 112}));
  EXPECT_EQ(placeOf(bar->zoom()), (Place{98, 100, 110, 112}));
  EXPECT_EQ(placeOf(bar->zoom2()), (Place{111, 100, 123, 112}));
  EXPECT_NE(bar->closeBox()->IsShowing(), 0);
  EXPECT_EQ(bar->zoom()->IsShowing(), 0);
  EXPECT_EQ(bar->zoom2()->IsShowing(), 0);
  EXPECT_EQ(bar->swoopy()->IsShowing(), 0);
  // The button's callback names the window as its target, which is how a click on the box turns
  // into a close message to the window that owns it.
  EXPECT_EQ(bar->closeBox()->callback()->target(), window);
  EXPECT_EQ(bar->closeBox()->callback()->message(), aMessageClose);
  EXPECT_EQ(bar->zoom()->callback()->message(), aMessageZoom);
  EXPECT_EQ(bar->zoom2()->callback()->message(), aMessageZoom2);
  EXPECT_EQ(bar->backColor(), titleFaceColour);
  EXPECT_EQ(bar->font(), fonts->table[fontRowBlack][fontSizePlain]);
}

// A null title is shown as a single space, so title() still gives a string that can be read.
TEST_F(TitleWindows, TitleTextIsCutTo127CharactersAndNeverWritesTheCallersText) {
  aTitleWindow* window = make(10, 10, 100, 50, nullptr);
  EXPECT_STREQ(window->title()->title(), " ");

  const std::string longTitle(200, 'T');
  // This is a separate copy in its own storage. Cutting the text through the pointer handed to
  // setTitle would change longTitle but not this one.
  const std::string before = longTitle;
  window->setTitle(longTitle.c_str());
  EXPECT_EQ(std::string(window->title()->title()), std::string(127, 'T'));
  EXPECT_EQ(longTitle, before);

  // A short title after a long one must end at its own length. Without a fresh terminator the rest
  // of the T's would follow it.
  window->setTitle("Qel Out");
  EXPECT_STREQ(window->title()->title(), "Qel Out");
}

// The bar is pressed at (150, 105) of a window whose client area is at (100, 113), so the
// window follows the pointer at an offset of (-50, +8); each edge rule then pulls it back.
TEST_F(TitleWindows, DraggingTheBarKeepsItOnTheScreenAtEveryEdge) {
  struct Case {
    const char* name;
    int32_t toX, toY, wantX, wantY;
  } cases[] = {
      {"inside", 300, 200, 250, 208},
      {"off the right edge: x at the right of the scroll rectangle", 700, 200, 636, 208},
      // The bar's right end stays 2 pixels inside the left edge (bar 212 wide, 2 left of x).
      {"off the left edge", -200, 200, 1 + 4 - 212, 208},
      {"off the bottom edge", 300, 500, 250, 476 + 13},
      {"off the top edge", 300, -20, 250, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new window at the same place, because the offset of the drag is
    // taken from where the window stands when pressed.
    aTitleWindow* window = make(100, 100, 200, 150);
    aTitleBar* bar = window->title();
    send(bar, aEventLeftDown, 150, 105);
    EXPECT_EQ(guiInput.grab, bar);
    EXPECT_NE(window->dragging(), 0);

    send(bar, aEventMouseMove, c.toX, c.toY);
    EXPECT_EQ(window->x(), c.wantX);
    EXPECT_EQ(window->y(), c.wantY);
    // Some of the bar is still on the display to be grabbed again.
    const Place bar1 = placeOf(bar);
    // The bar's rectangle must overlap the display on both axes. For the top case it spans -12 to
    // 0, so y1 >= 0 just holds.
    EXPECT_TRUE(bar1.x1 >= 0 && bar1.x0 < screenW && bar1.y1 >= 0 && bar1.y0 < screenH);

    // A release moves the window as well, as the next test shows, so the same edge rules must give
    // the same place a second time.
    send(bar, aEventLeftUp, c.toX, c.toY);
    EXPECT_EQ(window->x(), c.wantX);
    EXPECT_EQ(window->y(), c.wantY);
    EXPECT_EQ(guiInput.grab, nullptr);
    EXPECT_EQ(window->dragging(), 0);
    delete window;
  }
}

TEST_F(TitleWindows, MovingOverADepth100ObjectHoldsTheWindowButReleasingThereMovesIt) {
  aObject* blocker = object(400, 300, 20, 20);
  // The blocker covers (400, 300) to (419, 319), and the pointer is moved to (405, 305), inside
  // it.
  blocker->setDepth(100);
  screenWindow->addChild(blocker);
  aTitleWindow* window = make(100, 100, 200, 150);
  aTitleBar* bar = window->title();

  send(bar, aEventLeftDown, 150, 105);
  send(bar, aEventMouseMove, 405, 305);
  EXPECT_EQ(window->x(), 100);
  EXPECT_EQ(window->y(), 113);
  // The release ignores the blocker and applies the usual offset: 405 - 50 = 355 and 305 + 8 =
  // 313.
  send(bar, aEventLeftUp, 405, 305);
  EXPECT_EQ(window->x(), 355);
  EXPECT_EQ(window->y(), 313);
}

// The window added last is the foremost, so the first one made starts at the back.
TEST_F(TitleWindows, PressingTheBarOfABackWindowBringsItToTheFront) {
  aTitleWindow* back = make(10, 10, 100, 50);
  aTitleWindow* front = make(60, 40, 100, 50);
  ASSERT_EQ(screenWindow->foremostChild(0), front);
  send(back->title(), aEventLeftDown, 20, 12);
  EXPECT_EQ(screenWindow->foremostChild(0), back);
  // The release ends the drag, so the grab does not outlast the test.
  send(back->title(), aEventLeftUp, 20, 12);
}

TEST_F(TitleWindows, WhileDraggedOnlyTheFrameIsRedrawn) {
  aTitleWindow* window = make(100, 100, 200, 150);
  // The paint routine is a lambda without captures and can only count in a static. It is set to
  // zero separately because a static's initialiser runs once, even when the test is repeated.
  static int clientPaints;
  clientPaints = 0;
  aObject* client = object(0, 0, 20, 20);
  client->setPaintRoutine([](aObject*) { ++clientPaints; });
  window->addChild(client);

  window->startDrag(0, 0);
  window->draw();
  EXPECT_EQ(clientPaints, 0);
  window->stopDrag();
  // The same draw now paints the client once, which shows that the zero before came from the drag
  // and not from a child that is never painted.
  window->draw();
  EXPECT_EQ(clientPaints, 1);
}

// The limits apply to the client size alone. 640 x 480 is taken although the frame adds to it and
// the window starts at (100, 100); one pixel more on either side is refused.
TEST_F(TitleWindows, ResizeIsRefusedOutsideTheSizesTheFrameTakes) {
  // The close box (13 wide) shows: the narrowest client is 4 + 13 + 5 = 22 wide.
  struct Case {
    int32_t width, height;
    bool taken;
  } cases[] = {
      {21, 100, false},  {22, 100, true},   {100, 7, false},  {100, 8, true},  {640, 480, true},
      {641, 100, false}, {100, 481, false}, {-5, 100, false}, {100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    aTitleWindow* window = make(100, 100, 200, 150);
    EXPECT_EQ(window->title()->ResizeOK(c.width, c.height), c.taken);
    // A refused size must leave the window at 200 x 150 and must not be trimmed to the nearest
    // allowed one. Trimming belongs to the handle.
    window->resize(c.width, c.height);
    EXPECT_EQ(window->width(), c.taken ? c.width : 200);
    EXPECT_EQ(window->height(), c.taken ? c.height : 150);
    EXPECT_EQ(window->title()->width(), (c.taken ? c.width : 200) + 12);
    delete window;
  }

  // Shown zoom buttons (13 wide each) need 14 more pixels apiece.
  aTitleWindow* window = make(100, 100, 200, 150);
  // Showing the buttons raises the limit of the existing window from 22 to 50, so 49 is refused
  // and 50 taken.
  window->title()->showZoomButtons(1);
  EXPECT_EQ(window->title()->narrowestWidth(), 22 + 14 + 14);
  EXPECT_FALSE(window->title()->ResizeOK(49, 100));
  EXPECT_TRUE(window->title()->ResizeOK(50, 100));
}

// The client becomes 100 to 399 by 113 to 312, and the bar 300 + 12 = 312 wide, ending at 409.
// After a resize the right piece ends level with the client at 312, where init let it run 2 rows
// lower; the handle moves with it.
TEST_F(TitleWindows, ThePiecesFollowAResize) {
  aTitleWindow* window = make(100, 100, 200, 150);
  window->resize(300, 200);
  EXPECT_EQ(placeOf(window), (Place{100, 113, 399, 312}));
  EXPECT_EQ(placeOf(window->title()), (Place{98, 100, 409, 112}));
  EXPECT_EQ(placeOf(window->title()->closeBox()), (Place{397, 100, 409, 112}));
  EXPECT_EQ(placeOf(window->title()->swoopy()), (Place{384, 100, 396, 112}));
  EXPECT_EQ(placeOf(window->leftPiece()), (Place{98, 113, 99, 312}));
  EXPECT_EQ(placeOf(window->rightPiece()), (Place{400, 113, 409, 312}));
  EXPECT_EQ(placeOf(window->bottomPiece()), (Place{98, 313, 401, 314}));
  EXPECT_EQ(placeOf(window->resizeHandle()), (Place{402, 305, 409, 312}));
}

// The new client size is the pointer's distance from the client's corner: (400, 313) gives 400 -
// 100 = 300 by 313 - 113 = 200. Unlike resize, the handle brings a size outside the limits back to
// the nearest one.
TEST_F(TitleWindows, DraggingTheHandleResizesWithinTheLimits) {
  aTitleWindow* window = make(100, 100, 200, 150);
  aObject* handle = window->resizeHandle();
  send(handle, aEventLeftDown, 305, 260);
  EXPECT_EQ(guiInput.grab, handle);
  EXPECT_EQ(captured, 1);

  // The window's client area starts at (100, 113) on the screen.
  struct Case {
    int32_t x, y, width, height;
  } cases[] = {
      {400, 313, 300, 200},   // the pointer gives the size
      {90, 100, 22, 8},       // above and left of the window: the smallest window
      {100, 113, 22, 8},      // a zero size is never made
      {2000, 2000, 640, 480}, // never larger than the display
      {150, 200, 50, 87},
  };
  // All moves belong to one drag of one window. (150, 200) gives 50 x 87 right after 640 x 480, so
  // a size depends on the pointer and not on the size before it.
  for (const Case& c : cases) {
    send(handle, aEventMouseMove, c.x, c.y);
    EXPECT_EQ(window->width(), c.width) << c.x << ", " << c.y;
    EXPECT_EQ(window->height(), c.height) << c.x << ", " << c.y;
    // The port must be resized together with the window, because it holds the pixels the window is
    // drawn into.
    EXPECT_EQ(window->port()->width(), c.width);
    EXPECT_EQ(window->port()->height(), c.height);
  }
  send(handle, aEventLeftUp, 150, 200);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(captured, 0);
  // Moves without the grab change nothing.
  send(handle, aEventMouseMove, 400, 313);
  EXPECT_EQ(window->width(), 50);
}

// Records the messages that reach it.
class RecordingWindow : public aTitleWindow {
public:
  // The type is noted first and the event then passed on, so the window still acts as an ordinary
  // title window.
  void handleEvent(aEvent* event) override {
    received.push_back(event->eventType);
    aTitleWindow::handleEvent(event);
  }
  // Lets a test choose the camera the window reports. It is null unless set.
  Camera* GetCamera() override { return camera; }
  std::vector<int32_t> received;
  Camera* camera = nullptr;
};

// The points lie in the buttons' places, 98 to 110 and 111 to 123. Comparing the whole list also
// shows that the presses and releases themselves do not reach the window.
TEST_F(TitleWindows, ZoomButtonsPostTheirMessagesToTheWindow) {
  auto* window = make<RecordingWindow>(100, 100, 200, 150);
  window->title()->showZoomButtons(1);
  click(window->title()->zoom(), 102, 105);
  click(window->title()->zoom2(), 115, 105);
  EXPECT_EQ(window->received, (std::vector<int32_t>{aMessageZoom, aMessageZoom2}));
}

TEST_F(TitleWindows, TheCloseBoxClosesItsOwnWindowSafely) {
  aTitleWindow* window = aMakeTitleWindow(screenWindow, 100, 100, 200, 150, "Closing");
  ASSERT_NE(window, nullptr);
  // This window was not built by the fixture's make, so it is registered by hand. Closing destroys
  // it but does not delete it.
  made.push_back(window);
  // These pointers are taken before the click because title() is null afterwards. From then on
  // they are only passed to isLive and never read through.
  aTitleBar* bar = window->title();
  aObject* closeBox = bar->closeBox();
  aObject* handle = window->resizeHandle();

  // The click's own handler destroys the window, and with it the bar and the box.
  click(closeBox, 300, 105);
  EXPECT_EQ(window->title(), nullptr);
  EXPECT_EQ(window->parent(), nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
  EXPECT_FALSE(aObject::isLive(bar));
  EXPECT_FALSE(aObject::isLive(closeBox));
  EXPECT_FALSE(aObject::isLive(handle));
  EXPECT_EQ(guiInput.grab, nullptr);
  // Destroyed, not deleted: its owner deletes it.
  EXPECT_TRUE(aObject::isLive(window));
  // Drawing a destroyed window must still work, although its title bar is gone.
  window->draw();
}

TEST_F(TitleWindows, TheCameraModeButtonFlipsTheCameraAndAlwaysLetsGo) {
  static int toggles;
  static Camera* toggled;
  // The hook is replaced by a recorder. Its two results are static because the lambda cannot
  // capture.
  titleToggleCameraSwoop = [](Camera* camera) {
    ++toggles;
    toggled = camera;
  };
  // Only the address matters: the recorder stores and compares the pointer and never reads through
  // it.
  int cameraStandIn = 0;
  for (bool withCamera : {true, false}) {
    SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
    toggles = 0;
    toggled = nullptr;
    auto* window = make<RecordingWindow>(100, 100, 200, 150);
    window->camera = withCamera ? reinterpret_cast<Camera*>(&cameraStandIn) : nullptr;
    aObject* button = window->title()->swoopy();
    window->title()->showSwoopyButton(1);
    // The point lies in the button's place, 284 to 296. The button is shown first because a new
    // window hides it.
    send(button, aEventLeftDown, 290, 105);
    EXPECT_EQ(guiInput.grab, button);
    send(button, aEventLeftUp, 290, 105);
    // Without a camera the hook is not called at all, and the grab must still be released.
    EXPECT_EQ(toggles, withCamera ? 1 : 0);
    EXPECT_EQ(toggled, window->camera);
    EXPECT_EQ(guiInput.grab, nullptr);
  }
  // The hook is global, so it is cleared to keep later tests from calling this recorder.
  titleToggleCameraSwoop = nullptr;
}

// Each expected string has one character per pixel and one line per row, so its shape has to agree
// with the width and height beside it.
TEST_F(TitleWindows, FramePaintRoutines) {
  struct Case {
    const char* name;
    aPaintRoutine paint;
    int32_t width, height;
    const char* pixels;
  } cases[] = {
      {"left bar", leftBarPaint, 2, 3, "e3\ne3\ne3\n"},
      {"bottom bar", bottomBarPaint, 4, 2, "e333\neeee\n"},
      {"right bar", rightBarPaint, 3, 4, "3e8\n3e8\n3e8\n8e8\n"},
      {"camera left bar", cameraLeftBarPaint, 2, 3, "lg\nlg\nlg\n"},
      {"camera bottom bar", cameraBottomBarPaint, 4, 2, "lggg\nlggg\n"},
      {"camera right bar", cameraRightBarPaint, 2, 2, "gg\ngg\n"},
      {"grooved strip", titleBarPaint, 2, 9, "rr\nrr\nrr\nrr\nrr\nrr\ngg\ngg\nrr\n"},
  };
  for (const Case& c : cases) {
    aObject* piece = object(0, 0, c.width, c.height);
    // A known ground keeps leftovers in the port from passing for painted pixels.
    VFX_pane_wipe(piece->port()->frame(), 0);
    c.paint(piece);
    EXPECT_EQ(guitest::render(*piece->port()->bitmap()), c.pixels) << c.name;
  }
}

TEST_F(TitleWindows, ComposedWindowMatchesGoldenPixels) {
  aTitleWindow* window = make(10, 20, 40, 20, "Ab");
  window->setBackColor(2);
  window->draw();
  // The comparison reads the screen's pixels, so the window has to be displayed after it is drawn.
  window->display();
  // The frame reaches from (8, 20) to (59, 54).
  const uint8_t* corner = pixels.data() + 18 * screenW + 6;
  EXPECT_TRUE(guitest::matchesGolden("title_window", guitest::render(corner, 56, 39, screenW)));
}

TEST_F(TitleWindows, TitleBarWithZoomButtonsMatchesGoldenPixels) {
  // The title moves right of the two zoom buttons.
  aTitleWindow* window = make(10, 20, 90, 30, "Qel Out");
  window->title()->showZoomButtons(1);
  window->title()->draw();
  window->title()->display();
  // The cut is exactly the bar: it starts at (8, 20) and is 90 + 12 = 102 wide and 13 high.
  const uint8_t* corner = pixels.data() + 20 * screenW + 8;
  EXPECT_TRUE(guitest::matchesGolden("title_bar_zoom", guitest::render(corner, 102, 13, screenW)));
}

} // namespace
