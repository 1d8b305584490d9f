#pragma once

// A connection of the reporter's own to the X server named by $DISPLAY, for
// the screenshot. The program's own connection (Qt's) is never used: its
// thread may be stopped in the middle of a request.

#include <cstdint>
#include <optional>
#include <QRect>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace crashnote::send {

class XConnection {
 public:
  // Without $DISPLAY, or when the server cannot be reached, isOpen() is false.
  XConnection();
  ~XConnection();
  XConnection(const XConnection &) = delete;
  XConnection &operator=(const XConnection &) = delete;

  bool isOpen() const { return screen_ != nullptr; }
  xcb_connection_t *get() const { return connection_; }
  const xcb_screen_t &screen() const { return *screen_; }
  xcb_window_t root() const { return screen_->root; }
  QRect desktop() const { return QRect(0, 0, screen_->width_in_pixels, screen_->height_in_pixels); }

  // XCB_ATOM_NONE when the server does not know the name.
  xcb_atom_t atom(const char *name);
  // The first 32-bit value of the window's property, if it has one.
  std::optional<std::uint32_t> cardinalProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  // A request of an extension by its name: the body follows the four-byte
  // request header; the whole reply, or nullopt when the server lacks the
  // extension or answered with an error.
  std::optional<std::vector<std::uint8_t>> extensionRequest(xcb_extension_t &extension, std::uint8_t minorOpcode,
                                                            std::vector<std::uint8_t> body);

 private:
  xcb_connection_t *connection_ = nullptr;
  const xcb_screen_t *screen_ = nullptr;
};

// Little helpers for the bytes of requests and replies in the client's order.
void appendCard32(std::vector<std::uint8_t> &bytes, std::uint32_t value);
std::uint32_t card32At(const std::vector<std::uint8_t> &bytes, std::size_t offset);
std::uint16_t card16At(const std::vector<std::uint8_t> &bytes, std::size_t offset);

}  // namespace crashnote::send
