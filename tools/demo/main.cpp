// veldorin-demo: makes a demo installation of the register's databases.
#include "src/firebird/database_error.h"
#include "tools/demo/demo_folder.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Reads a count option and returns fallback when it was not given. A value that is not a whole
// number, such as --components=ten, throws std::invalid_argument naming the option. A negative
// number passes here and is refused later by the size check.
int sizeOption(const QCommandLineParser &parser, const QCommandLineOption &option, int fallback) {
  if (!parser.isSet(option)) return fallback;
  bool ok = false;
  const int value = parser.value(option).toInt(&ok);
  if (!ok)
    throw std::invalid_argument(QStringLiteral("--%1 takes a whole number").arg(option.names().first()).toStdString());
  return value;
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("veldorin-demo"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Creates <folder>/dados/veldorin.bd and <folder>/TUTORIAL.BD filled with the data of a demo compounding "
      "pharmacy. Existing files are never overwritten."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("the VELDORIN folder to make"));
  // One DemoSize of defaults feeds both the help texts and the fallbacks, so the two cannot
  // disagree.
  const demo::DemoSize defaults;
  const QCommandLineOption components(QStringLiteral("components"),
                                      QStringLiteral("components of all groups (default %1)").arg(defaults.components),
                                      QStringLiteral("count"));
  const QCommandLineOption packaging(QStringLiteral("packaging"),
                                     QStringLiteral("packaging items among them (default %1)").arg(defaults.packaging),
                                     QStringLiteral("count"));
  parser.addOption(components);
  parser.addOption(packaging);
  // QCommandLineParser::process handles --help itself and ends the program on it or on an unknown
  // option.
  parser.process(application);

  // Exactly one folder is accepted; none or several print the help and exit with 2, apart from the
  // 1 used for failures.
  if (parser.positionalArguments().size() != 1) {
    std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
    return 2;
  }
  const QString folder = parser.positionalArguments().first();
  try {
    // Parsed inside the try, so a malformed count ends like any other failure, with a message and
    // exit code 1.
    const demo::DemoSize size{sizeOption(parser, components, defaults.components),
                              sizeOption(parser, packaging, defaults.packaging)};
    demo::createDemoFolder(folder, size);
  } catch (const EDatabaseError &error) {
    std::fprintf(stderr, "veldorin-demo: %s\n", qPrintable(error.message()));
    return 1;
  } catch (const std::exception &error) {
    std::fprintf(stderr, "veldorin-demo: %s\n", error.what());
    return 1;
  }
  std::printf("Demo databases made in %s\n", qPrintable(folder));
  return 0;
}
