/*
 * Tests the central-database set-up. bibliotecaClienteDe reads the client library folder from
 * CaminhoGDS.txt, and abreConexaoCentral attaches with it; on failure it shows one critical
 * message and ends the program. A client folder that others could write to is refused, with a line
 * on standard error. setUpFailureMessage turns that ending into returned text, and
 * StandardErrorCapture and LibraryFolders build and observe the folder cases.
 */
#include "src/data/caminho_gds.h"
#include "src/data/conexao_central.h"
#include "src/data/dm.h"
#include "src/data/dm2.h"
#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"
#include "src/firebird/transaction.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/program_end_catcher.h"
#include "tests/support/temp_veldorin_folder.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The client library file name looked for in each folder and appended by bibliotecaClienteDe.
const QString kLibrary = QStringLiteral("libfbclient.so.2");

// Returns the first usual system library folder that holds the client library. It is empty when
// none does, and the callers' assertions then fail.
QString clientLibraryFolder() {
  for (const char *folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"})
    if (QFileInfo::exists(QLatin1String(folder) + u'/' + kLibrary)) return QLatin1String(folder);
  return {};
}

// Asks the attached server which network protocol the connection uses. An embedded attachment
// reports none, which reads back as an empty string.
QString protocolOf(fb::Connection &connection) {
  fb::Transaction t(connection);
  return t.select(QStringLiteral("select rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') from rdb$database"))
      .rows[0][0]
      .toString();
}

// Runs the set-up and returns the message it showed before ending; empty when it connected.
QString setUpFailureMessage(fb::Connection &connection, const QString &ip) {
  // The catcher turns the program's end into a ProgramEnded throw, and the answerer records each
  // message box instead of showing it.
  ProgramEndCatcher catcher;
  MessageBoxAnswerer answerer;
  try {
    abreConexaoCentral(connection, ip);
  } catch (const ProgramEnded &) {
    // An ending must come with exactly one critical box. value(0) still returns an empty string
    // when there was none, so the caller's checks fail on the text.
    EXPECT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.icons.value(0), QMessageBox::Critical);
    return answerer.texts.value(0);
  }
  EXPECT_TRUE(answerer.texts.isEmpty());
  return {};
}

// Standard error of the process while it lives, read back as text.
class StandardErrorCapture {
 public:
  // Flushes before swapping, so text buffered earlier still reaches the real standard error. A
  // duplicate of the original is kept so it can be put back.
  StandardErrorCapture() {
    file_.open();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { restore(); }
  // Restores first, so everything written is flushed into the file, then reads the file from the
  // start.
  QString text() {
    restore();
    file_.seek(0);
    return QString::fromLocal8Bit(file_.readAll());
  }

 private:
  // Once restored, saved_ is -1, so text() and the destructor can both call this without harm.
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

// Library folders made for one case under a private temporary folder.
class LibraryFolders {
 public:
  // Uses the canonical path, so the names built here match the resolved paths the set-up reports
  // and loads.
  QString path(const QString &name) const { return QDir(dir_.path()).canonicalPath() + u'/' + name; }
  // mkpath's modes follow the umask, so the exact mode is set afterwards with chmod.
  QString folder(const QString &name, mode_t mode) const {
    QDir().mkpath(path(name));
    ::chmod(QFile::encodeName(path(name)).constData(), mode);
    return path(name);
  }
  // The stand-in, as the client library of `folder`, with the file mode given.
  static void plant(const QString &folder, mode_t mode = 0755) {
    const QString file = folder + u'/' + kLibrary;
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAND_IN_CLIENT), file));
    ::chmod(QFile::encodeName(file).constData(), mode);
  }
  static void link(const QString &folder, const QString &target) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(folder + u'/' + kLibrary).constData()),
              0);
  }

 private:
  QTemporaryDir dir_;
};

// Tells whether VELDORIN_STAND_IN_LOADED is set. Callers clear it before each attempt, so only
// that attempt can set it.
bool standInLoaded() { return !qEnvironmentVariableIsEmpty("VELDORIN_STAND_IN_LOADED"); }

// Ends the standard-error line printed when a CaminhoGDS.txt folder is refused; the set-up then
// still connects through the ordinary search.
const QString kRefused = QStringLiteral("; using the ordinary library search\n");

}  // namespace

