// Fuzz target: any bytes as "CrashNote.ini".
#include "src/crashreport/dialogs/dialog_settings.h"
#include "src/crashreport/dialogs/ini_text.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <cstdint>
#include <cstdlib>

using namespace crashnote::dialogs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = fuzzInputFile(QStringLiteral("CrashNote.ini"), data, size);

  const DialogSettings settings = readDialogSettings(path);
  // Whatever the file says, a dialog that fits is placed inside the work area.
  const QRect workArea(0, 0, 4000, 3000);
  DialogSettings fitting = settings;
  fitting.width = std::clamp(settings.width, 1, workArea.width());
  fitting.height = std::clamp(settings.height, 1, workArea.height());
  if (!workArea.contains(dialogRectangle(fitting, workArea))) std::abort();
  // What is written is read back the same.
  if (!writeDialogSettings(path, settings)) std::abort();
  const DialogSettings reread = readDialogSettings(path);
  if (reread.width != settings.width || reread.email != settings.email ||
      reread.callStackColumns != settings.callStackColumns)
    std::abort();
  return 0;
}
