#include "CliCommand.h"
#include "LanguageOption.h"
#include "OpenedDataFile.h"
#include "files/FileIO.h"
#include "print/ReportContent.h"
#include "print/ReportPdf.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace r526::cli {

namespace {

// Fonts and painting need a Qt GUI application. The tool shows no window, so it runs on the
// offscreen platform unless told otherwise, and needs no display.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
            throw std::runtime_error("printing needs a graphical Qt application");
        }
        return nullptr;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    static int argc = 1;
    static char name[] = "r526-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The output path: "-o OUT.pdf" (read here, since the option parser knows only long options)
// or "--output OUT.pdf"; the one remaining argument is the data file.
struct PrintPaths {
    std::string dataFile;
    std::string pdfFile;
};

PrintPaths ReadPaths(const CliArgs& args) {
    std::optional<std::string> output = args.value("--output");
    std::vector<std::string> rest;
    const auto& positionals = args.positionals();
    for (std::size_t i = 0; i < positionals.size(); ++i) {
        if (positionals[i] != "-o") {
            rest.push_back(positionals[i]);
        } else if (output || i + 1 == positionals.size()) {
            throw UsageError(output ? "the output is given twice" : "option -o needs a value");
        } else {
            output = positionals[++i];
        }
    }
    if (!output) {
        throw UsageError("missing -o OUT.pdf");
    }
    if (rest.size() != 1) {
        throw UsageError(rest.empty() ? "missing argument" : "unexpected argument " + rest[1]);
    }
    return {rest.front(), *output};
}

int RunPrint(const CliArgs& args, CliIo&) {
    const bool chinese = ChineseFromLanguageOption(args);
    const PrintPaths paths = ReadPaths(args);
    const OpenedDataFile opened = OpenDataFileAsShown(paths.dataFile, chinese);

    ReportContent content;
    content.image = opened.state.DataImage;
    content.grid = opened.grid;
    content.chinese = chinese;
    content.fileName = QString::fromStdString(paths.dataFile);

    const std::unique_ptr<QGuiApplication> application = EnsureGuiApplication();
    const QString error = ReportPdf::write(QString::fromStdString(paths.pdfFile), content);
    if (!error.isEmpty()) {
        throw FileError(paths.pdfFile, error.toStdString());
    }
    return ExitOk;
}

} // namespace

CliCommand PrintCommand() {
    return {"print",
            "FILE.dat -o OUT.pdf [--lang en|zh]",
            "Writes the printed report of a data file as a one-page PDF: the title, the optional\n"
            "features and the channel table as the program prints them after opening the file.\n\n"
            "  -o, --output OUT.pdf  the PDF file to write (replaced whole, never half-written)\n"
            "  --lang en|zh          language of the texts (default en)\n",
            {LanguageOptionSpec, {"--output", true}},
            1,
            3,
            RunPrint};
}

} // namespace r526::cli
