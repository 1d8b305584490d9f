/*
 * Builds the navigator's ten tool buttons from kButtons and keeps their enabled states in step
 * with the data source. updateButtons runs on every dataset change, scroll and state change, and
 * after the source is destroyed. click runs the button's dataset operation and shows a conversion
 * failure from a bound editor's pending text. onClick runs only when the operation threw nothing.
 */
#include "src/data_aware/db_navigator.h"

#include "src/data_aware/record_deletion.h"
#include "src/dataset/client_dataset.h"
#include "src/platform/failures.h"
#include "src/platform/message_box.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct ButtonLook {
  NavigateButton which;
  const char *name;
  const char *glyph;
};

// The table's order is the buttons' order in the row; each entry's which is its slot in buttons_,
// and all ten enum values appear once.
const ButtonLook kButtons[] = {
    {NavigateButton::First, "First", "|\u25c0"},  {NavigateButton::Prior, "Prior", "\u25c0"},
    {NavigateButton::Next, "Next", "\u25b6"},     {NavigateButton::Last, "Last", "\u25b6|"},
    {NavigateButton::Insert, "Insert", "+"},      {NavigateButton::Delete, "Delete", "\u2212"},
    {NavigateButton::Edit, "Edit", "\u25b2"},     {NavigateButton::Post, "Post", "\u2714"},
    {NavigateButton::Cancel, "Cancel", "\u2716"}, {NavigateButton::Refresh, "Refresh", "\u21bb"},
};

}  // namespace

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const ButtonLook &look : kButtons) {
    auto *button = new QToolButton(this);
    // The object name lets a screen or a style sheet find a button.
    button->setObjectName(QLatin1String(look.name));
    button->setText(QString::fromUtf8(look.glyph));
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(button, &QToolButton::clicked, this, [this, which = look.which] { click(which); });
    row->addWidget(button);
    // Every slot of buttons_ is filled here, so button() never returns null.
    buttons_[std::size_t(look.which)] = button;
  }
  updateButtons();
}

void TDBNavigator::setDataSource(ds::DataSource *source) {
  // The old source's signals no longer update the buttons.
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    connect(source_, &ds::DataSource::dataSetChanged, this, &TDBNavigator::updateButtons);
    connect(source_, &ds::DataSource::scrolled, this, &TDBNavigator::updateButtons);
    connect(source_, &ds::DataSource::stateChanged, this, &TDBNavigator::updateButtons);
    // Queued, so the update runs after the destruction, when source_ reads null and every button
    // is disabled.
    connect(source_, &QObject::destroyed, this, &TDBNavigator::updateButtons, Qt::QueuedConnection);
  }
  updateButtons();
}

void TDBNavigator::updateButtons() {
  const ds::ClientDataSet *dataSet = source_ ? source_->dataSet() : nullptr;
  const bool open = dataSet && dataSet->isOpen();
  // Editing counts only on an open dataset, so Post and Cancel are disabled when it is closed.
  const bool editing = open && dataSet->isEditing();
  const auto enable = [this](NavigateButton which, bool enabled) { button(which)->setEnabled(enabled); };
  enable(NavigateButton::First, open && !dataSet->atBeginning());
  enable(NavigateButton::Prior, open && !dataSet->atBeginning());
  enable(NavigateButton::Next, open && !dataSet->atEnd());
  enable(NavigateButton::Last, open && !dataSet->atEnd());
  enable(NavigateButton::Insert, open);
  // canDeleteRecord is only reached when the dataset exists and is open.
  enable(NavigateButton::Delete, open && canDeleteRecord(*dataSet));
  // Edit is disabled during an edit; Post and Cancel are enabled only then.
  enable(NavigateButton::Edit, open && !editing);
  enable(NavigateButton::Post, editing);
  enable(NavigateButton::Cancel, editing);
  enable(NavigateButton::Refresh, open);
}

void TDBNavigator::click(NavigateButton which) {
  ds::ClientDataSet *dataSet = source_ ? source_->dataSet() : nullptr;
  // Without a dataset a click does nothing and onClick is not called.
  if (!dataSet) return;
  try {
    switch (which) {
      case NavigateButton::First: dataSet->first(); break;
      case NavigateButton::Prior: dataSet->prior(); break;
      case NavigateButton::Next: dataSet->next(); break;
      case NavigateButton::Last: dataSet->last(); break;
      case NavigateButton::Insert: dataSet->insert(); break;
      case NavigateButton::Delete: deleteRecordAfterQuestion(*dataSet); break;
      case NavigateButton::Edit: dataSet->edit(); break;
      case NavigateButton::Post: dataSet->post(); break;
      case NavigateButton::Cancel: dataSet->cancel(); break;
      case NavigateButton::Refresh: dataSet->refresh(); break;
    }
  } catch (const EConvertError &failure) {
    // A bound editor refused its text and took the focus back; other failures go on.
    showErrorMessage(failure.message());
    // onClick is skipped: the operation did not take place.
    return;
  }
  if (onClick) onClick(which);
}
