#pragma once

// The signals whose default action ends the process without a report
// (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT). Where the program left
// them at their default, the reporter removes its shared memory first and
// then lets the signal end the process as before.

namespace crashnote {

void installEndingSignalHandlers();
void removeEndingSignalHandlers();

}  // namespace crashnote
