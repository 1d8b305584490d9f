#pragma once

// The detailed dialog ("CN_Dialog"): the message over the report's pages,
// the button row and the send, screenshot and copy boxes; it opens collapsed
// or expanded and remembers its size, place and column widths.

#include "src/crashreport/dialogs/dialog_fonts.h"
#include "src/crashreport/dialogs/dialog_request.h"
#include "src/crashreport/dialogs/dialog_settings.h"

#include <QDialog>

class QCheckBox;
class QVBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace crashnote::dialogs {

// The pages in their order; the first-page option counts them so.
enum class DetailPage { General, CallStack, Modules, Processes, Assembler, Cpu };

class DetailedDialog : public QDialog {
 public:
  DetailedDialog(const DialogRequest &request, DialogOutcome outcome, CustomButtonHandler customButton = {},
                 bool openedFromLink = false);

  const DialogOutcome &outcome() const { return outcome_; }
  bool expanded() const;
  void setExpanded(bool expanded);

  void done(int result) override;

 private:
  void addPages();
  void addButtons(QVBoxLayout *layout);
  void addCheckBoxes(QVBoxLayout *layout);
  void addSupportLink(QVBoxLayout *layout);
  void placeWindow();
  void saveSettings();

  const DialogRequest &request_;
  DialogOutcome outcome_;
  CustomButtonHandler customButton_;
  DialogFonts fonts_;
  bool openedFromLink_;
  DialogSettings settings_;
  QSize expandedSize_;
  QTabWidget *pages_ = nullptr;
  QTreeWidget *callStackView_ = nullptr;
  QTreeWidget *modulesView_ = nullptr;
  QTreeWidget *processesView_ = nullptr;
  QCheckBox *sendBox_ = nullptr;
  QCheckBox *screenshotBox_ = nullptr;
  QCheckBox *copyBox_ = nullptr;
};

}  // namespace crashnote::dialogs
