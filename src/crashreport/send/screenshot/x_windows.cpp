/*
 * Walks the X window tree to find the program's top-level windows, the front window, the input
 * focus and the pointer, all in root coordinates. Each helper sends one request and frees its
 * reply. topLevelOf climbs to the root's child. belongsTo checks _NET_WM_PID on a window and its
 * descendants. readWindowsOf combines them, and reports the active and focus windows only when
 * their top levels are the program's.
 */
#include "src/crashreport/send/screenshot/x_screen_reads.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace crashnote::send {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Ties a reply to std::free, and a null reply stays null.
template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

std::vector<xcb_window_t> childrenOf(XConnection &x, xcb_window_t window) {
  auto tree = owned(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
  if (!tree) return {};
  const xcb_window_t *children = xcb_query_tree_children(tree.get());
  return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

xcb_window_t parentOf(XConnection &x, xcb_window_t window) {
  auto tree = owned(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
  // A failed query gives XCB_WINDOW_NONE, which ends the climb in topLevelOf.
  return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}

bool isViewable(XConnection &x, xcb_window_t window) {
  auto attributes =
      owned(xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's outer rectangle, border included, on the root window.
std::optional<QRect> rectOnRoot(XConnection &x, xcb_window_t window) {
  auto geometry = owned(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
  auto origin = owned(
      xcb_translate_coordinates_reply(x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr));
  // Translating (0,0) gives the inside's origin, so the border is taken off once and added twice
  // to the size. Origin (100,50), border 2 and 640x480 give (98,48) 644x484.
  if (!geometry || !origin) return std::nullopt;
  const int border = geometry->border_width;
  return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
               geometry->height + 2 * border);
}

// The child of the root window that holds the window (a window manager's
// frame, or the window itself without one).
xcb_window_t topLevelOf(XConnection &x, xcb_window_t window) {
  // The climb is capped at 64 levels. Not reaching the root, or a failed query, gives
  // XCB_WINDOW_NONE.
  for (int depth = 0; depth < 64 && window != XCB_WINDOW_NONE; ++depth) {
    const xcb_window_t parent = parentOf(x, window);
    if (parent == x.root()) return window;
    window = parent;
  }
  return XCB_WINDOW_NONE;
}

// Whether the window, or a client window a window manager framed in it,
// belongs to the process.
bool belongsTo(XConnection &x, xcb_window_t window, xcb_atom_t pidAtom, pid_t processId, int depth = 0) {
  // A missing property is nullopt, which never equals the id.
  if (x.cardinalProperty(window, pidAtom, XCB_ATOM_CARDINAL) == std::uint32_t(processId)) return true;
  // Children are searched down to two levels below the first window.
  if (depth >= 2) return false;
  for (xcb_window_t child : childrenOf(x, window))
    if (belongsTo(x, child, pidAtom, processId, depth + 1)) return true;
  return false;
}

std::optional<xcb_window_t> inputFocus(XConnection &x) {
  // None, PointerRoot and the root itself count as no focus window.
  auto focus = owned(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
  if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
      focus->focus == x.root())
    return std::nullopt;
  return focus->focus;
}

std::optional<xcb_window_t> foregroundWindow(XConnection &x) {
  // When the property is missing or names none, the input focus is the front window.
  const auto active = x.cardinalProperty(x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
  if (active && *active != XCB_WINDOW_NONE) return xcb_window_t(*active);
  return inputFocus(x);
}

}  // namespace

QPoint readPointer(XConnection &x) {
  auto pointer = owned(xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr));
  return pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint();
}

std::optional<QRect> readForegroundWindow(XConnection &x) {
  const auto window = foregroundWindow(x);
  const xcb_window_t topLevel = window ? topLevelOf(x, *window) : xcb_window_t(XCB_WINDOW_NONE);
  return topLevel == XCB_WINDOW_NONE ? std::nullopt : rectOnRoot(x, topLevel);
}

WindowLayout readWindowsOf(XConnection &x, pid_t processId) {
  WindowLayout layout;
  const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
  std::vector<xcb_window_t> ours;
  // Only the root's direct children are top levels. Unmapped windows and those not of the process
  // are skipped.
  for (xcb_window_t window : childrenOf(x, x.root())) {
    if (!isViewable(x, window) || !belongsTo(x, window, pidAtom, processId)) continue;
    ours.push_back(window);
    // A window whose geometry fails, or whose width is zero, still counts as ours for the checks
    // below but adds no rectangle.
    if (const auto rect = rectOnRoot(x, window); rect && rect->width() > 0) layout.topLevelWindows.push_back(*rect);
  }
  auto isOurs = [&](xcb_window_t window) { return std::find(ours.begin(), ours.end(), window) != ours.end(); };
  if (const auto front = foregroundWindow(x); front && isOurs(topLevelOf(x, *front)))
    layout.activeWindow = rectOnRoot(x, topLevelOf(x, *front));
  if (const auto focus = inputFocus(x); focus && isOurs(topLevelOf(x, *focus)))
    layout.focusWindow = rectOnRoot(x, *focus);
  layout.cursor = readPointer(x);
  return layout;
}

}  // namespace crashnote::send
