/*
 * Tests the dialog's settings file and window placement, using the fixture's `home` folder as the
 * user's home. The first test finds the file's path, reads the defaults, writes and re-reads
 * changes, and checks that bad values fall back one key at a time. The second test checks how
 * `dialogRectangle` fits the saved position into a work area. The third test puts other things at
 * the file's place and checks which path `dialogSettingsFileName` chooses and whether writes
 * succeed.
 */
#include "src/crashreport/dialogs/dialog_settings.h"

#include "tests/crashreport/support/user_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace crashnote::dialogs;
using crashnote::test::UserFolder;

TEST_F(UserFolder, SettingsDefaultsRoundTripAndBadValues) {
  const QString path = dialogSettingsFileName("/opt/veldorin/veldorin");
  // A fresh home: the user's folder is made, not passed over for the fallback.
  EXPECT_EQ(path, home.path() + "/CrashNote/CrashNote.ini");
  // Nothing has been written at the path yet, so the values read here are the defaults.
  const DialogSettings defaults = readDialogSettings(path);
  EXPECT_EQ(defaults.width, 745);
  EXPECT_EQ(defaults.height, 468);
  EXPECT_FALSE(defaults.left.has_value());
  EXPECT_EQ(defaults.windowState, 1);
  EXPECT_EQ(defaults.moduleColumns[5], 712);
  EXPECT_EQ(defaults.processColumns[7], 330);
  EXPECT_EQ(defaults.callStackColumns[4], 200);

  DialogSettings changed = defaults;
  changed.width = 900;
  changed.left = 10;
  changed.top = 20;
  changed.callStackColumns[0] = 120;
  changed.email = "ana@loja.com.br";
  ASSERT_TRUE(writeDialogSettings(path, changed));
  // The name fits the next step, where this same object is marked maximised.
  DialogSettings maximised = readDialogSettings(path);
  EXPECT_EQ(maximised.width, 900);
  EXPECT_EQ(maximised.left, 10);
  EXPECT_EQ(maximised.callStackColumns[0], 120);
  EXPECT_EQ(maximised.email, "ana@loja.com.br");

  // A maximised window keeps its last normal coordinates.
  maximised.windowState = 3;
  maximised.width = 1900;
  ASSERT_TRUE(writeDialogSettings(path, maximised));
  // Reading 900 rather than 1900 shows that the write ignored the new width while the state is 3.
  EXPECT_EQ(readDialogSettings(path).width, 900);
  EXPECT_EQ(readDialogSettings(path).windowState, 3);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is replaced by hand-written text. `Width` is not a number and falls back to 745,
  // while the valid `Height` and `Email` keys are still taken, so one bad value does not discard
  // the rest.
  file.write("[Coordinates]\r\nWidth=wide\r\nHeight=500\r\n[User]\r\nEmail=x@y.z\r\n");
  file.close();
  const DialogSettings mixed = readDialogSettings(path);
  EXPECT_EQ(mixed.width, 745);
  EXPECT_EQ(mixed.height, 500);
  EXPECT_EQ(mixed.email, "x@y.z");

  // A size no window can have counts as damaged.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Coordinates]\r\nWidth=900\r\nHeight=-5\r\n");
  file.close();
  // Only the height is checked. Its default, 468, replaces the -5.
  EXPECT_EQ(readDialogSettings(path).height, 468);
}

TEST(DialogRectangle, CentredOrMovedBackIntoWorkArea) {
  const QRect work(0, 0, 1000, 800);
  DialogSettings settings;
  // With no saved `left`, the default 745x468 window is centred in the 1000x800 area.
  EXPECT_EQ(dialogRectangle(settings, work).center(), work.center());
  settings.left = 900;
  settings.top = 700;
  // At 900,700 the window would end at 1645,1168. It is pulled back so its right and bottom edges
  // meet the area's: left 1000-745=255, top 800-468=332.
  EXPECT_EQ(dialogRectangle(settings, work), QRect(1000 - 745, 800 - 468, 745, 468));
  settings.left = -50;
  settings.top = -10;
  EXPECT_EQ(dialogRectangle(settings, work).topLeft(), QPoint(0, 0));
  // A damaged position far outside does not overflow.
  settings.left = std::numeric_limits<int>::max();
  settings.top = std::numeric_limits<int>::min();
  // A left of INT_MAX clamps to 255 and a top of INT_MIN clamps to 0. Adding the width to such a
  // value before clamping would overflow.
  EXPECT_EQ(dialogRectangle(settings, work), QRect(1000 - 745, 0, 745, 468));
  // Too big for the work area: right and bottom first, then left and top win.
  settings.width = 1200;
  // A width of 1200 aligned to the right edge would give a left of -200. Clamping the left edge
  // last brings it to 0.
  EXPECT_EQ(dialogRectangle(settings, work).left(), 0);
}

