/*
 * Builds the detailed dialog: the message beside an icon, a tab widget with one page per report
 * section, a button row, optional check boxes and a support link. It then sizes and places the
 * window from saved settings. The constructor reads the settings once into settings_, which
 * supplies column widths to the list views and the window rectangle. done copies the check boxes
 * into outcome_, and saveSettings writes size, place, state and column widths back, re-reading the
 * file first so its other values are kept. Collapsing hides the tab widget and shrinks the height,
 * while expandedSize_ remembers the size to restore.
 */
#include "src/crashreport/dialogs/detailed_dialog.h"

#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/report_pages.h"
#include "src/crashreport/dialogs/report_views.h"
#include "src/crashreport/dialogs/window_behaviour.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace crashnote::dialogs {

namespace {

// Window-state value written to the settings for a maximised dialog; saveSettings writes 1
// otherwise.
constexpr int kMaximisedState = 3;

// Puts a page's content under a caption label. The content gets stretch 1 so it takes the
// remaining height, and the object name lets addPages find the page again.
QWidget *page(const char *name, const QString &caption, QWidget *content, const QFont &captionFont) {
  auto *widget = new QWidget;
  widget->setObjectName(QLatin1String(name));
  auto *layout = new QVBoxLayout(widget);
  auto *label = new QLabel(caption);
  label->setFont(captionFont);
  layout->addWidget(label);
  layout->addWidget(content, 1);
  return widget;
}

// Copies the current widths of the first N columns into widths, stopping early when the view has
// fewer columns, so later entries keep their saved values. A null view (a page not built) leaves
// all of them untouched. Example: N = 4 with 3 columns updates widths[0] to widths[2] only.
template <std::size_t N>
void takeWidths(const QTreeWidget *view, std::array<int, N> &widths) {
  if (!view) return;
  for (std::size_t i = 0; i < N && int(i) < view->columnCount(); ++i) widths[i] = view->columnWidth(int(i));
}

}  // namespace

// openedFromLink marks a dialog reached through the classic dialog's details link: it starts
// expanded and gets no Details button.
DetailedDialog::DetailedDialog(const DialogRequest &request, DialogOutcome outcome, CustomButtonHandler customButton,
                               bool openedFromLink)
    : request_(request),
      outcome_(std::move(outcome)),
      customButton_(std::move(customButton)),
      fonts_(dialogFonts()),
      openedFromLink_(openedFromLink),
      settings_(readDialogSettings(QString::fromStdString(request.settingsPath))) {
  setObjectName(QStringLiteral("CN_Dialog"));
  setWindowTitle(messageText(request, msgDialogCaption));
  setFont(fonts_.text);
  setSizeGripEnabled(true);

  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  auto *icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  top->addWidget(icon);
  auto *message = new QLabel(shownMessage(request));
  message->setObjectName(QStringLiteral("message"));
  message->setFont(fonts_.bold);
  message->setWordWrap(true);
  top->addWidget(message, 1);
  layout->addLayout(top);

  // pages_ is created and filled before placeWindow, whose setExpanded call shows or hides it.
  pages_ = new QTabWidget;
  pages_->setObjectName(QStringLiteral("pages"));
  addPages();
  layout->addWidget(pages_, 1);
  addButtons(layout);
  addCheckBoxes(layout);
  addSupportLink(layout);

  // The saved width and height become the expanded size even when the dialog starts collapsed, so
  // a later expansion restores them.
  expandedSize_ = QSize(settings_.width, settings_.height);
  // Placing comes last because collapsing measures the finished layout's minimum height.
  placeWindow();
}

