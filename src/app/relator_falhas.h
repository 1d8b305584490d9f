#pragma once

// Hands the program's general failure handling over to the crash reporter,
// whose windows then show each failure and which decides, failure by
// failure, whether the standard message box still follows. Call once the
// application object exists.
void entregaFalhasAoRelator();
