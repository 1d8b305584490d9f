/*
 * Holds an xcb connection to the screen that $DISPLAY names, with small wrappers for atoms, 32-bit
 * properties and raw extension requests, plus byte helpers for request bodies and replies. Each
 * reply is released with std::free. isOpen() needs a found screen, so check it before calling
 * screen(), root() or desktop().
 */
#include "src/crashreport/send/screenshot/x_connection.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/uio.h>
#include <xcb/xcbext.h>

namespace crashnote::send {

namespace {

struct FreeReply {
  void operator()(void *reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

}  // namespace

XConnection::XConnection() {
  const char *display = std::getenv("DISPLAY");
  // An unset or empty DISPLAY leaves both pointers null, so isOpen() is false.
  if (!display || !*display) return;
  int screenNumber = 0;
  connection_ = xcb_connect(display, &screenNumber);
  // A connection in an error state is kept so that the destructor can disconnect it, while screen_
  // stays null.
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // The screen number taken from DISPLAY picks the root. A number past the last screen leaves
  // screen_ null.
  for (int i = 0; screens.rem && i < screenNumber; ++i) xcb_screen_next(&screens);
  if (screens.rem) screen_ = screens.data;
}

XConnection::~XConnection() {
  // A connection that failed must be given back too.
  if (connection_) xcb_disconnect(connection_);
}

// The only-if-exists flag is 1, so an unknown name is never created.
xcb_atom_t XConnection::atom(const char *name) {
  ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 1, std::uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Only the first 32-bit unit is asked for. A different type, a format other than 32, or an empty
// value all give nullopt.
std::optional<std::uint32_t> XConnection::cardinalProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return std::nullopt;
  ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1), nullptr));
  if (!reply || reply->type != type || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
    return std::nullopt;
  std::uint32_t value = 0;
  std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
  return value;
}

std::optional<std::vector<std::uint8_t>> XConnection::extensionRequest(xcb_extension_t &extension,
                                                                       std::uint8_t minorOpcode,
                                                                       std::vector<std::uint8_t> body) {
  const xcb_query_extension_reply_t *present = xcb_get_extension_data(connection_, &extension);
  if (!present || !present->present) return std::nullopt;
  // The header's opcodes and length are filled in by libxcb.
  std::vector<std::uint8_t> request(4, 0);
  request.insert(request.end(), body.begin(), body.end());
  // Requests are counted in 4-byte units, so the request is zero-padded: a 4-byte header plus a
  // 6-byte body becomes 12 bytes.
  request.resize((request.size() + 3) & ~std::size_t(3), 0);
  // xcb_send_request needs the two iovec slots before the one it is given for its own use, which
  // is why the request sits in parts[2].
  iovec parts[3] = {};
  parts[2].iov_base = request.data();
  parts[2].iov_len = request.size();
  // One iovec, this extension, the minor opcode, and not void, so a reply is awaited.
  xcb_protocol_request_t how = {1, &extension, minorOpcode, 0};
  const unsigned int sequence = xcb_send_request(connection_, 0, parts + 2, &how);
  xcb_generic_error_t *error = nullptr;
  ReplyPtr<std::uint8_t> reply(static_cast<std::uint8_t *>(xcb_wait_for_reply(connection_, sequence, &error)));
  // An error reply is freed, and the null reply makes it count as nullopt.
  std::free(error);
  if (!reply) return std::nullopt;
  std::uint32_t length = 0;
  // The length field counts 4-byte words beyond the 32-byte header: 2 gives 40 bytes.
  std::memcpy(&length, reply.get() + 4, sizeof length);
  return std::vector<std::uint8_t>(reply.get(), reply.get() + 32 + std::size_t(length) * 4);
}

// The bytes are in host order, which the server reads as the client's order.
void appendCard32(std::vector<std::uint8_t> &bytes, std::uint32_t value) {
  const auto *raw = reinterpret_cast<const std::uint8_t *>(&value);
  bytes.insert(bytes.end(), raw, raw + 4);
}

// Reads past the end give 0 instead of touching memory.
std::uint32_t card32At(const std::vector<std::uint8_t> &bytes, std::size_t offset) {
  std::uint32_t value = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

std::uint16_t card16At(const std::vector<std::uint8_t> &bytes, std::size_t offset) {
  std::uint16_t value = 0;
  if (offset + 2 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 2);
  return value;
}

}  // namespace crashnote::send
