#pragma once

#include <QString>

class QWidget;
class TDM;

// The current help subject, one for the whole program: at most 60
// characters, empty at start; the controls of the main window set it and the
// tutorial window reads it.
QString AssuntoAjuda();
void defineAssuntoAjuda(const QString &assunto);

// Opens the tutorial on the current subject: a fresh tutorial window over
// `janela`, shown modally and released when it closes.
void AbreAjuda(TDM &dm, QWidget *janela);
