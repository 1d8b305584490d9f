#pragma once

// The attachments of one delivery, packed: the attached files of the
// options and the temporary files that exist, as OnAttachedFilesRequest
// leaves the list, in one "BugReport.zip".

#include "src/crashreport/processing/processing_context.h"

#include <QString>
#include <vector>

namespace crashnote::send {

// The temporary files of one sending that exist (empty: absent).
struct TemporaryFiles {
  QString logCopy;
  QString screenshot;
  QString lastWebPage;
  QString xmlExport;
};

// The list with the package's path alone, also when nothing was packed.
std::vector<QString> packageAttachments(ProcessingContext &context, const TemporaryFiles &files, bool forEmail,
                                        const QString &package);

// The name a file is attached under: its file name, with the computer and
// the exception's time as the send flags ask.
QString shownNameOf(const ProcessingContext &context, const QString &path);

}  // namespace crashnote::send
