#pragma once

#include <QString>

// The Firebird client's root of the suite's folder: "firebird/" beside
// "dados/". Its firebird.conf runs the embedded engine in a mode in which the
// suite's programs (the register, Solvantique.exe, isql-fb) attach to one
// local database file at the same time.
QString pastaMotorEmbutido(const QString &pastaSuite);

// Before the client library is first loaded: the client takes that root
// (the environment variable FIREBIRD, which the programs this one starts
// inherit), unless the environment names a root already or the suite's
// folder has none.
void usaMotorEmbutidoDaSuite();
