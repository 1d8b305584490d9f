#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QTemporaryDir>

namespace crashnote::test {

// Every test gets its own $HOME.
struct UserFolder : ::testing::Test {
  QTemporaryDir home;
  QByteArray savedHome = qgetenv("HOME");
  UserFolder() { qputenv("HOME", home.path().toUtf8()); }
  ~UserFolder() override { qputenv("HOME", savedHome); }
};

}  // namespace crashnote::test
