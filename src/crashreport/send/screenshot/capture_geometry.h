#pragma once

// Which part of the screen a screenshot shows.

#include <optional>
#include <QPoint>
#include <QRect>
#include <vector>

namespace crashnote::send {

// The monitor holding the point, else the one nearest to it; nullopt when
// there are none.
std::optional<QRect> nearestMonitor(const QPoint &point, const std::vector<QRect> &monitors);

// The bounding rectangle of the windows, widened to the whole monitors
// holding its top-left and bottom-right corners and kept on the desktop; the
// whole desktop when there is no window with a positive width or no monitor.
QRect programWindowsArea(const std::vector<QRect> &windows, const std::vector<QRect> &monitors, const QRect &desktop);

}  // namespace crashnote::send
