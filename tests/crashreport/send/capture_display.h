#pragma once

// An X server of the test's own (Xvfb) on a display it picks, and windows
// of one colour on it, made straight over xcb.

#include <optional>
#include <QRect>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

namespace crashnote::test {

class VirtualDisplay {
 public:
  // Width and height of the screen; extra arguments for Xvfb.
  explicit VirtualDisplay(QSize size = QSize(1000, 600), std::vector<std::string> extra = {});
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay &) = delete;
  VirtualDisplay &operator=(const VirtualDisplay &) = delete;

  bool running() const { return connection_ != nullptr; }
  const std::string &name() const { return name_; }  // ":<n>"
  xcb_connection_t *connection() const { return connection_; }
  xcb_window_t root() const { return root_; }

  // A mapped window filled with the colour (0xRRGGBB); with a pid, it
  // carries _NET_WM_PID as Qt's windows do.
  xcb_window_t addWindow(const QRect &rect, std::uint32_t colour, std::optional<pid_t> owner = std::nullopt);
  // A cursor that is a black square of the side with its hot spot in the
  // middle, for the window.
  void setSquareCursor(xcb_window_t window, int side);
  void movePointer(const QPoint &to);
  void focus(xcb_window_t window);
  // Adds a monitor (RandR 1.5); false when the server refuses it. One that
  // takes the screen's output replaces the monitor the server made for it.
  bool addMonitor(const std::string &name, const QRect &rect, bool takesTheOutput = false);

 private:
  void sync();

  pid_t server_ = 0;
  std::string name_;
  xcb_connection_t *connection_ = nullptr;
  xcb_window_t root_ = 0;
};

}  // namespace crashnote::test
