/*
 * Copies the shared demo into this object's temporary folder and opens the central and tutorial
 * databases there.
 */
#include "tests/program/demo/demo_database.h"

#include "tests/program/demo/shared_demo.h"
#include "tools/demo/demo_folder.h"

DemoDatabase::DemoDatabase(const demo::DemoSize &size) {
  copySharedDemo(size, dir_.path());
  central_.parameters().database = demo::centralDatabasePath(dir_.path());
  central_.open();
  tutorial_.parameters().database = demo::tutorialDatabasePath(dir_.path());
  tutorial_.open();
}

// Each call runs in its own short transaction, which ends when the function returns.
fb::ResultSet DemoDatabase::central(const QString &sql, const std::vector<fb::Value> &parameters) {
  fb::Transaction read(central_);
  return read.select(sql, parameters);
}

fb::ResultSet DemoDatabase::tutorial(const QString &sql) {
  fb::Transaction read(tutorial_);
  return read.select(sql);
}
