/*
 * Starts a private Xvfb server and drives it over raw xcb so tests can build screens whose every
 * pixel is known. The constructor spawns the server, learns its display number through a pipe,
 * connects and records the root window; if any step fails the connection stays null and running()
 * reports false. Every other method needs that connection, and all but addMonitor end with sync(),
 * so the server has applied their requests before a test captures anything. addMonitor builds
 * RandR requests by hand through xcb_send_request. The destructor disconnects, then terminates and
 * reaps the server.
 */
#include "tests/crashreport/send/capture_display.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcbext.h>

namespace crashnote::test {

namespace {

// Extension record used by xcb_get_extension_data and xcb_send_request; xcb fills in its global id
// on first use.
xcb_extension_t randr = {"RANDR", 0};

}  // namespace

VirtualDisplay::VirtualDisplay(QSize size, std::vector<std::string> extra) {
  // The server picks a free display itself and tells its number once it
  // takes connections: tests started together never share one.
  int ready[2];
  // A failed pipe leaves server_ at 0 and connection_ null, so the destructor does nothing.
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  const std::string readyFd = std::to_string(ready[1]);
  std::vector<std::string> arguments{
      "Xvfb",      "-displayfd", readyFd,
      "-screen",   "0",          std::to_string(size.width()) + "x" + std::to_string(size.height()) + "x24",
      "-nolisten", "tcp",        "-br"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<char *> argv;
  for (std::string &argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The same descriptor number, without close-on-exec in the server.
  posix_spawn_file_actions_adddup2(&actions, ready[1], ready[1]);
  const int spawned = ::posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  // The parent's write end is already closed, so if the server exits early, read returns 0 and the
  // loop ends instead of waiting.
  std::string number;
  if (spawned == 0) {
    pollfd waiting{ready[0], POLLIN, 0};
    char text[16];
    // Reads until a newline arrives. Each wait is capped at 20 seconds, and a timeout or error
    // stops the loop with the text incomplete.
    while (number.find('\n') == std::string::npos && ::poll(&waiting, 1, 20000) > 0) {
      const ssize_t got = ::read(ready[0], text, sizeof text);
      if (got <= 0) break;
      number.append(text, std::size_t(got));
    }
  } else {
    // Zero keeps the destructor from signalling a process that was never started.
    server_ = 0;
  }
  ::close(ready[0]);
  // Without a full line no connection is made; a server that was started is still stopped by the
  // destructor.
  if (number.find('\n') == std::string::npos) return;
  // For example, the text "42\n" gives the name ":42".
  name_ = ":" + number.substr(0, number.find('\n'));
  xcb_connection_t *c = xcb_connect(name_.c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  connection_ = c;
  // The first screen's root; the server is started with screen 0 only.
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

VirtualDisplay::~VirtualDisplay() {
  if (connection_) xcb_disconnect(connection_);
  // Only a spawned server is terminated, then waited for so it leaves no zombie.
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    int status = 0;
    ::waitpid(server_, &status, 0);
  }
}

void VirtualDisplay::sync() {
  // GetInputFocus needs a reply, so waiting for it makes the server handle every earlier request
  // first; the reply itself is discarded.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

xcb_window_t VirtualDisplay::addWindow(const QRect &rect, std::uint32_t colour, std::optional<pid_t> owner) {
  const xcb_window_t window = xcb_generate_id(connection_);
  // Values follow the mask's bit order: background pixel first, then override-redirect set to 1.
  const std::uint32_t values[] = {colour, 1};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, std::int16_t(rect.x()), std::int16_t(rect.y()),
                    std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  if (owner) {
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const std::uint32_t pid = std::uint32_t(*owner);
    // One 32-bit CARDINAL holding the pid, replacing any earlier value.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    std::free(atom);
  }
  xcb_map_window(connection_, window);
  sync();
  return window;
}

void VirtualDisplay::setSquareCursor(xcb_window_t window, int side) {
  const xcb_pixmap_t shape = xcb_generate_id(connection_);
  // A depth-1 pixmap serves as both source and mask, so every pixel set to 1 is shown in the
  // foreground colour.
  xcb_create_pixmap(connection_, 1, shape, root_, std::uint16_t(side), std::uint16_t(side));
  const xcb_gcontext_t gc = xcb_generate_id(connection_);
  const std::uint32_t one = 1;
  xcb_create_gc(connection_, gc, shape, XCB_GC_FOREGROUND, &one);
  const xcb_rectangle_t all{0, 0, std::uint16_t(side), std::uint16_t(side)};
  xcb_poly_fill_rectangle(connection_, shape, gc, 1, &all);
  const xcb_cursor_t cursor = xcb_generate_id(connection_);
  // Foreground black, background white; a side of 9 puts the hot spot at (4,4).
  xcb_create_cursor(connection_, cursor, shape, shape, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, std::uint16_t(side / 2),
                    std::uint16_t(side / 2));
  xcb_change_window_attributes(connection_, window, XCB_CW_CURSOR, &cursor);
  xcb_free_gc(connection_, gc);
  // The pixmap and GC are freed once the cursor has been created from them.
  xcb_free_pixmap(connection_, shape);
  sync();
}

void VirtualDisplay::movePointer(const QPoint &to) {
  xcb_warp_pointer(connection_, XCB_WINDOW_NONE, root_, 0, 0, 0, 0, std::int16_t(to.x()), std::int16_t(to.y()));
  sync();
}

void VirtualDisplay::focus(xcb_window_t window) {
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  sync();
}

bool VirtualDisplay::addMonitor(const std::string &name, const QRect &rect, bool takesTheOutput) {
  if (!xcb_get_extension_data(connection_, &randr)->present) return false;
  // The server serves monitors only to clients that said they speak 1.5.
  std::uint32_t version[3] = {0, 1, 5};
  // xcb_send_request needs two spare iovec slots before the request body, hence the body goes in
  // parts[2] and parts + 2 is passed.
  iovec parts[3] = {};
  parts[2] = {version, sizeof version};
  xcb_protocol_request_t query = {1, &randr, 0, 0};
  // The reply only has to arrive; it is freed unread.
  std::free(xcb_wait_for_reply(connection_, xcb_send_request(connection_, 0, parts + 2, &query), nullptr));
  std::optional<std::uint32_t> output;
  if (takesTheOutput) {
    // GetScreenResourcesCurrent: the outputs follow the CRTCs.
    std::uint32_t resources[2] = {0, root_};
    parts[2] = {resources, sizeof resources};
    xcb_protocol_request_t get = {1, &randr, 25, 0};
    auto *reply = static_cast<std::uint8_t *>(
        xcb_wait_for_reply(connection_, xcb_send_request(connection_, 0, parts + 2, &get), nullptr));
    if (!reply) return false;
    std::uint16_t crtcs = 0, outputs = 0;
    // The reply holds the CRTC count at byte 16 and the output count at byte 18. The CRTC list
    // starts at byte 32 and the outputs follow it, so with one CRTC the first output is read at
    // byte 36.
    std::memcpy(&crtcs, reply + 16, 2);
    std::memcpy(&outputs, reply + 18, 2);
    if (outputs > 0) {
      std::uint32_t first = 0;
      std::memcpy(&first, reply + 32 + 4 * crtcs, 4);
      output = first;
    }
    std::free(reply);
    // Asked to take the output but the screen has none, so no monitor is set.
    if (!output) return false;
  }
  xcb_intern_atom_reply_t *atom =
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, name.size(), name.c_str()), nullptr);
  // SetMonitor: the root window, then the monitor: name, primary,
  // automatic, the number of outputs, the rectangle, a size in
  // millimetres and the outputs.
  std::uint32_t request[9] = {0, root_, atom->atom, std::uint32_t(output ? 1 : 0) << 16};
  // The atom value is already copied into the request, so the reply can be freed.
  std::free(atom);
  const std::int16_t place[4] = {std::int16_t(rect.x()), std::int16_t(rect.y()), std::int16_t(rect.width()),
                                 std::int16_t(rect.height())};
  // Two 16-bit pairs fill words 4 and 5: x,y, then width,height.
  std::memcpy(&request[4], place, sizeof place);
  // Millimetres are a quarter of the pixels: 500 by 600 gives 125 by 150.
  request[6] = std::uint32_t(rect.width() / 4);
  request[7] = std::uint32_t(rect.height() / 4);
  request[8] = output.value_or(0);
  // Without an output, the trailing output word is left off, sending 32 bytes instead of 36.
  parts[2] = {request, output ? sizeof request : sizeof request - 4};
  xcb_protocol_request_t set = {1, &randr, 43, 1};
  // The request is checked, so a refusal comes back as an error that xcb_request_check waits for.
  const xcb_void_cookie_t cookie{xcb_send_request(connection_, XCB_REQUEST_CHECKED, parts + 2, &set)};
  xcb_generic_error_t *error = xcb_request_check(connection_, cookie);
  std::free(error);
  return error == nullptr;
}

}  // namespace crashnote::test
