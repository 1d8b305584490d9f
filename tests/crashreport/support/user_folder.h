#pragma once

#include "tests/crashreport/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace crashnote::test {

// Every test gets its own $HOME.
struct UserFolder : ::testing::Test {
  QTemporaryDir home;
  ScopedEnvironment environment;
  UserFolder() { environment.set("HOME", home.path().toUtf8()); }
};

}  // namespace crashnote::test
