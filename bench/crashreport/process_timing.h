#pragma once

// Timing whole processes for the side-by-side benchmarks.

#include <QString>
#include <QStringList>
#include <vector>

namespace crashnote::bench {

double median(std::vector<double> values);

// Wall milliseconds of one process; negative when it failed.
double timedRun(const QString &program, const QStringList &arguments);

}  // namespace crashnote::bench
