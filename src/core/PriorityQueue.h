#pragma once
// Binary min-heap of fixed-size nodes with search by id and change of key: the pathfinder's
// open list. Node 0 is a guard holding the minimum key; the heap occupies nodes 1 .. top.
// The node array comes from the system heap once, at init; nothing allocates afterwards.

#include <cstdint>

// Failure codes raised through Assert when a caller breaks the queue's contract.
inline constexpr uint32_t pqBadIndex = 0xC0C00001u;    // change of a node that is not queued
inline constexpr uint32_t pqRemoveEmpty = 0xC0C00002u; // remove from an empty queue

struct _PQNode {
  int32_t key = 0; // smaller keys come out first
  int32_t id = 0;  // what find searches for
  int32_t data1 = 0;
  int32_t data2 = 0;
};

class PriorityQueue {
public:
  PriorityQueue() = default;
  PriorityQueue(const PriorityQueue&) = delete;
  PriorityQueue& operator=(const PriorityQueue&) = delete;
  ~PriorityQueue() { destroy(); }

  // Room for maximum + 1 nodes. Ends the program through Fatal when the array cannot be
  // had (a negative maximum, or one whose array would pass 4 GB, counts as such); returns 0.
  int32_t init(int32_t maximum, int32_t minimumKey);
  // 1 when the queue is full (nothing inserted), else 0.
  int32_t insert(const _PQNode& node);
  // Copies the node with the smallest key out and drops it. An empty queue is refused
  // through Assert and leaves out unchanged.
  void remove(_PQNode& out);
  // Index (1 .. top) of the first node with that id; 0 when none. Ids below the position
  // index's size are found at once; others by a scan.
  int32_t find(int32_t id) const;
  // Keeps a position index for ids 0 .. count - 1 from now on (until destroy), so find of
  // such ids does not scan: 0, or -1 when it cannot be had (find then scans).
  int32_t indexIds(int32_t count);
  // Gives the node at index a new key and moves it to its place. An index outside 1 .. top
  // is refused through Assert.
  void change(int32_t index, int32_t newKey);
  void destroy();

  void clear() { top = 0; }
  bool isEmpty() const { return top == 0; }
  int32_t size() const { return top; }
  const _PQNode& peek(int32_t index) const { return nodes[index]; }

  _PQNode* nodes = nullptr;
  int32_t capacity = 0; // maximum + 2, counting the guard
  int32_t top = 0;      // index of the last node in use; 0 when empty
  int32_t minKey = 0;
  // Heap index of each indexed id; an entry is trusted only when that slot holds the id.
  int32_t* positions = nullptr;
  int32_t positionCount = 0;

private:
  void siftUp(int32_t index);
  void siftDown(int32_t index);
  void place(int32_t index, const _PQNode& node) {
    nodes[index] = node;
    if (node.id >= 0 && node.id < positionCount)
      positions[node.id] = index;
  }
};
