/*
 * Runs the import and export of channel lists between the open image and CSV files. Import reads
 * the whole file, parses it against the current band edges, lets the user pick rows in
 * ImportChooserDialog, and hands the resulting image to the host as one named change. Export turns
 * the programmed channels into CSV text and writes it atomically. Each entry point first calls
 * focusGrid, so a cell edit still open is committed before the image is read or replaced. Every
 * failure is reported in a message box and returns false.
 */
#include "gui/files/ChannelListCommands.h"

#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"
#include "core/files/FileIO.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/files/FileDialogs.h"
#include "gui/files/ImportChooserDialog.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace r526::gui {

namespace {
const QString Title = QStringLiteral("R-526");
const QString CsvSuffix = QStringLiteral("csv");

// The result is the heading, a blank line, then one problem a line: "X" with {"a", "b"} gives
// "X\n\na\nb".
QString withLines(const QString& heading, const std::vector<std::string>& lines) {
    QString text = heading + QStringLiteral("\n");
    for (const std::string& line : lines)
        text += QStringLiteral("\n") + QString::fromStdString(line);
    return text;
}
} // namespace

ChannelListCommands::ChannelListCommands(r526::AppState& state, FileCommandsHost host)
    : state_(state), host_(std::move(host)) {}

void ChannelListCommands::importChannels() {
    // A cell edit still open belongs to the image whose channels are about to be replaced.
    host_.focusGrid();
    const std::optional<QString> path =
        FileDialogs::getOpenPath(host_.window, uiText(Text::ChannelListFileFilter, state_.language));
    if (path)
        importFrom(*path);
}

bool ChannelListCommands::importFrom(const QString& path) {
    const Language language = state_.language;
    const QString name = QDir::toNativeSeparators(path);
    std::vector<std::uint8_t> bytes;
    try {
        // A read error ends the import before any parsing, and the image is not touched.
        bytes = r526::readWholeFile(path.toStdString());
    } catch (const r526::FileTooLarge&) {
        // A file that is too large or of the wrong kind gets the generic incorrect-file-type text;
        // any other FileError names the file and the system's reason.
        MessageBox::show(host_.window, QMessageBox::Critical, "Error",
                         uiText(TextId::IncorrectFileType, language));
        return false;
    } catch (const r526::FileError& error) {
        MessageBox::show(host_.window, QMessageBox::Critical, "Error",
                         uiText(Text::ChannelListImportUnreadable, language)
                             .arg(name, QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    } catch (const r526::IncorrectFileType&) {
        MessageBox::show(host_.window, QMessageBox::Critical, "Error",
                         uiText(TextId::IncorrectFileType, language));
        return false;
    }

    // The band edges in use are passed to the parser together with the text.
    const r526::BandEdges band{state_.bandLowMHz, state_.bandHighMHz};
    const r526::ChannelList list =
        r526::readChannelList(std::string(bytes.begin(), bytes.end()), band, language);
    // A list with any problem is refused whole, and the report shows the native path followed by
    // every problem.
    if (!list.ok()) {
        MessageBox::show(
            host_.window, QMessageBox::Warning, Title,
            withLines(uiText(Text::ChannelListImportRefused, language).arg(name), list.problems));
        return false;
    }

    // focusGrid is called again here because importFrom can be reached without importChannels.
    host_.focusGrid();
    ImportChooserDialog chooser(list, path, language, host_.window);
    // Cancelling the chooser leaves the image as it was.
    if (chooser.exec() != QDialog::Accepted)
        return false;
    applyImport(r526::imageWithChoice(state_.image, list, chooser.choice()));
    return true;
}

void ChannelListCommands::applyImport(const r526::DataImage& image) {
    // Editors are hidden before the image is swapped, and then every view is redrawn from the new
    // image.
    host_.hideEditors();
    host_.changeImage(image, editName(Text::EditImportChannels));
    host_.refreshViews();
}

void ChannelListCommands::exportChannels() {
    // The cell edit in progress belongs in the list.
    host_.focusGrid();
    const std::optional<QString> path = FileDialogs::getSavePath(
        host_.window, proposedExportName(), uiText(Text::ChannelListFileFilter, state_.language), CsvSuffix);
    if (path)
        exportTo(*path);
}

bool ChannelListCommands::exportTo(const QString& path) {
    host_.focusGrid();
    // Only the programmed channels go into the list.
    const std::string text = r526::channelsToCsv(r526::programmedChannels(state_.image));
    try {
        // The write either replaces the file whole or raises FileError, which is reported with the
        // native path and a reason in the chosen language.
        r526::writeFileAtomically(path.toStdString(), std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const r526::FileError& error) {
        MessageBox::show(host_.window, QMessageBox::Warning, Title,
                         uiText(Text::ChannelListExportFailed, state_.language)
                             .arg(QDir::toNativeSeparators(path),
                                  QString::fromStdString(error.reasonIn(state_.language))));
        return false;
    }
    return true;
}

QString ChannelListCommands::proposedExportName() const {
    // The data file's own name with the list's extension, beside it; "Untitled.csv" before saving.
    const QFileInfo file(QString::fromStdString(state_.fileName));
    const QString name = file.completeBaseName() + QStringLiteral(".") + CsvSuffix;
    // Example: "/data/radio.dat" proposes "/data/radio.csv", while a bare "radio.dat", whose
    // path() is ".", proposes just "radio.csv". completeBaseName drops only the last suffix, so
    // "a.b.dat" gives "a.b.csv".
    return file.path() == QStringLiteral(".") ? name : QDir(file.path()).filePath(name);
}

} // namespace r526::gui
