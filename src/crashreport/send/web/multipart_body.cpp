/*
 * Builds a multipart/form-data body as a list of parts, each a run of text or a file given by its
 * path, and streams it on demand. Both constructors lay out the form through addField and addFile,
 * which write their text through addText, so neighbouring text joins into one part and length_
 * counts every byte; each file's length is fixed when the body is built. read walks parts_ with
 * current_ and readInCurrent_, holding one FileBody open at a time, and rewind starts that walk
 * over.
 */
#include "src/crashreport/send/web/multipart_body.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <QFileInfo>
#include <QRandomGenerator>

namespace crashnote::send::web {

namespace {

// A quote or a line break in a name would end its header early and let the
// rest pass for headers or parts of the server's; they are escaped as
// browsers do.
std::string headerSafe(const std::string &name) {
  std::string safe;
  for (char c : name) {
    // For example the name a"b is sent as a%22b.
    if (c == '"')
      safe += "%22";
    else if (c == '\r')
      safe += "%0D";
    else if (c == '\n')
      safe += "%0A";
    else
      safe += c;
  }
  return safe;
}

}  // namespace

std::string makeBoundary() {
  std::string boundary = "---------------------------";
  for (int i = 0; i < 3; ++i) {
    char digits[5];
    // bounded(0x10000) gives 0 to 0xFFFF, so "%04X" always writes four digits and the terminator
    // into the five bytes; 0x3A gives "003A".
    std::snprintf(digits, sizeof digits, "%04X", QRandomGenerator::global()->bounded(0x10000));
    boundary += digits;
  }
  return boundary;
}

MultipartBody::MultipartBody(const std::string &boundary, const std::vector<std::string> &fields,
                             const std::vector<UploadFile> &files) {
  for (const std::string &field : fields) {
    const std::size_t equals = field.find('=');
    const std::string name = field.substr(0, equals);
    // A field without "=" is all name with an empty value; "a=b=c" gives the name "a" and the
    // value "b=c".
    const std::string value = equals == std::string::npos ? std::string() : field.substr(equals + 1);
    addField(boundary, name, value);
  }
  for (std::size_t position = 0; position < files.size(); ++position) {
    const QFileInfo info(files[position].path);
    if (!info.isFile()) continue;
    // The number is the position in the whole list, so a missing file leaves a gap: only files 0
    // and 2 existing give cn_upload_file_0 and cn_upload_file_2.
    addFile(boundary, "cn_upload_file_" + std::to_string(position), files[position].shownName.toStdString(),
            files[position].path);
  }
  addText("--" + boundary + "--\r\n");
}

MultipartBody::MultipartBody(const std::string &boundary, const std::vector<FormPart> &parts) {
  for (const FormPart &part : parts) {
    if (!part.isFile)
      addField(boundary, part.name, part.value);
    else if (QFileInfo(part.path).isFile())
      addFile(boundary, part.name, QFileInfo(part.path).fileName().toStdString(), part.path);
    else
      addFile(boundary, part.name, std::string(), QString());
  }
  addText("--" + boundary + "--\r\n");
}

void MultipartBody::addField(const std::string &boundary, const std::string &name, const std::string &value) {
  addText("--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + headerSafe(name) + "\";\r\n\r\n" + value +
          "\r\n");
}

// A file of no path is sent empty.
void MultipartBody::addFile(const std::string &boundary, const std::string &name, const std::string &fileName,
                            const QString &path) {
  addText("--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + headerSafe(name) + "\"; filename=\"" +
          headerSafe(fileName) + "\";\r\nContent-Type: application/octet-stream\r\n\r\n");
  if (!path.isEmpty()) {
    // The size is taken now; read later fails when the file has become shorter than this.
    const auto size = static_cast<std::uint64_t>(QFileInfo(path).size());
    parts_.push_back({{}, path, size});
    length_ += size;
  }
  addText("\r\n");
}

void MultipartBody::addText(std::string text) {
  length_ += text.size();
  // Text right after text joins the last text part; a file part always starts a new one for the
  // text after it.
  if (!parts_.empty() && parts_.back().path.isEmpty()) {
    parts_.back().text += text;
    parts_.back().length += text.size();
  } else {
    const std::uint64_t length = text.size();
    parts_.push_back({std::move(text), {}, length});
  }
}

std::optional<std::size_t> MultipartBody::read(char *buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size && current_ < parts_.size()) {
    const Part &part = parts_[current_];
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(size - filled, part.length - readInCurrent_));
    std::size_t advance = wanted;
    if (part.path.isEmpty()) {
      std::memcpy(buffer + filled, part.text.data() + readInCurrent_, wanted);
    } else {
      if (!file_) file_ = std::make_unique<FileBody>(part.path);
      // A file that shrank since its length was announced cannot fill it;
      // one that grew is sent as long as it was.
      if (!file_->isOpen() || file_->length() < part.length) return std::nullopt;
      const std::optional<std::size_t> got = file_->read(buffer + filled, wanted);
      if (!got || *got == 0) return std::nullopt;
      // A file may give fewer bytes than asked; only those count, and the loop asks again.
      advance = *got;
    }
    filled += advance;
    readInCurrent_ += advance;
    // At a part's end its file is closed, so the next file part opens a FileBody of its own.
    if (readInCurrent_ == part.length) {
      ++current_;
      readInCurrent_ = 0;
      file_.reset();
    }
  }
  // Less than size only when every part has been read; every call after that returns 0.
  return filled;
}

bool MultipartBody::rewind() {
  current_ = 0;
  readInCurrent_ = 0;
  // Dropping the file makes the next read reopen it at its first byte, so this never fails.
  file_.reset();
  return true;
}

}  // namespace crashnote::send::web
