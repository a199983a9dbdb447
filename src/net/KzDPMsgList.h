#pragma once
// A first-in-first-out queue of message buffers. It holds the buffers, not owns them.

#include <cstdint>
#include <deque>

class KzDPMessage;

class KzDPMsgList {
public:
  // Appends; a null message is ignored (0), else 1.
  int Add(KzDPMessage* message);
  KzDPMessage* Head() const { return links_.empty() ? nullptr : links_.front(); }
  // Removes the first entry (the message itself stays alive).
  void TossHead();
  int32_t Size() const { return static_cast<int32_t>(links_.size()); }
  void Clear() { links_.clear(); }
  bool Remove(KzDPMessage* message);

  auto begin() { return links_.begin(); }
  auto end() { return links_.end(); }
  auto erase(std::deque<KzDPMessage*>::iterator at) { return links_.erase(at); }

private:
  std::deque<KzDPMessage*> links_;
};
