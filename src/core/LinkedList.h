#pragma once
// Intrusive singly linked list. Owners derive their records from Link; the list only chains
// them and deletes them on Destroy and Kill (through the virtual destructor).

struct Link {
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  virtual ~Link() = default;

  Link* next = nullptr;
};

class LinkedList {
public:
  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  // Links are left alone: they belong to the owner until Destroy or Kill.
  virtual ~LinkedList() = default;

  // Appends the link; null is ignored.
  void AddToTail(Link* link);
  // Unlinks the link without deleting it and clears its next field. previous is the link
  // just before it; when null (or not the link before it) the list is searched. A link
  // that is not in the list is ignored.
  void Remove(Link* link, Link* previous = nullptr);
  // Remove, then delete the link.
  void Destroy(Link* link, Link* previous = nullptr);
  // Deletes every link and leaves the list empty.
  void Kill();
  // Moves the cursor to the first link (null cursor) or to the cursor's next one; returns
  // whether the cursor now names a link. Walk: Link* c = nullptr; while (Traverse(c)) ...
  bool Traverse(Link*& cursor) const;

  bool isEmpty() const { return first == nullptr; }

  Link* first = nullptr;
  Link* last = nullptr;
};
