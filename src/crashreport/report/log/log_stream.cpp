#include "src/crashreport/report/log/log_stream.h"

#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/own_file.h"

#include <cstring>
#include <QStringDecoder>

namespace crashnote::report {

namespace {

// What an oversized piece keeps of a run of line breaks at its end: enough
// to still see four of them.
constexpr qsizetype keptRunBytes = 10;

// Only the start of the file may drop a byte order mark; further on it is a
// character like any other, as when the whole text is decoded.
QString decodeFurtherOn(const QByteArray &bytes) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  return decoder(bytes);
}

}  // namespace

LogEntryStream::LogEntryStream(const QString &path, qsizetype chunkBytes)
    : chunkBytes_(std::max<qsizetype>(chunkBytes, 1)) {
  atEnd_ = !openOwnFile(file_, path);
}

void LogEntryStream::readMore() {
  if (buffer_.size() > maxEntryBytes) {
    // Only the run of line breaks being scanned matters to what follows.
    oversized_ = true;
    buffer_.remove(0, position_);
    position_ = 0;
    if (const qsizetype extraPairs = (buffer_.size() - keptRunBytes) / 2; extraPairs > 0)
      buffer_.remove(0, 2 * extraPairs);
  }
  const qsizetype kept = buffer_.size();
  buffer_.resize(kept + chunkBytes_);
  const qint64 read = file_.read(buffer_.data() + kept, chunkBytes_);
  buffer_.resize(kept + std::max<qint64>(read, 0));
  if (read <= 0) {
    atEnd_ = true;
    file_.close();
  }
}

LogEntryStream::Scan LogEntryStream::scan() {
  const char *bytes = buffer_.constData();
  const qsizetype size = buffer_.size();
  while (position_ < size) {
    const void *lineBreak = std::memchr(bytes + position_, '\r', std::size_t(size - position_));
    if (!lineBreak) {
      position_ = size;
      break;
    }
    position_ = static_cast<const char *>(lineBreak) - bytes;
    qsizetype runEnd = position_;
    while (runEnd + 1 < size && bytes[runEnd] == '\r' && bytes[runEnd + 1] == '\n') runEnd += 2;
    // The run may go on in bytes not read yet.
    if (!atEnd_ && runEnd + 1 >= size) return Scan::NeedMore;
    const qsizetype run = (runEnd - position_) / 2;
    if (run >= 4 && runEnd < size) {
      cut_ = runEnd;
      return Scan::Cut;
    }
    position_ = run == 0 ? position_ + 1 : runEnd;
  }
  return atEnd_ ? Scan::End : Scan::NeedMore;
}

std::optional<QString> LogEntryStream::takePiece(qsizetype size, qsizetype next) {
  const QByteArray piece = buffer_.left(size);
  const bool skipped = oversized_;
  const bool first = firstPiece_;
  buffer_.remove(0, next);
  position_ = 0;
  oversized_ = false;
  firstPiece_ = false;
  if (skipped) return std::nullopt;
  const QStringList entries = splitLogText(first ? QString::fromUtf8(piece) : decodeFurtherOn(piece));
  return entries.isEmpty() ? std::nullopt : std::optional<QString>(entries.first());
}

std::optional<QString> LogEntryStream::next() {
  for (;;) {
    switch (scan()) {
      case Scan::NeedMore: readMore(); break;
      case Scan::Cut:
        // The entry keeps all but the last line break, as when the whole text is split.
        if (std::optional<QString> entry = takePiece(cut_ - 2, cut_)) return entry;
        break;
      case Scan::End:
        if (buffer_.isEmpty()) return std::nullopt;
        if (std::optional<QString> entry = takePiece(buffer_.size(), buffer_.size())) return entry;
        break;
    }
  }
}

}  // namespace crashnote::report
