#pragma once
// The walks every singly linked list of the logistics state shares (records linked by `next`):
// the n-th record with the one before it, a record's place, unlinking and sorted linking.

#include <cstdint>

// The record at `index` (null when the list is shorter or the index negative); `previous`
// receives the record before it (null at the head).
template <typename T> T* logRecordAt(T* head, int32_t index, T** previous = nullptr) {
  T* before = nullptr;
  T* record = index >= 0 ? head : nullptr;
  for (int32_t i = 0; record != nullptr && i < index; ++i) {
    before = record;
    record = record->next;
  }
  if (previous != nullptr)
    *previous = before;
  return record;
}

// The record's place in the list, -1 when it is not linked there.
template <typename T> int32_t logRecordIndex(const T* head, const T* wanted) {
  int32_t index = 0;
  for (const T* record = head; record != nullptr; record = record->next, ++index)
    if (record == wanted)
      return index;
  return -1;
}

// Takes the record after `previous` (or the head) out of the list.
template <typename T> void logUnlink(T*& head, T* record, T* previous) {
  if (previous == nullptr)
    head = record->next;
  else
    previous->next = record->next;
  record->next = nullptr;
}

// Links the record before the first one that `before(linked, record)` does not place ahead of
// it (after every record that sorts before it), and counts it.
template <typename T, typename List, typename Before>
void logInsertSorted(List& list, T* record, Before before) {
  T** link = &list.head;
  while (*link != nullptr && before(*link, record))
    link = &(*link)->next;
  record->next = *link;
  *link = record;
  ++list.count;
}

template <typename T, typename List> void logPushFront(List& list, T* record) {
  record->next = list.head;
  list.head = record;
  ++list.count;
}
