// The debugger's per-instance watch and breakpoint managers.

#include <cstring>

#include "core/UserHeap.h"
#include "qel/QelDebugger.h"

int32_t MaxWatchesPerModule = defaultMaxWatchesPerModule;
int32_t MaxBreakPointsPerModule = defaultMaxBreakPointsPerModule;

namespace {

// The managers' storage comes zeroed from QelStackHeap through here. The result is null when there
// is no heap, when the size is 0, or when it is above 0x7FFFFFFF, which is tested before the size
// is narrowed to 32 bits.
void* stackHeapBlock(size_t bytes) {
  if (!QelStackHeap || bytes == 0 || bytes > 0x7FFFFFFFu)
    return nullptr;
  void* block = QelStackHeap->malloc(static_cast<uint32_t>(bytes));
  if (block)
    std::memset(block, 0, bytes);
  return block;
}

void stackHeapFree(void* block) {
  if (block && QelStackHeap)
    QelStackHeap->free(block);
}

// A watch needs a symbol that stands for a value, so routines, types and null are refused here and
// add() never stores them.
bool watchable(const _SymTableNode* node) {
  return node && (node->defnKey == dfnConstant || node->defnKey == dfnVariable ||
                  node->defnKey == dfnValueParameter || node->defnKey == dfnReferenceParameter);
}

} // namespace

// Being noexcept, this may return null, and the new expression then yields null without running a
// constructor. Code that creates a manager has to test the pointer.
void* WatchManager::operator new(size_t size) noexcept { return stackHeapBlock(size); }
void WatchManager::operator delete(void* block) { stackHeapFree(block); }

int32_t WatchManager::init(int32_t maximum) {
  maximum_ = 0;
  count_ = 0;
  watches_ = nullptr;
  // A maximum of 0 or less is a success without a table: maximum_ stays 0, so add() refuses new
  // entries and find() has nothing to search.
  if (maximum <= 0)
    return 0;
  watches_ =
      static_cast<QelWatch*>(stackHeapBlock(sizeof(QelWatch) * static_cast<size_t>(maximum)));
  if (!watches_)
    return -1;
  // The capacity is set only once the block exists, so a failed init leaves a manager that holds
  // nothing and accepts nothing.
  maximum_ = maximum;
  return 0;
}

void WatchManager::destroy() {
  stackHeapFree(watches_);
  watches_ = nullptr;
  maximum_ = 0;
  count_ = 0;
}

const QelWatch* WatchManager::find(const _SymTableNode* node) const {
  for (int32_t i = 0; node && i < count_; ++i)
    if (watches_[i].node == node)
      return &watches_[i];
  return nullptr;
}

// Returns the node's entry, creating it with all flags off if needed. An existing entry is found
// before the capacity test, so a full table can still have its watches changed. The pointer holds
// only until the next remove(), which shifts entries.
QelWatch* WatchManager::add(_SymTableNode* node) {
  if (!watchable(node))
    return nullptr;
  if (const QelWatch* existing = find(node))
    return const_cast<QelWatch*>(existing);
  if (count_ >= maximum_)
    return nullptr;
  QelWatch& entry = watches_[count_++];
  entry = QelWatch{node, false, false, false, false};
  return &entry;
}

int32_t WatchManager::remove(_SymTableNode* node) {
  if (!node)
    return 1;
  const QelWatch* entry = find(node);
  if (!entry)
    return 2;
  auto index = static_cast<int32_t>(entry - watches_);
  // Closes the gap so that the entries stay contiguous. With 5 entries and index 1, the 3 entries
  // at 2 to 4 move to 1 to 3; for the last entry the length is 0.
  std::memmove(&watches_[index], &watches_[index + 1],
               sizeof(QelWatch) * static_cast<size_t>(count_ - index - 1));
  --count_;
  return 0;
}

int32_t WatchManager::removeAll() {
  int32_t former = count_;
  // Only the count is reset. The table stays allocated, and add() overwrites the old entries in
  // full.
  count_ = 0;
  return former;
}

