// Stands in for a client library planted where the register must not load
// one from: merely loading it leaves a mark in the environment.
#include <cstdlib>

namespace {
__attribute__((constructor)) void markLoaded() { setenv("VELDORIN_STAND_IN_LOADED", "1", 1); }
}  // namespace