// The first line names a folder. It is cut to 100 characters and gets a slash only when it is
// shorter than 100, then the library name is appended. An empty first line, an empty file or a
// missing file gives an empty path.
TEST(CaminhoGds, FirstLineNamesTheClientLibraryFolder) {
  const QString hundred = u'/' + QString(99, u'a');
  struct Case {
    const char *name;
    QByteArray content;
    QString library;
  };
  const Case cases[] = {
      {"folder without separator", "/opt/fb/lib", QStringLiteral("/opt/fb/lib/") + kLibrary},
      {"folder with separator", "/opt/fb/lib/\r\n", QStringLiteral("/opt/fb/lib/") + kLibrary},
      {"exactly 100 characters get no separator", hundred.toLatin1() + "\r\n", hundred + kLibrary},
      {"longer lines are cut to 100 first", hundred.toLatin1() + "bcdef/", hundred + kLibrary},
      {"99 characters still get the separator", hundred.left(99).toLatin1(), hundred.left(99) + u'/' + kLibrary},
      {"blanks are kept", " /opt/fb ", QStringLiteral(" /opt/fb /") + kLibrary},
      {"only the first line counts", "\r\n/opt/fb/lib\r\n", QString()},
      {"empty file", "", QString()},
  };
  TempVeldorinFolder folder;
  for (const Case &c : cases) {
    folder.writeFile(QStringLiteral("CaminhoGDS.txt"), c.content);
    EXPECT_EQ(bibliotecaClienteDe(folder.path() + QStringLiteral("CaminhoGDS.txt")), c.library) << c.name;
  }
  EXPECT_EQ(bibliotecaClienteDe(folder.path() + QStringLiteral("missing.txt")), QString());
}

// Pins the whole text built from the address, the exception class name and its message. This
// includes the double blank and the mixed \r, \r\r\n and \r\n breaks.
TEST(CentralConnection, FailureMessageIsBuiltPieceByPiece) {
  EXPECT_EQ(
      mensagemFalhaConexao(QStringLiteral("10.1.1.5"), QStringLiteral("EDatabaseError"), QStringLiteral("recusado")),
      QStringLiteral("Não foi possível fazer a conexão com o servidor.\r\n"
                     "Certique que o \"Ip: 10.1.1.5\" informado  no arquivo de configuração VELDORIN.INI está correto."
                     "\r\r\nClasse: EDatabaseError\rErro: recusado"));
}

// An empty address gives the plain file path, so the attachment is embedded. A given address is
// put before the path with a colon.
TEST(CentralConnection, EmptyAddressAttachesTheLocalFileEmbedded) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  EXPECT_EQ(enderecoBancoCentral(QString()), folder.centralDatabase());
  EXPECT_EQ(enderecoBancoCentral(QStringLiteral("10.1.1.5")), QStringLiteral("10.1.1.5:") + folder.centralDatabase());

  TDM dm;
  TDM2 dm2;
  // The first module goes through the full set-up, then the second module's DataModuleCreate
  // attaches with the same empty address.
  EXPECT_EQ(setUpFailureMessage(dm.sqlcon1, {}), QString());
  dm2.DataModuleCreate(QString());
  ASSERT_TRUE(dm.sqlcon1.isOpen());
  ASSERT_TRUE(dm2.SQLConnection1.isOpen());
  EXPECT_EQ(protocolOf(dm.sqlcon1), QString());  // no network protocol: embedded
}

// A CaminhoGDS.txt that names a system folder is used, and the connection records that folder's
// library as its client library.
TEST(CentralConnection, ClientLibraryFromCaminhoGds) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  const QString libraryFolder = clientLibraryFolder();
  ASSERT_FALSE(libraryFolder.isEmpty());
  folder.writeFile(QStringLiteral("CaminhoGDS.txt"), libraryFolder.toLocal8Bit() + "\r\n");
  fb::Connection connection;
  EXPECT_EQ(setUpFailureMessage(connection, {}), QString());
  EXPECT_EQ(connection.parameters().clientLibrary, libraryFolder + u'/' + kLibrary);
  EXPECT_TRUE(connection.isOpen());
}

