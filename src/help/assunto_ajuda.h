#pragma once

#include <QString>

class QWidget;
class TDM;

// The current help subject, shared by the whole program: the main window's
// controls set it, the tutorial window shows its pages. Empty until first set.
extern QString AssuntoAjuda;

// A fresh tutorial window on the current subject, shown modally and
// released when it closes.
void abreTutorial(TDM &dm, QWidget *janela);
