#pragma once

#include "src/dataset/data_source.h"

#include <array>
#include <functional>
#include <QPointer>
#include <QWidget>

class QToolButton;

enum class NavigateButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// The ten-button record navigator: each button runs the operation of its name
// on the data source's dataset and is enabled only where that operation makes
// sense. Its buttons never take the focus, so a bound editor keeps it and hands
// its text over at post.
class TDBNavigator : public QWidget {
  Q_OBJECT

 public:
  explicit TDBNavigator(QWidget *parent = nullptr);

  // Runs after a button's operation.
  std::function<void(NavigateButton)> onClick;

  ds::DataSource *dataSource() const { return source_; }
  void setDataSource(ds::DataSource *source);

  QToolButton *button(NavigateButton which) const { return buttons_[std::size_t(which)]; }
  // What pressing the button does; delete asks first.
  void click(NavigateButton which);

 private:
  void updateButtons();

  QPointer<ds::DataSource> source_;
  std::array<QToolButton *, 10> buttons_{};
};
