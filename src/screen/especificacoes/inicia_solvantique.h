#pragma once

#include <QString>

// The suite's program that adds quality-control tests to a packaging item.
inline constexpr const char *kSolvantique = "Solvantique.exe";
// The longest command line the suite hands to that program.
inline constexpr int kLimiteLinhaComando = 255;

enum class InicioSolvantique {
  Iniciado,
  NaoEncontrado,  // no such file in the program's folder
  LinhaLonga,     // the command line would pass the limit: nothing is started
  Falhou,         // the file is there but could not be started
};

// The command line of the original: the program's full path, one space, the code.
QString linhaComandoSolvantique(const QString &pastaPrograma, const QString &codigo);

// Starts the program in `pastaPrograma` with the packaging code as its one
// argument, without a shell and without waiting for it.
InicioSolvantique iniciaSolvantique(const QString &pastaPrograma, const QString &codigo);
