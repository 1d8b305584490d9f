/*
 * Drives every options encoding from one ordered list. visitOptionFields calls the visitor once
 * per option, passing the name used in options files and a reference to the member. The visitor
 * must provide field, filters and texts, and the last two receive whole collections. Because
 * Values is a template parameter, a writer can pass a const OptionValues and a reader a mutable
 * one.
 */
#pragma once

// The one list of option fields, in record order, with the names used in
// options files. Every encoding of the options walks this list, so adding an
// option means adding one line here.

#include "src/crashreport/config/option_values.h"

namespace crashnote {

template <typename Visitor, typename Values>
void visitOptionFields(Visitor &&v, Values &o) {
  // The order of these calls is the record order: moving, inserting or removing a line changes the
  // record layout, so records written under the old order no longer line up. The name strings are
  // what options files contain, so renaming one changes what those files must hold.
  v.field("Active", o.active);
  v.field("FreezeDetection", o.freezeDetection);
  v.field("FreezeTimeout", o.freezeTimeout);
  v.field("DialogKind", o.dialogKind);
  v.field("FirstDialogPage", o.firstDialogPage);
  v.field("FiltersOn", o.filtersOn);
  v.filters("Filter", o.filters);
  v.field("SaveToLog", o.saveToLog);
  v.field("LogEntriesKept", o.logEntriesKept);
  v.field("ReportFlags", o.reportFlags);
  v.field("GeneralSectionMask", o.generalSectionMask);
  v.field("StackFlags", o.stackFlags);
  v.field("ThreadFlags", o.threadFlags);
  v.field("TerminateChoice", o.terminateChoice);
  v.field("TerminateThreshold", o.terminateThreshold);
  v.field("CrashRateOperation", o.crashRateOperation);
  v.field("CrashRateCount", o.crashRateCount);
  v.field("CrashRateMinutes", o.crashRateMinutes);
  v.field("DialogFlags", o.dialogFlags);
  v.field("DialogAutoClose", o.dialogAutoClose);
  v.field("EmailMode", o.emailMode);
  v.field("WebMode", o.webMode);
  v.field("SendFlags", o.sendFlags);
  v.field("SenderAddress", o.senderAddress);
  v.field("EmailRecipients", o.emailRecipients);
  v.field("EmailSubject", o.emailSubject);
  v.field("EmailBody", o.emailBody);
  v.field("ReportInEmailBody", o.reportInEmailBody);
  v.field("SmtpHost", o.smtpHost);
  v.field("SmtpUser", o.smtpUser);
  // Nothing here sets the passwords apart: each visitor receives them like any other field.
  v.field("SmtpPassword", o.smtpPassword);
  v.field("SmtpPort", o.smtpPort);
  v.field("ProxyHost", o.proxyHost);
  v.field("ProxyUser", o.proxyUser);
  v.field("ProxyPassword", o.proxyPassword);
  v.field("ProxyPort", o.proxyPort);
  v.field("WebAddress", o.webAddress);
  v.field("WebUser", o.webUser);
  v.field("WebPassword", o.webPassword);
  v.field("WebPort", o.webPort);
  v.field("TrackerUser", o.trackerUser);
  v.field("TrackerPassword", o.trackerPassword);
  v.field("TrackerAssignee", o.trackerAssignee);
  v.field("TrackerProject", o.trackerProject);
  v.field("TrackerCategory", o.trackerCategory);
  v.field("TrackerId", o.trackerId);
  v.field("ZipPassword", o.zipPassword);
  v.field("AttachedFiles", o.attachedFiles);
  v.field("SupportPage", o.supportPage);
  v.field("WebPageTemplate", o.webPageTemplate);
  v.field("LogFileName", o.logFileName);
  v.field("Language", o.language);
  // Visited last, so the message texts end each record.
  v.texts("MessageText", o.messageTexts);
}

}  // namespace crashnote
