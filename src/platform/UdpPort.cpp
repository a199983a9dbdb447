/*
 * Carries datagrams over a non-blocking IPv4 UDP socket behind the DatagramPort interface.
 * openUdpPort sets up and binds the socket, then hands it to a UdpPort, which owns it and closes
 * it when destroyed. Addresses are in host byte order on the NetAddress side and are swapped on
 * the way in and out.
 */
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/DatagramPort.h"

namespace {

sockaddr_in socketAddress(const NetAddress& address) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_addr.s_addr = htonl(address.host);
  out.sin_port = htons(address.port);
  return out;
}

class UdpPort : public DatagramPort {
public:
  UdpPort(int socket, NetAddress local) : socket_(socket), local_(local) {}
  ~UdpPort() override { ::close(socket_); }

  bool send(const NetAddress& to, const uint8_t* data, size_t size) override {
    sockaddr_in target = socketAddress(to);
    ssize_t sent = ::sendto(socket_, data, size, MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&target), sizeof target);
    // A full send buffer also gives false, since the socket does not wait for room.
    return sent == static_cast<ssize_t>(size);
  }

  int receive(NetAddress& from, uint8_t* buffer, size_t capacity) override {
    sockaddr_in source{};
    socklen_t length = sizeof source;
    // MSG_TRUNC reports the datagram's real size, so an oversized one is seen and dropped
    // instead of being handed on cut.
    ssize_t got = ::recvfrom(socket_, buffer, capacity, MSG_TRUNC,
                             reinterpret_cast<sockaddr*>(&source), &length);
    if (got < 0) {
      return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? datagramNone
                                                                       : datagramFailed;
    }
    // The sender is filled in before the size checks, so it is known for an oversized datagram
    // too.
    from = {ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)};
    if (static_cast<size_t>(got) > capacity) {
      return datagramTooLarge;
    }
    // An empty datagram carries nothing any reader wants; it counts as nothing waiting.
    return got == 0 ? datagramNone : static_cast<int>(got);
  }

  NetAddress localAddress() const override { return local_; }

private:
  int socket_;
  NetAddress local_;
};

} // namespace

std::unique_ptr<DatagramPort> openUdpPort(const NetAddress& at, bool shared) {
  int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (handle < 0) {
    return nullptr;
  }
  int on = 1;
  ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  // Sharing must be set before bind, which is where the system decides whether the port may be
  // used twice.
  if (shared) {
    ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(handle, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  }
  sockaddr_in bound = socketAddress(at);
  socklen_t length = sizeof bound;
  // With port 0 the system picks a free port; getsockname overwrites bound with the one chosen.
  if (::bind(handle, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0 ||
      ::getsockname(handle, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    ::close(handle);
    return nullptr;
  }
  // The host stays as asked for, so a port bound to every interface reports 0, not a real address.
  return std::make_unique<UdpPort>(handle, NetAddress{at.host, ntohs(bound.sin_port)});
}
