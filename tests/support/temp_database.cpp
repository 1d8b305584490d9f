/*
 * Copies a fresh central database into its temporary folder, then opens it.
 */
#include "tests/support/temp_database.h"

#include "tests/support/database_template.h"

TempCentralDatabase::TempCentralDatabase() {
  copyFreshCentralDatabase(path());
  connection_.parameters().database = path();
  connection_.open();
}