// Whatever lies at the settings file's place, the dialog gets settings it can
// use, and nothing but a plain file of the reporter's is written.
TEST_F(UserFolder, SettingsPlaceHoldingSomethingElse) {
  // Each case describes one thing that can sit at the file's place. `placeKept` says whether that
  // place is still returned as the path, and `written` says whether a write to the returned path
  // succeeds.
  struct Case {
    const char *name;
    std::function<void(const QString &place, const QString &elsewhere)> make;
    bool placeKept;  // the place is not passed over for the fallback
    bool written;    // the settings are written where they go
  };
  const auto write = [](const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  // The last case is 2 << 20 = 2097152 bytes of '['. Its place is kept, but the write is refused.
  const Case cases[] = {
      {"garbage",
       [&](const QString &place, const QString &) { write(place, QByteArray("\0\xff[=\r\n=]\x80Width", 13)); }, true,
       true},
      {"link to a file elsewhere",
       [&](const QString &place, const QString &elsewhere) {
         // The link's target is a real file. Its size is recorded before the run and checked
         // afterwards, to show it was not written through.
         write(elsewhere, "[Coordinates]\r\nWidth=900\r\n");
         QFile::link(elsewhere, place);
       },
       false, true},
      {"link to a folder",
       [&](const QString &place, const QString &elsewhere) {
         QDir().mkpath(elsewhere);
         QFile::link(elsewhere, place);
       },
       false, true},
      {"read-only file",
       [&](const QString &place, const QString &) {
         write(place, "[Coordinates]\r\nWidth=900\r\n");
         QFile::setPermissions(place, QFile::ReadOwner);
       },
       false, true},
      {"two megabytes", [&](const QString &place, const QString &) { write(place, QByteArray(2 << 20, '[')); }, true,
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = home.filePath("CrashNote");
    // Each case starts from an empty folder. Earlier cases may leave `elsewhere` as a folder or as
    // a file, so both kinds of removal are needed.
    QDir(folder).removeRecursively();
    QDir(home.filePath("elsewhere")).removeRecursively();
    QFile::remove(home.filePath("elsewhere"));
    QDir().mkpath(folder);
    const QString place = folder + "/CrashNote.ini";
    c.make(place, home.filePath("elsewhere"));
    const QFileInfo before(place);
    // An empty string means `elsewhere` is not a regular file, and the unchanged-size check near
    // the end is skipped.
    const QString elsewhereBefore = QFileInfo(home.filePath("elsewhere")).isFile()
                                        ? QString::number(QFileInfo(home.filePath("elsewhere")).size())
                                        : QString();

    const QString path = dialogSettingsFileName("/opt/veldorin/veldorin");
    // When the place is passed over, the path falls back to a subfolder named after the last part
    // of the program path.
    EXPECT_EQ(path, c.placeKept ? place : folder + "/veldorin/CrashNote.ini");
    DialogSettings settings = readDialogSettings(path);
    // The width is 745 in every case. Links and read-only files are passed over for the empty
    // fallback, and the place kept for garbage or oversized text gives no usable width.
    EXPECT_EQ(settings.width, 745);
    settings.email = "ana@loja.com.br";
    EXPECT_EQ(writeDialogSettings(path, settings), c.written);
    // After a failed write, the e-mail reads back empty.
    EXPECT_EQ(readDialogSettings(path).email, c.written ? settings.email : QString());
    // What cannot be the reporter's settings is neither written through nor replaced.
    if (!c.placeKept || !c.written) {
      // Writing straight to a place that was refused must also fail, and must leave the place's
      // link state and size as they were.
      EXPECT_FALSE(writeDialogSettings(place, settings));
      EXPECT_EQ(QFileInfo(place).isSymLink(), before.isSymLink());
      EXPECT_EQ(QFileInfo(place).size(), before.size());
      EXPECT_EQ(readDialogSettings(place).email, QString());
    }
    if (!elsewhereBefore.isEmpty()) {
      EXPECT_EQ(QString::number(QFileInfo(home.filePath("elsewhere")).size()), elsewhereBefore);
    }
  }
}
