/*
 * Allocates appearance types from the appearance heap and keeps, for each type, a singly linked
 * list of the appearances using it. The list nodes come from another heap, the sprite manager's
 * data heap, so a type's memory and its user list are given back separately. addUsers and
 * removeUsers keep head and tail in step, and destroy empties the list.
 */
#include "render/AppearanceType.h"

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "render/AppearanceTypeList.h"
#include "render/SpriteManager.h"

// As this is noexcept, a null result makes the whole new expression null and no constructor runs.
void* AppearanceType::operator new(size_t bytes) noexcept {
  UserHeap* heap = AppearanceTypeList::appearanceHeap;
  if (heap == nullptr || !heap->isInitialised() || heap->heapState() != 0)
    return nullptr;
  return heap->malloc(static_cast<uint32_t>(bytes));
}

void AppearanceType::operator delete(void* block) noexcept {
  UserHeap* heap = AppearanceTypeList::appearanceHeap;
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
}

int32_t AppearanceType::init(PacketFile*, int32_t, int32_t newKeep) {
  keep = newKeep;
  return 0;
}

void AppearanceType::destroy() {
  while (usersHead != nullptr) {
    UserNode* node = usersHead;
    usersHead = node->next;
    if (spriteManager != nullptr)
      spriteManager->freeDataRAM(node);
  }
  usersTail = nullptr;
}

AppearanceType::~AppearanceType() { AppearanceType::destroy(); }

void AppearanceType::addUsers(Appearance* user) {
  auto* node = spriteManager != nullptr
                   ? static_cast<UserNode*>(spriteManager->mallocDataRAM(sizeof(UserNode)))
                   : nullptr;
  if (node == nullptr) {
    Assert(0, 0, " Too much sprite data ");
    return;
  }
  node->next = nullptr;
  node->user = user;
  if (usersTail != nullptr)
    usersTail->next = node;
  else
    usersHead = node;
  usersTail = node;
}

void AppearanceType::removeUsers(Appearance* user) {
  UserNode* previous = nullptr;
  for (UserNode* node = usersHead; node != nullptr; previous = node, node = node->next) {
    if (node->user != user)
      continue;
    (previous != nullptr ? previous->next : usersHead) = node->next;
    // Removing the last node moves the tail back, to null if it was also the first; otherwise the
    // next addUsers would write through a freed node.
    if (usersTail == node)
      usersTail = previous;
    if (spriteManager != nullptr)
      spriteManager->freeDataRAM(node);
    return;
  }
}
