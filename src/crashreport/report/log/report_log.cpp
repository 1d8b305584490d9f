#include "src/crashreport/report/log/report_log.h"

#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/log_items.h"

#include <QFile>
#include <QSaveFile>

namespace crashnote::report {

namespace {

QString readWholeFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

ReportLog::ReportLog(QString path) : path_(std::move(path)), entries_(splitLogText(readWholeFile(path_))) {}

void ReportLog::addReport(const QString &reportText, int entriesKept) {
  if (entriesKept >= 0)
    while (!entries_.isEmpty() && entries_.size() >= qsizetype(std::max(entriesKept, 1))) entries_.removeFirst();
  entries_ += logEntryFromReport(reportText);
}

std::optional<qsizetype> ReportLog::findDuplicate(const QString &bugId) const {
  for (qsizetype i = 0; i < entries_.size(); ++i)
    if (readLogItem(entries_.at(i), QStringLiteral("2.7")) == bugId) return i;
  return std::nullopt;
}

std::optional<qsizetype> ReportLog::findNewest(const QString &bugId) const {
  for (qsizetype i = entries_.size() - 1; i >= 0; --i)
    if (readLogItem(entries_.at(i), QStringLiteral("2.7")) == bugId) return i;
  return std::nullopt;
}

void ReportLog::countRepeat(qsizetype index, const QString &countLabel) {
  entries_[index] = crashnote::report::countRepeat(entries_.at(index), countLabel);
}

void ReportLog::replaceEntry(qsizetype index, const QString &reportText) {
  entries_[index] = logEntryFromReport(reportText);
}

void ReportLog::setNote(qsizetype index, const QString &noteLabel, const QString &note) {
  entries_[index] = withNote(entries_.at(index), noteLabel, note);
}

QString ReportLog::wholeText() const { return joinLogEntries(entries_); }

bool ReportLog::write() const {
  // Written aside and renamed over the old file, so that a failure half-way
  // never leaves a log cut in the middle of a report.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(wholeText().toUtf8());
  return file.commit();
}

bool countIfDuplicate(const QString &path, const QString &bugId, const QString &countLabel) {
  ReportLog log(path);
  const std::optional<qsizetype> index = log.findDuplicate(bugId);
  if (!index) return false;
  log.countRepeat(*index, countLabel);
  log.write();
  return true;
}

bool saveReport(const QString &path, const QString &reportText, int entriesKept) {
  ReportLog log(path);
  log.addReport(reportText, entriesKept);
  return log.write();
}

bool noteOnReport(const QString &path, const QString &bugId, const QString &noteLabel, const QString &note) {
  ReportLog log(path);
  const std::optional<qsizetype> index = log.findNewest(bugId);
  if (!index) return false;
  log.setNote(*index, noteLabel, note);
  return log.write();
}

bool replaceReport(const QString &path, const QString &bugId, const QString &reportText) {
  ReportLog log(path);
  const std::optional<qsizetype> index = log.findNewest(bugId);
  if (!index) return false;
  log.replaceEntry(*index, reportText);
  return log.write();
}

bool deleteLogOfOtherVersion(const QString &path, const QString &currentVersion) {
  const ReportLog log(path);
  if (log.entries().isEmpty()) return false;
  const std::optional<QString> version = readLogItem(log.entries().last(), QStringLiteral("1.3"));
  // An unknown version, in the log or now, cannot tell that it changed.
  if (!version || version->isEmpty() || currentVersion.isEmpty() || *version == currentVersion) return false;
  return QFile::remove(path);
}

}  // namespace crashnote::report