void DetailedDialog::addPages() {
  const PageCaptions captions{messageText(request_, msgCallStackHeader), messageText(request_, msgModulesHeader),
                              messageText(request_, msgProcessesHeader), messageText(request_, msgAssemblerHeader),
                              messageText(request_, msgRegisters)};
  // splitReport cuts the report into sections using the same captions that head the pages.
  const ReportPages parts = splitReport(request_.reportText, captions);
  const std::uint8_t flags = request_.options.reportFlags;

  pages_->addTab(page("CN_TAB_GENERAL", messageText(request_, msgGeneralHeader),
                      makeTextView(parts.general, fonts_.fixed), fonts_.bold),
                 messageText(request_, msgGeneralCaption));
  // The list views are kept so saveSettings can read their column widths; views that are never
  // built stay null.
  callStackView_ = makeListView(parts.callStack, settings_.callStackColumns);
  pages_->addTab(page("CN_TAB_CALLSTACK", captions.callStack, callStackView_, fonts_.bold),
                 messageText(request_, msgCallStackCaption));
  // General and the call stack are always added; the module and process lists need
  // reportFlagTables, and the assembler and CPU pages need reportFlagCpu.
  if (flags & reportFlagTables) {
    modulesView_ = makeListView(parts.modules, settings_.moduleColumns);
    pages_->addTab(page("CN_TAB_MODULESLIST", captions.modules, modulesView_, fonts_.bold),
                   messageText(request_, msgModulesCaption));
    processesView_ = makeListView(parts.processes, settings_.processColumns);
    pages_->addTab(page("CN_TAB_PROCESSESLIST", captions.processes, processesView_, fonts_.bold),
                   messageText(request_, msgProcessesCaption));
  }
  if (flags & reportFlagCpu) {
    pages_->addTab(
        page("CN_TAB_ASSEMBLER", captions.assembler, makeTextView(parts.assembler, fonts_.fixed), fonts_.bold),
        messageText(request_, msgAssemblerCaption));
    pages_->addTab(
        page("CN_TAB_CPU", messageText(request_, msgCpuHeader), makeTextView(parts.cpu, fonts_.fixed), fonts_.bold),
        messageText(request_, msgCpuCaption));
  }
  // The first page when it is there, else General.
  static const char *const names[] = {"CN_TAB_GENERAL",       "CN_TAB_CALLSTACK", "CN_TAB_MODULESLIST",
                                      "CN_TAB_PROCESSESLIST", "CN_TAB_ASSEMBLER", "CN_TAB_CPU"};
  // firstDialogPage indexes names in DetailPage order. An index past the end, or a page not built
  // because its flag is off, leaves General selected. Example: 3 selects the processes page only
  // when reportFlagTables is set.
  const std::uint8_t first = request_.options.firstDialogPage;
  if (first < std::size(names))
    if (auto *wanted = pages_->findChild<QWidget *>(QLatin1String(names[first]))) pages_->setCurrentWidget(wanted);
}

void DetailedDialog::addButtons(QVBoxLayout *layout) {
  auto *row = new QHBoxLayout;
  if (terminateOffered(request_)) {
    auto *terminate =
        new QPushButton(messageText(request_, terminateEndsProgram(request_) ? msgTerminateButton : msgRestartButton));
    terminate->setObjectName(QStringLiteral("terminateButton"));
    terminate->setAutoDefault(false);
    // Terminate or restart accepts with terminate set; done still collects the check boxes
    // afterwards.
    connect(terminate, &QPushButton::clicked, this, [this] {
      outcome_.terminate = true;
      accept();
    });
    row->addWidget(terminate);
  }
  if (hasFlag(request_, dialogFlag::customButton)) {
    auto *custom = new QPushButton(messageText(request_, msgCustomButton));
    custom->setObjectName(QStringLiteral("customButton"));
    custom->setAutoDefault(false);
    connect(custom, &QPushButton::clicked, this, [this] {
      // Unlike the classic dialog, a custom button that asks to close accepts the dialog.
      if (customButton_ && customButton_()) accept();
    });
    row->addWidget(custom);
  }
  row->addStretch();
  auto *ok = new QPushButton(messageText(request_, msgOkButton));
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(ok);
  // The Details button toggles between collapsed and expanded. It is left out when the dialog came
  // from the link, which always opens expanded.
  if (hasFlag(request_, dialogFlag::details) && !openedFromLink_) {
    auto *details = new QPushButton(messageText(request_, msgDetailsButton));
    details->setObjectName(QStringLiteral("detailsButton"));
    details->setAutoDefault(false);
    connect(details, &QPushButton::clicked, this, [this] { setExpanded(!expanded()); });
    row->addWidget(details);
  }
  layout->addLayout(row);
  ok->setFocus();
}

