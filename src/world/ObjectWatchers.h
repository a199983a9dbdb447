#pragma once
// Weak references to battlefield objects. A watcher holds an object pointer that the watcher
// table clears when the object is destroyed, so its holder finds null instead of freed memory.
// The table keeps each watcher's address: a watcher is never copied or moved, and its holder
// frees it before the watcher's storage goes.

#include <cstdint>

class BaseObject;

class ObjectWatcherList {
public:
  ObjectWatcherList() = default;
  ObjectWatcherList(const ObjectWatcherList&) = delete;
  ObjectWatcherList& operator=(const ObjectWatcherList&) = delete;
  ~ObjectWatcherList() { free(); }

  // Makes the table (200 entries to start with); the object count is not used.
  int32_t init(int32_t objectCount);
  // Adds a watcher's entry, growing the table when it is full. Returns the new count.
  int32_t watch(BaseObject** watcher);
  // Clears the watcher and drops its entry: 1, or 0 when it has none.
  int32_t removeWatch(BaseObject** watcher);
  // Clears every watcher of the object and drops their entries; returns how many.
  int32_t removeAnyWatches(BaseObject* object);
  // Clears every watcher and empties the table.
  void restart();
  void free();

  int32_t count = 0;
  int32_t capacity = 0;
  BaseObject*** table = nullptr;
};

extern ObjectWatcherList* objectWatchers;

class BaseObjectWatcher {
public:
  BaseObjectWatcher() = default;
  BaseObjectWatcher(const BaseObjectWatcher&) = delete;
  BaseObjectWatcher& operator=(const BaseObjectWatcher&) = delete;
  ~BaseObjectWatcher() { free(); }

  // Stops watching. Without a table (after the objects ended) the pointer is only cleared.
  void free();
  // Watches the object instead (null: nothing).
  void setWatcher(BaseObject* watched);
  BaseObject* get() const { return object; }

  BaseObject* object = nullptr;
};
