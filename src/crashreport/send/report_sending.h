#pragma once

// Sending one report: the temporary files, the package, the e-mail and web
// deliveries, then what follows a failure (the clipboard, the kept package)
// and the outcome box. The temporary files go whatever happens.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/temporary_folder.h"

#include <QString>

namespace crashnote::send {

// The screenshot's file in the sending's folder, written before the sending.
inline const QString kScreenshotName = QStringLiteral("Screenshot.png");

// `folder` holds the sending's files ("Screenshot.png" may be there
// already); true when every configured delivery succeeded.
bool sendReport(ProcessingContext &context, const TemporaryFolder &folder);

}  // namespace crashnote::send