// Each case plants a client library where others could write: in the folder itself, through an
// ancestor, through the file's own mode or behind a link. The set-up must refuse that folder with
// one line on standard error and connect with no client library recorded. The last case instead
// expects a folder reached through a link to be accepted under its resolved path.
TEST(CentralConnection, ClientLibraryOnlyFromFoldersNoOneElseCanWrite) {
  const QString systemClient = clientLibraryFolder() + u'/' + kLibrary;
  ASSERT_TRUE(QFileInfo::exists(systemClient));
  struct Case {
    const char *name;
    bool needsRoot;
    // Makes the folders and names the one CaminhoGDS.txt gives; sets the
    // line standard error must show, or the library that must be loaded.
    std::function<QString(LibraryFolders &, QString &line, QString &library)> make;
  };
  const Case cases[] = {
      {"folder writable by its group", false,
       [](LibraryFolders &f, QString &line, QString &) {
         const QString lib = f.folder(QStringLiteral("lib"), 0775);
         LibraryFolders::plant(lib);
         line = lib + QStringLiteral(" is writable by others");
         return lib;
       }},
      {"sticky folder writable by all", false,
       [](LibraryFolders &f, QString &line, QString &) {
         const QString lib = f.folder(QStringLiteral("lib"), 01777);
         LibraryFolders::plant(lib);
         line = lib + QStringLiteral(" is writable by others");
         return lib;
       }},
      {"folder below one writable by all", false,
       [](LibraryFolders &f, QString &line, QString &) {
         // The library folder itself is 0755, so the refusal names the ancestor that everyone can
         // write.
         const QString open = f.folder(QStringLiteral("open"), 0777);
         const QString lib = f.folder(QStringLiteral("open/lib"), 0755);
         LibraryFolders::plant(lib);
         line = open + QStringLiteral(" is writable by others");
         return lib;
       }},
      {"folder of another user", true,
       [](LibraryFolders &f, QString &line, QString &) {
         const QString lib = f.folder(QStringLiteral("lib"), 0755);
         LibraryFolders::plant(lib);
         // Hands the folder to user and group 65534, which only root may do.
         EXPECT_EQ(::chown(QFile::encodeName(lib).constData(), 65534, 65534), 0);
         line = lib + QStringLiteral(" belongs to another user");
         return lib;
       }},
      {"library writable by its group", false,
       [](LibraryFolders &f, QString &line, QString &) {
         const QString lib = f.folder(QStringLiteral("lib"), 0755);
         LibraryFolders::plant(lib, 0775);
         line = lib + u'/' + kLibrary + QStringLiteral(" is writable by others");
         return lib;
       }},
      {"link to a library in a folder writable by all", false,
       [](LibraryFolders &f, QString &line, QString &) {
         // The link's target folder is what gets checked, so the line names the folder the link
         // points into.
         const QString open = f.folder(QStringLiteral("open"), 0777);
         LibraryFolders::plant(open);
         const QString lib = f.folder(QStringLiteral("lib"), 0755);
         LibraryFolders::link(lib, open + u'/' + kLibrary);
         line = open + QStringLiteral(" is writable by others");
         return lib;
       }},
      {"folder reached through a link is loaded by its own path", false,
       [&](LibraryFolders &f, QString &, QString &library) {
         // lib holds a link to the system library, and via is a link to lib. The path accepted is
         // lib's, and nothing is printed on standard error.
         const QString lib = f.folder(QStringLiteral("lib"), 0755);
         LibraryFolders::link(lib, systemClient);
         EXPECT_TRUE(QFile::link(lib, f.path(QStringLiteral("via"))));
         library = lib + u'/' + kLibrary;
         return f.path(QStringLiteral("via"));
       }},
  };
  for (const Case &c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a folder away
    // Each case gets a fresh suite folder and fresh library folders, so modes and links never
    // carry over between cases.
    TempVeldorinFolder suite;
    suite.createCentralDatabase();
    LibraryFolders folders;
    QString line, library;
    suite.writeFile(QStringLiteral("CaminhoGDS.txt"), QFile::encodeName(c.make(folders, line, library)) + "\r\n");
    qunsetenv("VELDORIN_STAND_IN_LOADED");
    fb::Connection connection;
    StandardErrorCapture standardError;
    EXPECT_EQ(setUpFailureMessage(connection, {}), QString()) << c.name;
    EXPECT_TRUE(connection.isOpen()) << c.name;
    EXPECT_FALSE(standInLoaded()) << c.name;
    EXPECT_EQ(connection.parameters().clientLibrary, library) << c.name;
    // A refusal prints "CaminhoGDS.txt: ", then the offending path with its reason, then kRefused.
    // An accepted folder prints nothing.
    EXPECT_EQ(standardError.text(), line.isEmpty() ? QString() : QStringLiteral("CaminhoGDS.txt: ") + line + kRefused)
        << c.name;
  }
}

