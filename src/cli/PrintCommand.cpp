/*
 * Implements print: opens the data file as the program would, copies its image and grid into a
 * ReportContent, and has ReportPdf write the PDF. Texts follow --lang, and the output path comes
 * from -o or --output. A Qt GUI application is created only when none exists, because fonts and
 * painting need one.
 */
#include "cli/CliCommand.h"
#include "cli/LanguageOption.h"
#include "cli/OpenedDataFile.h"
#include "core/files/FileIO.h"
#include "report/ReportContent.h"
#include "report/ReportPdf.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace r526::report;

namespace r526::cli {

namespace {

// Fonts and painting need a Qt GUI application. The tool shows no window, so it runs on the
// offscreen platform unless told otherwise, and needs no display.
std::unique_ptr<QGuiApplication> ensureGuiApplication() {
    // An existing application is reused but must be a GUI one. Returning nullptr means there is
    // nothing for the caller to own.
    if (QCoreApplication::instance() != nullptr) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
            throw std::runtime_error("printing needs a graphical Qt application");
        }
        return nullptr;
    }
    // A platform already chosen through QT_QPA_PLATFORM is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    // These are static because QGuiApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "r526-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The output path, given as "-o OUT.pdf" or "--output OUT.pdf", once.
std::string outputPath(const CliArgs& args) {
    const std::optional<std::string> shortForm = args.value("-o");
    const std::optional<std::string> longForm = args.value("--output");
    // -o and --output are two spellings of one option, so giving both is an error.
    if (shortForm && longForm) {
        throw UsageError("the output is given twice");
    }
    if (!shortForm && !longForm) {
        throw UsageError("missing -o OUT.pdf");
    }
    return shortForm ? *shortForm : *longForm;
}

int runPrint(const CliArgs& args, CliIo&) {
    const Language language = languageFromOption(args);
    const std::string dataFile = args.positional(0);
    const std::string pdfFile = outputPath(args);
    // The output path is checked against the data file before the file is opened or anything is
    // drawn.
    checkOutputPath(pdfFile, {dataFile});
    const OpenedDataFile opened = openDataFileAsShown(dataFile, language);

    ReportContent content;
    content.image = opened.state.image;
    content.grid = opened.grid;
    content.language = language;
    content.fileName = QString::fromStdString(dataFile);

    // The application is made only after the data file has been read. It is destroyed when
    // runPrint returns, if this call created it.
    const std::unique_ptr<QGuiApplication> application = ensureGuiApplication();
    const QString error = ReportPdf::write(QString::fromStdString(pdfFile), content);
    // An empty error text means the PDF was written; otherwise the path and message go up as
    // OutputFileError.
    if (!error.isEmpty()) {
        throw OutputFileError(pdfFile, error.toStdString());
    }
    return ExitOk;
}

} // namespace

CliCommand printCommand() {
    return {"print",
            "FILE.dat -o OUT.pdf [--lang en|zh]",
            "Writes the printed report of a data file as a one-page PDF: the title, the optional\n"
            "features and the channel table as the program prints them after opening the file.\n\n"
            "  -o, --output OUT.pdf  the PDF file to write (replaced whole, never half-written)\n"
            "  --lang en|zh          language of the texts (default en)\n",
            {LanguageOptionSpec, {"-o", true}, {"--output", true}},
            1,
            1,
            runPrint};
}

} // namespace r526::cli
