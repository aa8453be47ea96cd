/*
 * Parses the command line once, in the constructor, and leaves the result in fields. The result is
 * either a text and exit code to print before ending, or an optional data file to open. The checks
 * run in order: a parse error, --help, --version, and then more than one file. The first one that
 * matches decides the outcome.
 */
#include "gui/app/ProgramArguments.h"

#include <QCommandLineParser>

namespace r526::gui {

namespace {
// Qt names the program by the path it was started from; the help names it as users type it.
QString helpOf(const QCommandLineParser& parser) {
    // Only the first line of Qt's help is replaced. The rest, starting at that line's newline, is
    // kept as it is.
    const QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf('\n');
    return "Usage: r526 [options] [FILE]" + text.mid(lineEnd);
}
} // namespace

ProgramArguments::ProgramArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("R-526 programming software: read, edit, save, print and write the "
                                     "memory of an R-526 radio.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the program's version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("FILE", "A data file (.dat) to open at start.", "[FILE]");

    // An unknown option or another parse failure gives exit code 1 and prints the error before the
    // help.
    if (!parser.parse(arguments)) {
        endsAtOnce_ = true;
        exitCode_ = 1;
        output_ = "r526: " + parser.errorText() + "\n" + helpOf(parser);
        return;
    }
    // Help and version leave exitCode_ at 0, so their text goes to standard output.
    if (parser.isSet(help)) {
        endsAtOnce_ = true;
        output_ = helpOf(parser);
        return;
    }
    if (parser.isSet(version)) {
        endsAtOnce_ = true;
        // R526_VERSION is a macro that must be defined when the program is built.
        output_ = QStringLiteral("r526 %1\n").arg(QStringLiteral(R526_VERSION));
        return;
    }
    const QStringList files = parser.positionalArguments();
    // For example, "r526 a.dat b.dat" ends with code 1. No files leaves file_ empty.
    if (files.size() > 1) {
        endsAtOnce_ = true;
        exitCode_ = 1;
        output_ = "r526: only one data file can be opened at start.\n" + helpOf(parser);
        return;
    }
    if (!files.isEmpty())
        file_ = files.front();
}

} // namespace r526::gui
