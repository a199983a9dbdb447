#pragma once
// Something to run later: a function, a message to an object, or both (the function first).
// The application's per-frame table runs them every frame; buttons run theirs on a click.
// Callbacks come from the GUI heap (the standard heap while it does not exist).

#include <cstddef>
#include <cstdint>

class aObject;

using aCallbackFunction = void (*)();

class aCallback {
public:
  // Null when there is no memory, so `new aCallback` must be checked.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  aCallback() = default;
  virtual ~aCallback();
  aCallback(const aCallback&) = delete;
  aCallback& operator=(const aCallback&) = delete;

  // The function when there is one; then the message to the target (aPostMessage) when both
  // are set. Whatever the function does to its owner, the message still reaches its target.
  virtual void exec();
  // Message 0 or a null target sends nothing.
  virtual void setMessage(aObject* target, int32_t message);
  void setExec(aCallbackFunction function) { callbackFunction = function; }
  // Clears all three fields.
  void destroy();

  aCallbackFunction function() const { return callbackFunction; }
  int32_t message() const { return callbackMessage; }
  aObject* target() const { return callbackTarget; }

private:
  aCallbackFunction callbackFunction = nullptr;
  int32_t callbackMessage = 0;
  aObject* callbackTarget = nullptr;
};
