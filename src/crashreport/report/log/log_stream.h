#pragma once

#include <optional>
#include <QByteArray>
#include <QFile>
#include <QString>

namespace crashnote::report {

// Reads the entries of a log file one at a time, the way splitLogText reads
// the whole text, so that a log of any size takes little memory. A piece of
// the file too large to be a report is skipped like any other non-report.
// A place that is not the reporter's own file reads as no entries.
class LogEntryStream {
 public:
  // Reads the file `chunkBytes` at a time.
  explicit LogEntryStream(const QString &path, qsizetype chunkBytes = 1024 * 1024);

  // The next entry, oldest first; nothing at the end.
  std::optional<QString> next();

  static constexpr qsizetype maxEntryBytes = 16 * 1024 * 1024;

 private:
  enum class Scan { NeedMore, Cut, End };
  Scan scan();
  void readMore();
  std::optional<QString> takePiece(qsizetype size, qsizetype next);

  qsizetype chunkBytes_;
  QFile file_;
  QByteArray buffer_;
  qsizetype position_ = 0;  // bytes before it hold no run of four line breaks
  qsizetype cut_ = 0;       // end of the run of line breaks that ends the piece
  bool oversized_ = false;  // the piece in the buffer lost its start
  bool firstPiece_ = true;  // the buffer starts at the file's start
  bool atEnd_ = false;
};

}  // namespace crashnote::report
