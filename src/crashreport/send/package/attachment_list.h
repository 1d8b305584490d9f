#pragma once

// The files that travel with a report, in the order they are attached.

#include <functional>
#include <string>
#include <vector>

namespace crashnote::send {

// The temporary files written for this sending; an empty path stands for a
// file that was not written.
struct TemporaryAttachments {
  std::string logCopy;
  std::string screenshot;    // "Screenshot.png"
  std::string lastHtmlPage;  // "LastHTMLPage.html"
  std::string xmlExport;
};

struct AttachmentSources {
  std::string attachedFiles;  // the "attached files" option, environment already expanded
  bool reportInEmailBody = false;
  TemporaryAttachments temporaryFiles;
};

enum class AttachmentDelivery { Email, Web };

// Stands for the OnAttachedFilesRequest event: may add, remove or reorder.
using AttachedFilesRequest = std::function<void(std::vector<std::string> &files)>;

// The paths of the "attached files" option: split at ';', trimmed, empty
// pieces dropped.
std::vector<std::string> splitAttachedFiles(const std::string &option);

// The attachments of one delivery: the option's files, the log copy (not
// for e-mail carrying the report in its body), the screenshot, the last web
// page and the XML export, then whatever the request handler makes of them,
// keeping only paths of existing plain files.
std::vector<std::string> attachmentList(const AttachmentSources &sources, AttachmentDelivery delivery,
                                        const AttachedFilesRequest &request);

}  // namespace crashnote::send
