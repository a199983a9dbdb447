/*
 * Tests the list that hands out shared appearance types by id, the reference counts that decide
 * when a type is deleted, and the marks and flash an appearance draws. An id holds the kind in its
 * top byte and the packet number below; the list makes the type through the factory of that kind
 * and loads it from the package. Types live in one heap and their user nodes in the sprite
 * manager's data heap, so the failure tests compare free room before and after. The drawing tests
 * add an element pool and a draw list and read back the lines.
 */
#include "render/Appearance.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/UserHeap.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteTestSupport.h"
#include "support/FailureCapture.h"

using spritetest::ovtText;

namespace {

constexpr uint32_t lineType(uint32_t packet) { return appearanceKindLine << 24 | packet; }

const std::string boundsBlock = "[Bounds]\r\nl UpperLeftX=-20\r\nl UpperLeftY=-30\r\n"
                                "l LowerRightX=20\r\nl LowerRightY=10\r\n";

// A kind whose type takes a user node and then fails to load.
class FailingType : public AppearanceType {
public:
  // The node is allocated before the non-zero code is returned, so a failed load leaves something
  // in both heaps for the list to give back.
  int32_t init(PacketFile*, int32_t, int32_t) override {
    addUsers(nullptr);
    return 1;
  }
};

// Gives each test a package with four filled packets: 1 with bounds, 2 without, 3 with an
// incomplete [Bounds] and 4 unreadable as settings. Packet 5 is left empty on purpose.
class AppearanceTypes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    spritetest::writePacketFile(folder, "types.pak", 8,
                                {{1, ovtText("[Main Info]\r\n" + boundsBlock)},
                                 {2, ovtText("[Main Info]\r\nl Speed=1\r\n")},
                                 {3, ovtText("[Bounds]\r\nl UpperLeftX=-20\r\n")},
                                 {4, spritetest::bytesOf("not a settings text")}});
    ASSERT_EQ(manager.initHeaps(1 << 16, 0), 0);
    spriteManager = &manager;
    ASSERT_EQ(list.init("types", 1 << 16), 0);
  }
  // The list goes first, while spriteManager still points at the manager whose data heap holds the
  // user nodes of any types left.
  void TearDown() override {
    list.destroy();
    spriteManager = nullptr;
  }

  uint32_t appearanceRoom() const { return AppearanceTypeList::appearanceHeap->totalCoreLeft(); }

  testsupport::TempFolder folder;
  // Built from folder, so it must be declared after it; destruction then runs in the reverse
  // order.
  spritetest::SpriteFolderScope scope{folder};
  SpriteManager manager;
  AppearanceTypeList list;
};

