#pragma once

// What a request sends: a body of known length, read piece by piece so that
// large files never sit whole in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <QFile>
#include <QString>
#include <string>

namespace crashnote::send::web {

class RequestBody {
 public:
  virtual ~RequestBody() = default;
  virtual std::uint64_t length() const = 0;
  // Up to `size` next bytes into `buffer`; 0 only at the end, nullopt when
  // the source cannot be read.
  virtual std::optional<std::size_t> read(char *buffer, std::size_t size) = 0;
  // Back to the first byte, for sending again on a new connection when a
  // kept one turned out closed; false when that cannot be done.
  virtual bool rewind() = 0;
};

class TextBody : public RequestBody {
 public:
  explicit TextBody(std::string text) : text_(std::move(text)) {}
  std::uint64_t length() const override { return text_.size(); }
  std::optional<std::size_t> read(char *buffer, std::size_t size) override;
  bool rewind() override;

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// A file, with the length it had when opened.
class FileBody : public RequestBody {
 public:
  explicit FileBody(const QString &path);
  bool isOpen() const { return file_.isOpen(); }
  std::uint64_t length() const override { return length_; }
  std::optional<std::size_t> read(char *buffer, std::size_t size) override;
  bool rewind() override;

 private:
  QFile file_;
  std::uint64_t length_ = 0;
  std::uint64_t position_ = 0;
};

}  // namespace crashnote::send::web
