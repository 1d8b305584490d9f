#include "src/crashreport/send/package/attachment_list.h"

#include <algorithm>
#include <sys/stat.h>

namespace crashnote::send {

namespace {

// Blanks and control characters both count as space around a path.
bool isSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimmed(const std::string &text) {
  const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

// A folder or a pipe cannot be packed; a link to a plain file can.
bool isExistingFile(const std::string &path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> splitAttachedFiles(const std::string &option) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start <= option.size()) {
    std::size_t end = option.find(';', start);
    if (end == std::string::npos) end = option.size();
    if (std::string path = trimmed(option.substr(start, end - start)); !path.empty()) paths.push_back(std::move(path));
    start = end + 1;
  }
  return paths;
}

std::vector<std::string> attachmentList(const AttachmentSources &sources, AttachmentDelivery delivery,
                                        const AttachedFilesRequest &request) {
  std::vector<std::string> files = splitAttachedFiles(sources.attachedFiles);
  const TemporaryAttachments &temporary = sources.temporaryFiles;
  // The e-mail already carries the report in its body.
  if (!(delivery == AttachmentDelivery::Email && sources.reportInEmailBody) && !temporary.logCopy.empty())
    files.push_back(temporary.logCopy);
  for (const std::string *written : {&temporary.screenshot, &temporary.lastHtmlPage, &temporary.xmlExport})
    if (!written->empty()) files.push_back(*written);
  if (request) request(files);
  std::erase_if(files, [](const std::string &path) { return !isExistingFile(path); });
  return files;
}

}  // namespace crashnote::send
