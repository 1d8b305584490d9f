#pragma once

// The body of the HTTP upload: a "multipart/form-data" form of the web
// fields and the files, streamed from the files as it is sent.

#include "src/crashreport/send/web/request_body.h"

#include <memory>
#include <QString>
#include <string>
#include <vector>

namespace crashnote::send::web {

struct UploadFile {
  QString path;
  QString shownName;  // the name the server receives
};

// A part of a tracker's form: a field, or a file under a field's name.
struct FormPart {
  std::string name;
  std::string value;  // a field's
  bool isFile = false;
  QString path;  // a file's
};

// "---------------------------" and three random 16-bit numbers, each as four
// upper-case hexadecimal digits.
std::string makeBoundary();

class MultipartBody : public RequestBody {
 public:
  // Each field "name=value" (a line without "=" is a name with no value);
  // then each file that exists as "cn_upload_file_<position in the list>".
  MultipartBody(const std::string &boundary, const std::vector<std::string> &fields,
                const std::vector<UploadFile> &files);
  // Each part in its order; a file under its file name without the folder,
  // and one that does not exist as an empty part with an empty file name.
  MultipartBody(const std::string &boundary, const std::vector<FormPart> &parts);

  std::uint64_t length() const override { return length_; }
  std::optional<std::size_t> read(char *buffer, std::size_t size) override;
  bool rewind() override;

 private:
  // A piece of text, or a file when path is set.
  struct Part {
    std::string text;
    QString path;
    std::uint64_t length = 0;
  };
  void addText(std::string text);
  void addField(const std::string &boundary, const std::string &name, const std::string &value);
  void addFile(const std::string &boundary, const std::string &name, const std::string &fileName, const QString &path);

  std::vector<Part> parts_;
  std::uint64_t length_ = 0;
  std::size_t current_ = 0;
  std::uint64_t readInCurrent_ = 0;
  std::unique_ptr<FileBody> file_;
};

}  // namespace crashnote::send::web
