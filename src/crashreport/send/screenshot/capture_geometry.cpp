/*
 * Chooses the screen area a screenshot covers from rectangles in desktop coordinates: the windows'
 * bounding box, grown to the monitors nearest its two corners and clipped to the desktop.
 */
#include "src/crashreport/send/screenshot/capture_geometry.h"

#include <cstdint>
#include <limits>

namespace crashnote::send {

namespace {

std::int64_t squaredDistance(const QPoint &point, const QRect &rect) {
  // Distance to the nearest edge on each axis, zero inside the rectangle; 64 bits keep the squares
  // of large coordinates from overflowing.
  const std::int64_t dx = point.x() < rect.left()    ? rect.left() - point.x()
                          : point.x() > rect.right() ? point.x() - rect.right()
                                                     : 0;
  const std::int64_t dy = point.y() < rect.top()      ? rect.top() - point.y()
                          : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                      : 0;
  return dx * dx + dy * dy;
}

}  // namespace

std::optional<QRect> nearestMonitor(const QPoint &point, const std::vector<QRect> &monitors) {
  std::optional<QRect> nearest;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const QRect &monitor : monitors) {
    const std::int64_t distance = squaredDistance(point, monitor);
    // Strictly smaller only, so among equally near monitors the first listed wins.
    if (distance < best) best = distance, nearest = monitor;
  }
  return nearest;
}

QRect programWindowsArea(const std::vector<QRect> &windows, const std::vector<QRect> &monitors, const QRect &desktop) {
  QRect bounds;
  for (const QRect &window : windows)
    if (window.width() > 0 && window.height() > 0) bounds = bounds.united(window);
  if (bounds.isEmpty()) return desktop;
  const auto first = nearestMonitor(bounds.topLeft(), monitors);
  const auto last = nearestMonitor(bounds.bottomRight(), monitors);
  if (!first || !last) return desktop;
  // Clipping to the desktop may leave nothing when the monitors lie outside it; then the desktop
  // is used.
  const QRect area = first->united(*last).united(bounds) & desktop;
  return area.isEmpty() ? desktop : area;
}

}  // namespace crashnote::send
