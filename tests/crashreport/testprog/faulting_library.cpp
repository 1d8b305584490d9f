// A library whose constructor faults: the dynamic loader holds its lock
// while it runs constructors.

extern "C" __attribute__((constructor, used)) void crashnote_fault_while_loading() {
  volatile int *nowhere = nullptr;
  *nowhere = 1;
}
