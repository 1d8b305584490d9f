/*
 * Builds the attachments of one delivery, packs them into one ZIP and gives the name each
 * attachment is shown under. packageAttachments converts the Qt paths to native byte strings.
 * attachmentList then gathers and filters them and passes them through the attached-files event.
 * packAttachments packs them, and the remaining path is converted back to a QString. shownNameOf
 * decorates a path from the send flags, the host name and the time the exception was recorded.
 */
#include "src/crashreport/send/package_step.h"

#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/send/package/attachment_list.h"
#include "src/crashreport/send/package/decorated_name.h"
#include "src/crashreport/send/package/zip_package.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>

namespace crashnote::send {

namespace {

// encodeName gives the local 8-bit file name, which decodeName turns back into a QString.
std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::vector<QString> packageAttachments(ProcessingContext &ctx, const TemporaryFiles &files, bool forEmail,
                                        const QString &package) {
  const OptionValues &o = ctx.options;
  const AttachmentSources sources{
      expandEnvironment(o.attachedFiles),
      o.reportInEmailBody,
      {native(files.logCopy), native(files.screenshot), native(files.lastWebPage), native(files.xmlExport)}};
  // The event runs where processing runs its events: on the raising thread.
  const AttachedFilesRequest request = [&ctx](std::vector<std::string> &list) {
    // The list is captured by reference, so whatever the handler adds, removes or reorders reaches
    // attachmentList.
    ctx.onRaisingThread([&] { dispatchAttachedFiles(ctx.record, list); });
  };
  std::vector<std::string> attachments =
      attachmentList(sources, forEmail ? AttachmentDelivery::Email : AttachmentDelivery::Web, request);
  // The result is ignored: afterwards the list holds the package path, even when nothing was
  // packed, or nothing at all when a file that is not the reporter's sits at that place.
  packAttachments(attachments, native(package), expandEnvironment(o.zipPassword));
  std::vector<QString> paths;
  for (const std::string &path : attachments) paths.push_back(QFile::decodeName(QByteArray::fromStdString(path)));
  return paths;
}

QString shownNameOf(const ProcessingContext &ctx, const QString &path) {
  // The recorded time becomes milliseconds since the epoch; fromMSecsSinceEpoch turns it into the
  // local time NameDecoration expects.
  const auto recorded =
      std::chrono::duration_cast<std::chrono::milliseconds>(ctx.exception.recordedAt.time_since_epoch()).count();
  const NameDecoration decoration{ctx.options.sendFlags, QSysInfo::machineHostName(),
                                  QDateTime::fromMSecsSinceEpoch(recorded)};
  return decoratedAttachmentName(path, decoration);
}

}  // namespace crashnote::send
