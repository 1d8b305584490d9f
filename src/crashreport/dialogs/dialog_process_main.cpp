// The dialog process: shows a reporter window for a program whose GUI
// thread cannot run it (it stopped in a fatal signal).
//
// Standard input: a 32-bit big-endian length, then the request. Standard
// output: "CUSTOM" lines, each answered on standard input with "1" (close
// the dialog) or "0", then "DONE <outcome in base64>" or "NOTSHOWN".

#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/dialogs/dialog_wire.h"
#include "src/crashreport/dialogs/request_frame.h"

#include <cstdio>
#include <iostream>
#include <QApplication>
#include <string>

using namespace crashnote::dialogs;

namespace {

void say(const std::string &line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool askCustomButton() {
  say("CUSTOM");
  char answer[8] = {};
  return std::fgets(answer, sizeof answer, stdin) && answer[0] == '1';
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QByteArray bytes;
  if (!readRequestFrame(stdin, bytes)) return 2;
  try {
    const WireRequest wire = decodeRequest(bytes);
    const DialogOutcome outcome = runOperation(wire, askCustomButton);
    say("DONE " + encodeOutcome(outcome).toBase64().toStdString());
  } catch (const DialogNotShown &) {
    say("NOTSHOWN");
  } catch (const std::exception &e) {
    std::fprintf(stderr, "crashnote_dialog_process: %s\n", e.what());
    return 2;
  }
  return 0;
}
