#pragma once

#include <QString>

// What a shell command printed, with "EXIT-FAILED" after it when it ended
// with an error.
QString commandOutput(const QString &command);
