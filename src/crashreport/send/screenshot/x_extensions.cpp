// The two extensions the screenshot asks: monitors and the cursor's picture.
// Their requests are written here from the protocol, on libxcb's generic
// request interface.

#include "src/crashreport/send/screenshot/x_screen_reads.h"

#include <xcb/xcbext.h>

namespace crashnote::send {

namespace {

// libxcb writes an id into these, so they cannot be const.
xcb_extension_t randr = {"RANDR", 0};
xcb_extension_t xinerama = {"XINERAMA", 0};
xcb_extension_t xfixes = {"XFIXES", 0};

constexpr std::uint8_t kQueryVersion = 0;
constexpr std::uint8_t kRandrGetMonitors = 42;
constexpr std::uint8_t kXineramaIsActive = 4;
constexpr std::uint8_t kXineramaQueryScreens = 5;
constexpr std::uint8_t kXfixesGetCursorImage = 4;
// Every reply has a 32-byte fixed part, and its variable data follows.
constexpr std::size_t kReplyHeader = 32;
constexpr std::size_t kMonitorInfoSize = 24;

// The server answers an extension's requests only after the client told
// the version it speaks; true when the server speaks at least the version.
bool agreeVersion(XConnection &x, xcb_extension_t &extension, std::uint32_t major, std::uint32_t minor) {
  std::vector<std::uint8_t> body;
  appendCard32(body, major);
  appendCard32(body, minor);
  // The server's major and minor versions sit at reply bytes 8 and 12.
  const auto reply = x.extensionRequest(extension, kQueryVersion, body);
  if (!reply) return false;
  const std::uint32_t serverMajor = card32At(*reply, 8), serverMinor = card32At(*reply, 12);
  // Asking for 1.5 gives true from a 1.6 server and false from a 1.4 server.
  return serverMajor > major || (serverMajor == major && serverMinor >= minor);
}

// x and y are signed 16-bit values, so 0xFFF6 becomes -10. Width and height are unsigned.
QRect rectAt(const std::vector<std::uint8_t> &bytes, std::size_t offset) {
  return QRect(std::int16_t(card16At(bytes, offset)), std::int16_t(card16At(bytes, offset + 2)),
               card16At(bytes, offset + 4), card16At(bytes, offset + 6));
}

std::vector<QRect> randrMonitors(XConnection &x) {
  std::vector<QRect> monitors;
  if (!agreeVersion(x, randr, 1, 5)) return monitors;
  std::vector<std::uint8_t> body;
  appendCard32(body, x.root());
  appendCard32(body, 1);  // active monitors only
  const auto reply = x.extensionRequest(randr, kRandrGetMonitors, body);
  if (!reply) return monitors;
  // The count is at byte 12. Each record is 24 bytes plus 4 per output, with the output count at
  // record byte 6. A record with 2 outputs therefore moves the walk 32 bytes, and the walk stops
  // at the reply's end.
  const std::uint32_t count = card32At(*reply, 12);
  std::size_t at = kReplyHeader;
  for (std::uint32_t i = 0; i < count && at + kMonitorInfoSize <= reply->size(); ++i) {
    // The rectangle sits at byte 8 of each record.
    const QRect monitor = rectAt(*reply, at + 8);
    if (!monitor.isEmpty()) monitors.push_back(monitor);
    at += kMonitorInfoSize + std::size_t(card16At(*reply, at + 6)) * 4;
  }
  return monitors;
}

std::vector<QRect> xineramaScreens(XConnection &x) {
  std::vector<QRect> screens;
  const auto active = x.extensionRequest(xinerama, kXineramaIsActive, {});
  // The active state is at byte 8, and an inactive Xinerama gives no screens.
  if (!active || card32At(*active, 8) == 0) return screens;
  const auto reply = x.extensionRequest(xinerama, kXineramaQueryScreens, {});
  if (!reply) return screens;
  const std::uint32_t count = card32At(*reply, 8);
  // Each screen takes 8 bytes after the header, and the loop stops at the reply's end.
  for (std::uint32_t i = 0; i < count && kReplyHeader + (i + 1) * 8 <= reply->size(); ++i) {
    const QRect screen = rectAt(*reply, kReplyHeader + i * 8);
    if (!screen.isEmpty()) screens.push_back(screen);
  }
  return screens;
}

}  // namespace

std::vector<QRect> readMonitors(XConnection &x) {
  std::vector<QRect> monitors = randrMonitors(x);
  // Xinerama is asked only when RandR 1.5 found no monitor.
  return monitors.empty() ? xineramaScreens(x) : monitors;
}

std::optional<CursorImage> readCursorImage(XConnection &x) {
  if (!agreeVersion(x, xfixes, 1, 0)) return std::nullopt;
  const auto reply = x.extensionRequest(xfixes, kXfixesGetCursorImage, {});
  if (!reply) return std::nullopt;
  CursorImage cursor;
  cursor.width = card16At(*reply, 12);
  cursor.height = card16At(*reply, 14);
  cursor.hotX = card16At(*reply, 16);
  cursor.hotY = card16At(*reply, 18);
  // Pixels are 32 bits each after the header, so a 16x16 cursor needs 32 + 1024 bytes. An empty
  // cursor or a shorter reply gives nullopt.
  const std::size_t count = std::size_t(cursor.width) * cursor.height;
  if (count == 0 || kReplyHeader + count * 4 > reply->size()) return std::nullopt;
  cursor.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) cursor.pixels[i] = card32At(*reply, kReplyHeader + i * 4);
  return cursor;
}

}  // namespace crashnote::send
