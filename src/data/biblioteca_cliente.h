#pragma once

#include <QString>

// The client library the central connections load: the one in the folder
// CaminhoGDS.txt names, a relative folder taken from the folder the file lies
// in (the suite's), never from the working folder. Used only when no one but
// root or this user could have put it there; otherwise empty, the ordinary
// library search, with one line on standard error saying why. Empty as well
// when the file names no folder. Throws EInOutError when it cannot be read.
QString bibliotecaClienteConfiavel(const QString &caminhoGdsFile);
