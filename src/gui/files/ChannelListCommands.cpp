#include "gui/files/ChannelListCommands.h"

#include "core/csv/ChannelCsv.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/files/ChannelListTexts.h"
#include "gui/files/FileDialogs.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string>
#include <vector>

namespace r526::gui {

namespace {
const QString Title = QStringLiteral("R-526");
const QString CsvSuffix = QStringLiteral("csv");
constexpr int IncorrectFileTypeText = 1259;

QString withLines(const QString& heading, const std::vector<std::string>& lines) {
    QString text = heading + QStringLiteral("\n");
    for (const std::string& line : lines)
        text += QStringLiteral("\n") + QString::fromStdString(line);
    return text;
}
} // namespace

ChannelListCommands::ChannelListCommands(r526::AppState& state, MainWindow& window)
    : state_(state), window_(window) {}

void ChannelListCommands::importChannels() {
    // A cell edit still open belongs to the image whose channels are about to be replaced.
    window_.channelForm().TransferFocus();
    const std::optional<QString> path =
        FileDialogs::getOpenPath(&window_, channelListText(ChannelListText::FileFilter, state_.ChineseMode));
    if (path)
        importFrom(*path);
}

bool ChannelListCommands::importFrom(const QString& path) {
    const bool chinese = state_.ChineseMode;
    const QString name = QDir::toNativeSeparators(path);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = r526::ReadWholeFile(path.toStdString());
    } catch (const r526::FileTooLarge&) {
        MessageBox::show(&window_, QMessageBox::Critical, "Error", UiText(IncorrectFileTypeText, chinese));
        return false;
    } catch (const r526::FileError& error) {
        MessageBox::show(&window_, QMessageBox::Critical, "Error",
                         channelListText(ChannelListText::ImportUnreadable, chinese)
                             .arg(name, QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    } catch (const r526::IncorrectFileType&) {
        MessageBox::show(&window_, QMessageBox::Critical, "Error", UiText(IncorrectFileTypeText, chinese));
        return false;
    }

    const r526::BandEdges band{state_.BandLowMHz, state_.BandHighMHz};
    const r526::ChannelCsvImport list = r526::ChannelsFromCsv(std::string(bytes.begin(), bytes.end()), band);
    if (!list.ok()) {
        MessageBox::show(
            &window_, QMessageBox::Warning, Title,
            withLines(channelListText(ChannelListText::ImportRefused, chinese).arg(name), list.problems));
        return false;
    }

    window_.channelForm().TransferFocus();
    if (r526::ImageModified(state_)) {
        const QString question =
            channelListText(ChannelListText::ImportReplaceAsk, chinese).arg(list.channels.size()).arg(name);
        const auto answer = MessageBox::show(&window_, QMessageBox::Warning, Title, question,
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return false;
    }

    window_.channelForm().HideEditors();
    r526::ReplaceChannels(state_.DataImage, list.channels);
    window_.RefreshViews();
    window_.UpdateTitle();
    if (!list.notes.empty()) {
        const QString done =
            channelListText(ChannelListText::ImportDone, chinese).arg(list.channels.size()).arg(name);
        MessageBox::show(&window_, QMessageBox::Information, Title,
                         done + QStringLiteral("\n\n") +
                             withLines(channelListText(ChannelListText::NotesHeading, chinese), list.notes));
    }
    return true;
}

void ChannelListCommands::exportChannels() {
    // The cell edit in progress belongs in the list.
    window_.channelForm().TransferFocus();
    const std::optional<QString> path =
        FileDialogs::getSavePath(&window_, proposedExportName(),
                                 channelListText(ChannelListText::FileFilter, state_.ChineseMode), CsvSuffix);
    if (path)
        exportTo(*path);
}

bool ChannelListCommands::exportTo(const QString& path) {
    window_.channelForm().TransferFocus();
    const std::string text = r526::ChannelsToCsv(r526::ProgrammedChannels(state_.DataImage));
    try {
        r526::WriteFileAtomically(path.toStdString(), std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const r526::FileError& error) {
        MessageBox::show(
            &window_, QMessageBox::Warning, Title,
            channelListText(ChannelListText::ExportFailed, state_.ChineseMode)
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    }
    return true;
}

QString ChannelListCommands::proposedExportName() const {
    // The data file's own name with the list's extension, beside it; "Untitled.csv" before saving.
    const QFileInfo file(QString::fromStdString(state_.FileName));
    const QString name = file.completeBaseName() + QStringLiteral(".") + CsvSuffix;
    return file.path() == QStringLiteral(".") ? name : QDir(file.path()).filePath(name);
}

} // namespace r526::gui
