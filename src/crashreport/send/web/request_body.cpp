#include "src/crashreport/send/web/request_body.h"

#include <algorithm>
#include <cstring>

namespace crashnote::send::web {

std::optional<std::size_t> TextBody::read(char *buffer, std::size_t size) {
  const std::size_t count = std::min(size, text_.size() - position_);
  std::memcpy(buffer, text_.data() + position_, count);
  position_ += count;
  return count;
}

bool TextBody::rewind() {
  position_ = 0;
  return true;
}

FileBody::FileBody(const QString &path) : file_(path) {
  if (file_.open(QIODevice::ReadOnly)) length_ = static_cast<std::uint64_t>(file_.size());
}

std::optional<std::size_t> FileBody::read(char *buffer, std::size_t size) {
  // Never more than announced: a file that grew meanwhile is cut, one that
  // shrank is a failure, as the length sent can no longer be kept.
  const std::uint64_t wanted = std::min<std::uint64_t>(size, length_ - position_);
  if (wanted == 0) return 0;
  const qint64 got = file_.read(buffer, static_cast<qint64>(wanted));
  if (got <= 0) return std::nullopt;
  position_ += static_cast<std::uint64_t>(got);
  return static_cast<std::size_t>(got);
}

bool FileBody::rewind() {
  if (!file_.isOpen() || !file_.seek(0)) return false;
  position_ = 0;
  return true;
}

}  // namespace crashnote::send::web