TEST_F(AppearanceTypes, SharedByCountAndDeletedAtZero) {
  AppearanceType* first = list.getAppearance(lineType(1), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(list.getAppearance(lineType(1), 0), first);
  EXPECT_EQ(first->referenceCount, 2);
  AppearanceType* second = list.getAppearance(lineType(2), 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(list.head, first);
  EXPECT_EQ(list.tail, second);

  EXPECT_EQ(list.removeAppearance(first), 0);
  EXPECT_EQ(list.head, first);
  EXPECT_EQ(list.removeAppearance(first), 0);
  // Unlinked: the list keeps head and tail right.
  EXPECT_EQ(list.head, second);
  EXPECT_EQ(list.tail, second);
  // The type was deleted when its count reached 0, so just the pointer value may be used here: the
  // list has to find it missing without reading through it.
  EXPECT_EQ(list.removeAppearance(first), appearanceNotListed);
  EXPECT_EQ(list.removeAppearance(second), 0);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(list.removeAppearance(second), appearanceNotListed);
}

// The second argument of 1 keeps the type in the list at count 0. A further remove is refused, so
// the count cannot fall below 0.
TEST_F(AppearanceTypes, KeptTypeStaysAtZeroAndRefusesAnotherRemove) {
  AppearanceType* kept = list.getAppearance(lineType(2), 1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(list.removeAppearance(kept), 0);
  EXPECT_EQ(kept->referenceCount, 0);
  EXPECT_EQ(list.head, kept);
  EXPECT_EQ(list.removeAppearance(kept), appearanceNotListed);
  EXPECT_EQ(kept->referenceCount, 0);
  // Asked for again, the kept type is the same object.
  EXPECT_EQ(list.getAppearance(lineType(2), 0), kept);
  EXPECT_EQ(kept->referenceCount, 1);
}

TEST_F(AppearanceTypes, IdsAndPacketsThatGiveNoType) {
  // Whatever stage turns an id down, the heap must end with the same free room, or each bad id
  // would cost memory.
  const uint32_t before = appearanceRoom();
  struct Case {
    uint32_t id;
    const char* why;
  };
  const Case cases[] = {
      {0x000001u, "no kind"},
      {0x00FFFFFFu, "no kind, any packet"},
      {3u << 24 | 1, "kind 3"},
      {10u << 24 | 1, "kind above 9"},
      {0xFFu << 24 | 1, "kind 255"},
      {6u << 24 | 1, "a kind with no class"},
      {lineType(5), "an empty packet"},
      {lineType(99), "a packet beyond the package"},
      {lineType(3), "Bounds without all four keys"},
      {lineType(4), "not a settings text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.getAppearance(c.id, 0), nullptr) << c.why;
  }
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(appearanceRoom(), before);
}

// Kind 6 has no class of its own, so it can be borrowed. The saved factory is put back before the
// checks, so a failing check cannot leave the borrowed one registered. The type is counted in the
// appearance heap and its user node in the data heap.
TEST_F(AppearanceTypes, FailedLoadGivesTheTypeBack) {
  const AppearanceTypeFactory saved = appearanceKindFactory(6);
  registerAppearanceKind(6, []() -> AppearanceType* { return new FailingType; });
  const uint32_t typesBefore = appearanceRoom();
  const uint32_t dataBefore = manager.dataRoom();
  AppearanceType* probe = list.getAppearance(6u << 24 | 1, 0);
  registerAppearanceKind(6, saved);
  EXPECT_EQ(probe, nullptr);
  EXPECT_EQ(appearanceRoom(), typesBefore);
  EXPECT_EQ(manager.dataRoom(), dataBefore);
  EXPECT_EQ(list.head, nullptr);
}

TEST_F(AppearanceTypes, BoundsReadWhenPresent) {
  AppearanceType* boxed = list.getAppearance(lineType(1), 0);
  AppearanceType* plain = list.getAppearance(lineType(2), 0);
  ASSERT_NE(boxed, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(boxed->hasBounds());
  EXPECT_EQ(boxed->upperLeftX, -20);
  EXPECT_EQ(boxed->upperLeftY, -30);
  EXPECT_EQ(boxed->lowerRightX, 20);
  EXPECT_EQ(boxed->lowerRightY, 10);
  EXPECT_FALSE(plain->hasBounds());
}

TEST_F(AppearanceTypes, UserListAppendsAndUnlinksFirstMatch) {
  AppearanceType* type = list.getAppearance(lineType(2), 0);
  ASSERT_NE(type, nullptr);
  // Made-up addresses: the list stores and compares users but must not read through them.
  auto* a = reinterpret_cast<Appearance*>(0x10);
  auto* b = reinterpret_cast<Appearance*>(0x20);
  for (Appearance* user : {a, b, a})
    type->addUsers(user);
  auto users = [&] {
    std::vector<Appearance*> out;
    for (auto* node = type->usersHead; node != nullptr; node = node->next)
      out.push_back(node->user);
    return out;
  };
  EXPECT_EQ(users(), (std::vector<Appearance*>{a, b, a}));
  type->removeUsers(a);
  EXPECT_EQ(users(), (std::vector<Appearance*>{b, a}));
  // This takes out the last node, so the tail has to move back to b. Otherwise the next append
  // would hang on a freed node.
  type->removeUsers(a);
  EXPECT_EQ(users(), (std::vector<Appearance*>{b}));
  EXPECT_EQ(type->usersTail->user, b);
  type->removeUsers(a); // none left: nothing happens
  type->removeUsers(b);
  EXPECT_EQ(type->usersHead, nullptr);
  EXPECT_EQ(type->usersTail, nullptr);
}

TEST(AppearanceUsers, NoDataHeapFailsTheAssert) {
  spriteManager = nullptr;
  LineAppearanceType type;
  EXPECT_THROW(type.addUsers(nullptr), FailureRaised);
}

// A class operator new that returns null must be non-throwing: only then does the language skip
// the constructor and let the expression yield null.
TEST(AppearanceHeap, NewGivesNullWithoutTheHeap) {
  ASSERT_EQ(AppearanceTypeList::appearanceHeap, nullptr);
  EXPECT_EQ(new Appearance, nullptr);
  EXPECT_EQ(new LineAppearanceType, nullptr);
}

// destroy() must work after a failed init and leave no appearance heap behind.
TEST(AppearanceTypeListInit, MissingPackageGivesTheOpenError) {
  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope(folder);
  AppearanceTypeList list;
  EXPECT_NE(list.init("absent", 4096), 0);
  list.destroy();
  EXPECT_EQ(AppearanceTypeList::appearanceHeap, nullptr);
}

// An owner standing at a fixed point.
class StandingOwner : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return {}; }
  vector_2d getScreenPosition() const override { return {}; }
  vector_3d position;
};

class SelectionMarks : public AppearanceTypes {
protected:
  void SetUp() override {
    AppearanceTypes::SetUp();
    ASSERT_EQ(ElementPool::init(1 << 16), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(64, 0, 8), 0);
    ElementList = drawList;
  }
  // Undoes SetUp from the outside in: the global pointer goes before the buffer it names, and the
  // buffer before the pool its elements came from.
  void TearDown() override {
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    // The tests point eye at a camera local to their body, which is already gone by now.
    eye = nullptr;
    AppearanceTypes::TearDown();
  }

  // The lines drawn as {x0, y0, x1, y1}.
  std::vector<std::vector<float>> lines() const {
    std::vector<std::vector<float>> out;
    for (uint32_t i = 0; i < drawList->elementCount; ++i) {
      auto* line = static_cast<LineElement*>(drawList->elements[i]);
      EXPECT_EQ(line->depth, static_cast<float>(selectionMarkDepth));
      out.push_back({line->startX, line->startY, line->endX, line->endY});
    }
    return out;
  }

  ElementBuffer* drawList = nullptr;
};

// An appearance of one type, standing at a stored screen position.
class TypedAppearance : public Appearance {
public:
  AppearanceType* getAppearanceType() override { return type; }
  AppearanceType* type = nullptr;
};

// Zoomed out, the type's box is halved around the screen point: 100 - 20 / 2 = 90 and 200 - 30 / 2
// = 185. The corners stand 2.5 outside it, 90 - 2.5 = 87.5, and their arms reach back to its
// edges.
TEST_F(SelectionMarks, TypeBoxHalvedWhenZoomedOut) {
  Camera camera;
  camera.zoom = cameraZoomedOut;
  eye = &camera;
  TypedAppearance look;
  look.type = list.getAppearance(lineType(1), 0);
  look.screenPos = {100, 200};
  look.drawSelectBox(250);
  // Box (90, 185)-(110, 205), arms 2.5.
  const std::vector<std::vector<float>> box = {
      {87.5f, 182.5f, 87.5f, 185},   {87.5f, 182.5f, 90, 182.5f},   {112.5f, 182.5f, 112.5f, 185},
      {112.5f, 182.5f, 110, 182.5f}, {112.5f, 207.5f, 112.5f, 205}, {112.5f, 207.5f, 110, 207.5f},
      {87.5f, 207.5f, 87.5f, 205},   {87.5f, 207.5f, 90, 207.5f}};
  EXPECT_EQ(lines(), box);
  EXPECT_EQ(static_cast<LineElement*>(drawList->elements[0])->colour, 250);
}

// Without a type box the appearance's own bounds are used as they stand, so screenPos plays no
// part. At full zoom the margin is 5: left 10 becomes 5 and right 30 becomes 35. The short piece
// from 5 to 10 lies on the long top line.
TEST_F(SelectionMarks, OwnBoundsWithoutATypeBox) {
  Camera camera;
  camera.zoom = cameraFullZoom;
  eye = &camera;
  TypedAppearance look;
  look.type = list.getAppearance(lineType(2), 0);
  look.screenPos = {100, 200};
  look.boundsLeft = 10;
  look.boundsTop = 20;
  look.boundsRight = 30;
  look.boundsBottom = 40;
  look.drawSelectBrackets(248);
  const std::vector<std::vector<float>> brackets = {
      {5, 20, 5, 15}, {5, 15, 10, 15}, {5, 15, 35, 15}, {35, 20, 35, 15},
      {5, 40, 5, 45}, {5, 45, 35, 45}, {35, 45, 35, 40}};
  EXPECT_EQ(lines(), brackets);
}

// With a camera the owner's world position is projected; with a null camera the stored screenPos
// is returned. destroy() lets go of the owner and hides the appearance.
TEST_F(SelectionMarks, ScreenPositionFromTheCameraOrStored) {
  Camera camera;
  camera.setProjection(200, 100);
  StandingOwner owner;
  owner.position = {10, 20, 5};
  TypedAppearance look;
  look.init(nullptr, &owner);
  look.screenPos = {7, 8};
  const vector_2d projected = camera.worldToScreen(owner.position);
  EXPECT_EQ(look.getScreenPos(&camera).x, projected.x);
  EXPECT_EQ(look.getScreenPos(&camera).y, projected.y);
  EXPECT_EQ(look.getScreenPos(nullptr).x, 7);
  EXPECT_EQ(look.owner, &owner);
  look.visible = 1;
  look.destroy();
  EXPECT_EQ(look.owner, nullptr);
  EXPECT_EQ(look.visible, 0);
}

int32_t flashTestTurn = 0;

// The capture flash runs on frames, not draws: two views of one frame (or a pass re-run in it)
// take one frame length off, every draw marks the object, and the frame that runs the time out
// ends the flash.
TEST_F(SelectionMarks, CaptureFlashTakesOneFrameLengthPerFrameHoweverOftenDrawn) {
  renderHooks.turn = [] { return flashTestTurn; };
  renderHooks.frameLength = [] { return 1.0f; };
  Camera camera;
  eye = &camera;
  TypedAppearance look;
  look.type = list.getAppearance(lineType(1), 0);
  look.flashRunning = 1;
  // With a frame length of 1 the time runs 2.5, 1.5, 0.5, -0.5 over turns 0 to 2. The very first
  // draw already counts as a new frame although its turn is 0. The draw that goes to -0.5 still
  // marks, but the next one in that same turn does not, so six of the eight draws mark.
  look.flashTime = 2.5f;
  struct Draw {
    int32_t turn;
    float timeAfter;
    int32_t runningAfter;
  };
  const Draw draws[] = {{0, 1.5f, 1}, {0, 1.5f, 1},  {0, 1.5f, 1},  {1, 0.5f, 1},
                        {1, 0.5f, 1}, {2, -0.5f, 0}, {2, -0.5f, 0}, {3, -0.5f, 0}};
  uint32_t marks = 0;
  for (const Draw& draw : draws) {
    SCOPED_TRACE(draw.turn);
    flashTestTurn = draw.turn;
    const uint32_t before = drawList->elementCount;
    look.runCaptureFlash();
    EXPECT_EQ(look.flashTime, draw.timeAfter);
    EXPECT_EQ(look.flashRunning, draw.runningAfter);
    marks += drawList->elementCount > before ? 1 : 0;
  }
  // Marked on the six draws while time was left, never after it ran out.
  EXPECT_EQ(marks, 6u);
  EXPECT_EQ(look.flashDone, 1);
  // The hooks are global, so they are reset to keep this test's clock out of later ones.
  renderHooks = RenderHooks{};
}

// The test's subclass inherits the class operator new, so it comes from the same heap. It has to
// be deleted before TearDown destroys the list and the heap with it.
TEST_F(SelectionMarks, AppearancesComeFromTheAppearanceHeap) {
  Appearance* look = new TypedAppearance;
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(AppearanceTypeList::appearanceHeap->owns(look));
  delete look;
}

} // namespace