void DetailedDialog::addCheckBoxes(QVBoxLayout *layout) {
  if (sendingPossible(request_)) {
    sendBox_ = new QCheckBox(messageText(request_, msgSendBox));
    sendBox_->setObjectName(QStringLiteral("sendBox"));
    // A box starts checked only when both the preset outcome and the matching dialog flag say so.
    sendBox_->setChecked(outcome_.send && hasFlag(request_, dialogFlag::sendChecked));
    layout->addWidget(sendBox_);
  }
  if (screenshotOffered(request_)) {
    screenshotBox_ = new QCheckBox(messageText(request_, msgScreenshotBox));
    screenshotBox_->setObjectName(QStringLiteral("screenshotBox"));
    screenshotBox_->setChecked(outcome_.screenshot && hasFlag(request_, dialogFlag::screenshotChecked));
    // screenshotOffered implies sendingPossible, so sendBox_ exists here. The screenshot box is
    // enabled only while the send box is checked, and follows its toggling.
    screenshotBox_->setEnabled(sendBox_->isChecked());
    connect(sendBox_, &QCheckBox::toggled, screenshotBox_, &QWidget::setEnabled);
    layout->addWidget(screenshotBox_);
  }
  if (hasFlag(request_, dialogFlag::copyBox)) {
    copyBox_ = new QCheckBox(messageText(request_, msgCopyBox));
    copyBox_->setObjectName(QStringLiteral("copyBox"));
    layout->addWidget(copyBox_);
  }
}

void DetailedDialog::addSupportLink(QVBoxLayout *layout) {
  const QString address = QString::fromStdString(request_.options.supportPage);
  // There is no link when the support page option is empty.
  if (address.isEmpty()) return;
  // Both the address and the text are HTML-escaped before going into the rich-text anchor.
  auto *link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#000080;\">%2</a>")
                              .arg(address.toHtmlEscaped(), messageText(request_, msgSupportLink).toHtmlEscaped()));
  link->setObjectName(QStringLiteral("supportLink"));
  link->setCursor(Qt::PointingHandCursor);
  // Opened by the system's browser, not followed inside the label.
  link->setOpenExternalLinks(false);
  connect(link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
  layout->addWidget(link, 0, Qt::AlignRight);
}

// The dialog counts as expanded while the tab widget is not hidden.
bool DetailedDialog::expanded() const { return !pages_->isHidden(); }

void DetailedDialog::setExpanded(bool expand) {
  // Before collapsing, the current expanded size is remembered, unless the window is maximised, so
  // the next expansion restores it.
  if (expanded() && !expand && !isMaximized()) expandedSize_ = size();
  pages_->setVisible(expand);
  if (expand) {
    // The minimum height is reset to 0 before resizing to the remembered size.
    setMinimumHeight(0);
    resize(expandedSize_);
  } else {
    // Activating the layout first makes minimumSizeHint reflect the hidden pages. The height then
    // shrinks to the message, buttons and boxes while the expanded width is kept.
    layout()->activate();
    resize(expandedSize_.width(), minimumSizeHint().height());
  }
}

void DetailedDialog::placeWindow() {
  // The dialog starts expanded on the expanded flag or when opened from the link; otherwise it is
  // placed at the saved rectangle and then collapsed.
  const bool startExpanded = hasFlag(request_, dialogFlag::expanded) || openedFromLink_;
  // dialogRectangle derives the window rectangle from the saved settings and the active work area.
  const QRect rect = dialogRectangle(settings_, WindowBehaviour::activeWorkArea());
  move(rect.topLeft());
  resize(rect.size());
  if (!startExpanded) setExpanded(false);
  // A saved maximised state is restored only for an expanded start.
  if (settings_.windowState == kMaximisedState && startExpanded) setWindowState(windowState() | Qt::WindowMaximized);
}

void DetailedDialog::done(int result) {
  // A choice the dialog did not offer keeps its preset.
  if (sendBox_) outcome_.send = sendBox_->isChecked();
  if (screenshotBox_) outcome_.screenshot = screenshotBox_->isChecked();
  if (copyBox_) outcome_.copy = copyBox_->isChecked();
  // detailedShown tells the caller this dialog was shown, whatever the result.
  outcome_.detailedShown = true;
  // Settings are saved on every close path, since accept and reject both end in done.
  saveSettings();
  QDialog::done(result);
}

void DetailedDialog::saveSettings() {
  const QString path = QString::fromStdString(request_.settingsPath);
  DialogSettings settings = readDialogSettings(path);
  settings.windowState = isMaximized() ? kMaximisedState : 1;
  // Size and place are stored only when not maximised, so the normal geometry is kept. A collapsed
  // dialog stores expandedSize_ rather than its shrunken size.
  if (!isMaximized()) {
    const QSize size = expanded() ? this->size() : expandedSize_;
    settings.width = size.width();
    settings.height = size.height();
    settings.left = pos().x();
    settings.top = pos().y();
  }
  // Views that were never built leave their saved column widths as they were.
  takeWidths(callStackView_, settings.callStackColumns);
  takeWidths(modulesView_, settings.moduleColumns);
  takeWidths(processesView_, settings.processColumns);
  writeDialogSettings(path, settings);
}

}  // namespace crashnote::dialogs
