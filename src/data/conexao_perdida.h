#pragma once

#include <exception>

class EDatabaseError;

// Tells the user that the link to the central server broke; the program
// attaches again at the next operation once the server is back.
void avisaConexaoPerdida(const EDatabaseError &failure);

// True, after telling the user, when `failure` is a broken link to the
// server: such a failure is the network's, not the program's.
bool avisouConexaoPerdida(std::exception_ptr failure);
