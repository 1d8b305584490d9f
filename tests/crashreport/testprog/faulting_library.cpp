// A library whose constructor faults: the dynamic loader holds its lock
// while it runs constructors.

extern "C" __attribute__((constructor, used)) void crashnote_fault_while_loading() {
  // Not null, or the sanitizers stop the program before the fault; through
  // a volatile, so that the compiler cannot see where it writes.
  volatile unsigned long nowhere = 16;
  *reinterpret_cast<volatile int *>(nowhere) = 1;
}
