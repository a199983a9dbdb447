#include "core/LinkedList.h"

void LinkedList::AddToTail(Link* link) {
  if (link == nullptr)
    return;
  // A stale next would splice a foreign chain behind the tail.
  link->next = nullptr;
  if (last == nullptr)
    first = link;
  else
    last->next = link;
  last = link;
}

void LinkedList::Remove(Link* link, Link* previous) {
  if (link == nullptr)
    return;
  if (previous == nullptr || previous->next != link) {
    // A wrong hint would cut the list behind it; find the true predecessor instead.
    previous = nullptr;
    Link* cursor = first;
    while (cursor != nullptr && cursor != link) {
      previous = cursor;
      cursor = cursor->next;
    }
    if (cursor == nullptr)
      return;
  }
  if (previous == nullptr)
    first = link->next;
  else
    previous->next = link->next;
  if (last == link)
    last = previous;
  link->next = nullptr;
}

void LinkedList::Destroy(Link* link, Link* previous) {
  if (link == nullptr)
    return;
  Remove(link, previous);
  delete link;
}

void LinkedList::Kill() {
  Link* link = first;
  while (link != nullptr) {
    Link* following = link->next;
    delete link;
    link = following;
  }
  first = nullptr;
  last = nullptr;
}

bool LinkedList::Traverse(Link*& cursor) const {
  cursor = cursor == nullptr ? first : cursor->next;
  return cursor != nullptr;
}