// A relative folder in CaminhoGDS.txt is resolved against the suite folder, not the working
// folder. This holds even when the working folder has a library at the same relative place.
TEST(CentralConnection, RelativeClientLibraryFolderIsTakenFromTheSuiteFolder) {
  TempVeldorinFolder suite;
  suite.createCentralDatabase();
  const QString lib = QDir(suite.path()).canonicalPath() + QStringLiteral("/lib");
  ASSERT_TRUE(QDir().mkpath(lib));
  // The suite's lib links to the system library, so the attachment can succeed.
  LibraryFolders::link(lib, clientLibraryFolder() + u'/' + kLibrary);
  suite.writeFile(QStringLiteral("CaminhoGDS.txt"), "lib\r\n");

  // The working folder has a library at the same relative place.
  LibraryFolders working;
  LibraryFolders::plant(working.folder(QStringLiteral("lib"), 0755));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(working.path(QString())));
  qunsetenv("VELDORIN_STAND_IN_LOADED");
  fb::Connection connection;
  const QString message = setUpFailureMessage(connection, {});
  // The working folder is restored before any check, so a failing check does not leave it changed
  // for later tests.
  QDir::setCurrent(previous);
  EXPECT_EQ(message, QString());
  EXPECT_FALSE(standInLoaded());
  EXPECT_EQ(connection.parameters().clientLibrary, lib + u'/' + kLibrary);
  EXPECT_TRUE(connection.isOpen());
}

// A folder without the library is still used as named, so the attach fails. The message, with an
// empty address, then names the library path that was tried.
TEST(CentralConnection, FolderWithoutTheLibraryEndsTheProgramWithTheMessage) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  // The suite path is written with no line break. It already ends in a slash, as the checks below
  // show by appending names to it directly.
  folder.writeFile(QStringLiteral("CaminhoGDS.txt"), folder.path().toLocal8Bit());
  fb::Connection connection;
  const QString message = setUpFailureMessage(connection, {});
  EXPECT_TRUE(
      message.startsWith(QStringLiteral("Não foi possível fazer a conexão com o servidor.\r\n"
                                        "Certique que o \"Ip: \" informado  no arquivo")));
  EXPECT_TRUE(message.contains(QStringLiteral("\r\r\nClasse: EDatabaseError\rErro: ")));
  EXPECT_TRUE(message.contains(folder.path() + kLibrary));
  EXPECT_FALSE(connection.isOpen());
}

// No database was created, so the embedded attachment fails and the message names the central
// database path.
TEST(CentralConnection, MissingDatabaseFileEndsTheProgramWithTheMessage) {
  TempVeldorinFolder folder;
  fb::Connection connection;
  const QString message = setUpFailureMessage(connection, {});
  EXPECT_TRUE(message.contains(QStringLiteral("Classe: EDatabaseError\rErro: ")));
  EXPECT_TRUE(message.contains(folder.centralDatabase()));
}

// Against the private server that the test run starts on 127.0.0.1.
class CentralServer : public ::testing::Test {
 protected:
  // VELDORIN_TEST_SERVER holds the server's address, which each test here passes as the configured
  // IP.
  void SetUp() override {
    server = qEnvironmentVariable("VELDORIN_TEST_SERVER");
    if (server.isEmpty()) GTEST_SKIP() << "needs the test server (run through ctest)";
  }
  QString server;
};

TEST_F(CentralServer, AttachesOverTcpWithTheStoredUser) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  TDM dm;
  EXPECT_EQ(setUpFailureMessage(dm.sqlcon1, server), QString());
  ASSERT_TRUE(dm.sqlcon1.isOpen());
  // TCPv4 shows the attachment went over the network rather than being embedded.
  EXPECT_EQ(protocolOf(dm.sqlcon1), QStringLiteral("TCPv4"));
}

TEST_F(CentralServer, MissingDatabaseNamesTheConfiguredAddress) {
  TempVeldorinFolder folder;
  fb::Connection connection;
  const QString message = setUpFailureMessage(connection, server);
  EXPECT_TRUE(message.contains(QStringLiteral("\"Ip: ") + server + QStringLiteral("\" informado")));
  EXPECT_TRUE(message.contains(QStringLiteral("Classe: EDatabaseError")));
}

TEST_F(CentralServer, UnreachableServerEndsTheProgram) {
  TempVeldorinFolder folder;
  fb::Connection connection;
  const QString unreachable = QStringLiteral("127.0.0.1/1");  // nothing listens there
  const QString message = setUpFailureMessage(connection, unreachable);
  EXPECT_TRUE(message.contains(QStringLiteral("\"Ip: 127.0.0.1/1\"")));
  EXPECT_TRUE(message.contains(QStringLiteral("Erro: ")));
}

// Opens the connection directly, without the set-up's message and program end, so the raw
// EDatabaseError reaches the test.
TEST_F(CentralServer, RefusedPasswordIsADatabaseError) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  fb::Connection connection;
  connection.parameters().database = server + u':' + folder.centralDatabase();
  connection.parameters().password = QStringLiteral("errada");
  try {
    connection.open();
    FAIL() << "attached with a wrong password";
  } catch (const EDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("password"))) << e.message().toStdString();
  }
}
