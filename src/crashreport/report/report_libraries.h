#pragma once

namespace crashnote::report {

// Opens the libraries a report reads symbols and disassembles with. Called
// before the reporter stops the other threads: one of them may hold the
// dynamic loader's lock, and opening them later would then wait for ever.
void openReportLibraries();

}  // namespace crashnote::report
