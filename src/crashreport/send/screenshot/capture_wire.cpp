/*
 * Serialises a capture request with QDataStream and reads it back. The decoder must take the
 * fields in exactly the order the encoder writes them, and it rejects anything that does not parse
 * completely.
 */
#include "src/crashreport/send/screenshot/capture_wire.h"

#include <QDataStream>
#include <QIODevice>

namespace crashnote::send {

namespace {

// Bounds the rectangles a damaged request may claim.
constexpr quint32 kMaxWindows = 4096;

template <typename T>
void writeOptional(QDataStream &out, const std::optional<T> &value) {
  // An optional is a presence flag, followed by the value only when present.
  out << value.has_value();
  if (value) out << *value;
}

template <typename T>
void readOptional(QDataStream &in, std::optional<T> &value) {
  bool present = false;
  in >> present;
  if (!present) return;
  T read;
  in >> read;
  value = read;
}

}  // namespace

QByteArray encodeCaptureRequest(const CaptureRequest &request) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The process id goes out as qint64, so its width does not depend on pid_t.
  out << request.foregroundOnly << qint64(request.processId) << request.layout.has_value();
  if (request.layout) {
    const WindowLayout &layout = *request.layout;
    out << quint32(layout.topLevelWindows.size());
    for (const QRect &window : layout.topLevelWindows) out << window;
    writeOptional(out, layout.activeWindow);
    writeOptional(out, layout.focusWindow);
    writeOptional(out, layout.cursor);
  }
  return bytes;
}

std::optional<CaptureRequest> decodeCaptureRequest(const QByteArray &bytes) {
  QDataStream in(bytes);
  CaptureRequest request;
  qint64 processId = 0;
  bool hasLayout = false;
  in >> request.foregroundOnly >> processId >> hasLayout;
  request.processId = pid_t(processId);
  if (hasLayout) {
    WindowLayout layout;
    quint32 count = 0;
    in >> count;
    // Checked before the loop so a damaged count cannot make it run long; the loop also stops once
    // the stream fails.
    if (count > kMaxWindows) return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
      QRect window;
      in >> window;
      layout.topLevelWindows.push_back(window);
    }
    readOptional(in, layout.activeWindow);
    readOptional(in, layout.focusWindow);
    readOptional(in, layout.cursor);
    request.layout = std::move(layout);
  }
  // Trailing bytes after the last field also reject the request.
  if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
  return request;
}

}  // namespace crashnote::send
