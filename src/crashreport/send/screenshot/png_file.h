#pragma once

// The screenshot as a PNG file: 8-bit palette colours, a palette of always
// 256 entries (unused ones black), rows unfiltered in one zlib stream at
// level 9, split into IDAT chunks of at most `maxIdatData` bytes.

#include "src/crashreport/send/screenshot/octree_palette.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

#include <QByteArray>
#include <QString>

namespace crashnote::send {

inline constexpr int maxIdatData = 262143;

// The whole PNG file; empty for a picture without pixels or whose index
// list does not hold width * height of them.
QByteArray pngBytes(const IndexedImage &image);

// Reduces the picture to its palette and writes it as a private file
// (0600, never through a link). False, and nothing written, for a picture
// without pixels, one whose pixel list does not hold width * height of them,
// or when the file cannot be written.
bool writePng(const RgbImage &image, const QString &path);

}  // namespace crashnote::send
