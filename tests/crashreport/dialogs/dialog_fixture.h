#pragma once

// Requests for the dialog tests: the sample report, a settings file of the
// test's own, and the options each test changes.

#include "src/crashreport/dialogs/dialog_request.h"

#include <functional>
#include <memory>
#include <QString>
#include <QTemporaryDir>

namespace crashnote::dialogs::test {

QString sampleReportText();

struct RequestFixture {
  QTemporaryDir folder;
  DialogRequest request;

  explicit RequestFixture(std::uint8_t kind, const std::function<void(OptionValues &)> &change = {});
  QString settingsPath() const { return QString::fromStdString(request.settingsPath); }
  // With a delivery configured, so that sending is possible.
  void configureDelivery();
};

// Closes the next message box once it is open; the result then holds
// "caption|text" of that box.
std::shared_ptr<QString> answerNextMessageBox();

}  // namespace crashnote::dialogs::test