// Switching on returns 2 when the node cannot be watched or the table is full. Switching off a
// node that has no entry is a success.
int32_t WatchManager::setStore(_SymTableNode* node, bool on, bool breakOn) {
  if (on) {
    QelWatch* entry = add(node);
    if (!entry)
      return 2;
    entry->storeOn = true;
    entry->storeBreak = breakOn;
    return 0;
  }
  auto* entry = const_cast<QelWatch*>(find(node));
  if (!entry)
    return 0;
  entry->storeOn = false;
  entry->storeBreak = false;
  // Store and fetch watches of a node share one entry, so it goes only when the other kind is off
  // as well. The pointer must not be used after this.
  if (!entry->fetchOn)
    remove(node);
  return 0;
}

int32_t WatchManager::setFetch(_SymTableNode* node, bool on, bool breakOn) {
  if (on) {
    QelWatch* entry = add(node);
    if (!entry)
      return 2;
    entry->fetchOn = true;
    entry->fetchBreak = breakOn;
    return 0;
  }
  auto* entry = const_cast<QelWatch*>(find(node));
  if (!entry)
    return 0;
  entry->fetchOn = false;
  entry->fetchBreak = false;
  if (!entry->storeOn)
    remove(node);
  return 0;
}

// An entry may exist for a fetch watch alone, so its presence is not enough and storeOn decides.
const QelWatch* WatchManager::getStore(const _SymTableNode* node) const {
  const QelWatch* entry = find(node);
  return entry && entry->storeOn ? entry : nullptr;
}

const QelWatch* WatchManager::getFetch(const _SymTableNode* node) const {
  const QelWatch* entry = find(node);
  return entry && entry->fetchOn ? entry : nullptr;
}

void* BreakPointManager::operator new(size_t size) noexcept { return stackHeapBlock(size); }
void BreakPointManager::operator delete(void* block) { stackHeapFree(block); }

int32_t BreakPointManager::init(int32_t maximum) {
  maximum_ = 0;
  count_ = 0;
  lines_ = nullptr;
  if (maximum <= 0)
    return 0;
  lines_ = static_cast<int32_t*>(stackHeapBlock(sizeof(int32_t) * static_cast<size_t>(maximum)));
  if (!lines_)
    return -1;
  maximum_ = maximum;
  return 0;
}

void BreakPointManager::destroy() {
  stackHeapFree(lines_);
  lines_ = nullptr;
  maximum_ = 0;
  count_ = 0;
}

// Keeps lines_ in ascending order without duplicates. Returns 0 when the line is set, also if it
// was set before, 1 when the table is full and 2 for a line below 1.
int32_t BreakPointManager::add(int32_t line) {
  if (count_ >= maximum_)
    return 1;
  if (line < 1)
    return 2;
  int32_t at = 0;
  while (at < count_ && lines_[at] < line)
    ++at;
  if (at < count_ && lines_[at] == line)
    return 0;
  // Opens a slot at the insertion point; the capacity test above guarantees room for it. Adding 20
  // to 10, 30 gives at = 1, so 30 moves to index 2 and 20 takes index 1.
  std::memmove(&lines_[at + 1], &lines_[at], sizeof(int32_t) * static_cast<size_t>(count_ - at));
  lines_[at] = line;
  ++count_;
  return 0;
}

// A line that is not set is ignored. The search can stop at the first match because add() never
// stores a line twice, and the shift keeps the order add() relies on.
void BreakPointManager::remove(int32_t line) {
  for (int32_t i = 0; i < count_; ++i) {
    if (lines_[i] == line) {
      std::memmove(&lines_[i], &lines_[i + 1],
                   sizeof(int32_t) * static_cast<size_t>(count_ - i - 1));
      --count_;
      return;
    }
  }
}

int32_t BreakPointManager::removeAll() {
  int32_t former = count_;
  count_ = 0;
  return former;
}

bool BreakPointManager::isBreakPoint(int32_t line) const {
  for (int32_t i = 0; i < count_; ++i)
    if (lines_[i] == line)
      return true;
  return false;
}
