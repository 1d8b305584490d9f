#pragma once

#include <QString>

namespace demo {

// Makes the suite folder's own root for the Firebird client (see
// src/data/motor_embutido.h) from the installed engine: its firebird.conf
// with the shared embedded mode, and the engine's plugins, messages and
// character sets. Leaves a root that exists alone. Throws std::runtime_error.
void createEngineRoot(const QString &folder);

}  // namespace demo
