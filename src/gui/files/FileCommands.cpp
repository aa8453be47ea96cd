#include "gui/files/FileCommands.h"

#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/files/FileDialogs.h"
#include "gui/files/FileTexts.h"
#include "gui/files/RecentFilesMenu.h"

#include <QFileInfo>

#include <exception>
#include <optional>
#include <vector>

namespace {
const QString UntitledName = "Untitled";

// A file that cannot be read at all: %1 is its name, %2 the system's reason.
QString UnreadableFileText(bool chinese) {
    return chinese ? QString::fromUtf8("无法打开文件 %1：%2")
                   : QStringLiteral("The file %1 cannot be opened: %2");
}
} // namespace

FileCommands::FileCommands(r526::AppState& state, MainWindow& window) : state_(state), window_(window) {}

void FileCommands::MnuFileNew_Click() {
    const auto answer =
        MessageBox::show(&window_, QMessageBox::Warning, "Alert!", UiText(1262, state_.ChineseMode),
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    r526::FillNewImage(state_);
    window_.channelForm().HideEditors();
    window_.RefreshViews();
}

bool FileCommands::changesSettled() {
    // A cell edit still open belongs to the image that is about to be replaced or saved.
    window_.channelForm().TransferFocus();
    if (!r526::ImageModified(state_))
        return true;
    const auto answer =
        MessageBox::show(&window_, QMessageBox::Warning, "R-526", UiText(1260, state_.ChineseMode),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    // The changes are only given up when the user said so: a save that did not happen stops here.
    return answer == QMessageBox::No || MnuFileSave_Click();
}

void FileCommands::OpenDataFile() {
    if (!changesSettled())
        return;
    const std::optional<QString> path = FileDialogs::getOpenPath(&window_);
    if (path)
        openPath(*path);
}

bool FileCommands::openPath(const QString& path) {
    // Content the program cannot use (a special file, nothing, too much, no data file) is an
    // incorrect file type; a file that cannot be read at all is named with the system's reason.
    const auto refuse = [this](const QString& text) {
        MessageBox::show(&window_, QMessageBox::Critical, "Error", text);
    };
    std::vector<std::uint8_t> bytes;
    try {
        bytes = r526::ReadWholeFile(path.toStdString());
    } catch (const r526::IncorrectFileType&) {
        refuse(UiText(1259, state_.ChineseMode));
        return false;
    } catch (const r526::FileTooLarge&) {
        refuse(UiText(1259, state_.ChineseMode));
        return false;
    } catch (const r526::FileError& error) {
        refuse(
            UnreadableFileText(state_.ChineseMode).arg(path, QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    }

    r526::DataImage image;
    try {
        image = r526::ParseDataFile(bytes);
    } catch (const std::exception&) {
        refuse(UiText(1259, state_.ChineseMode));
        return false;
    }

    state_.DataImage = image;
    r526::BandFromImage(state_);
    window_.RefreshViews();
    r526::KeepSavedImage(state_);
    state_.FileName = path.toStdString();
    window_.UpdateTitle();
    window_.recentFiles().remember(QFileInfo(path).absoluteFilePath());
    return true;
}

bool FileCommands::openGivenFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        MessageBox::show(&window_, QMessageBox::Critical, "Error",
                         fileText(FileText::NoSuchFile, state_.ChineseMode).arg(path));
        return false;
    }
    return openPath(QFileInfo(path).absoluteFilePath());
}

void FileCommands::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        window_.recentFiles().forget(path);
        MessageBox::show(&window_, QMessageBox::Warning, "R-526",
                         fileText(FileText::RecentFileMissing, state_.ChineseMode).arg(path));
        return;
    }
    openFromList(path);
}

bool FileCommands::openFromList(const QString& path) {
    return changesSettled() && openPath(path);
}

bool FileCommands::MnuFileSave_Click() {
    if (QString::fromStdString(state_.FileName) == UntitledName && !chooseSavePath(UntitledName + ".dat"))
        return false;
    return SaveDataFile();
}

bool FileCommands::MnuFileSaveAs_Click() {
    if (!chooseSavePath(QString::fromStdString(state_.FileName)))
        return false;
    return SaveDataFile();
}

bool FileCommands::chooseSavePath(const QString& proposedName) {
    const std::optional<QString> path = FileDialogs::getSavePath(&window_, proposedName);
    if (!path)
        return false;
    state_.FileName = path->toStdString();
    return true;
}

bool FileCommands::SaveDataFile() {
    // The cell edit in progress belongs in the file; the editor stays the active window.
    window_.channelForm().TransferFocus();
    try {
        r526::WriteFileAtomically(state_.FileName, r526::BuildDataFile(state_.DataImage));
    } catch (const std::exception& error) {
        MessageBox::show(&window_, QMessageBox::Warning, "7140", QString::fromStdString(error.what()));
        return false;
    }
    window_.UpdateTitle();
    r526::KeepSavedImage(state_);
    window_.recentFiles().remember(QFileInfo(QString::fromStdString(state_.FileName)).absoluteFilePath());
    return true;
}
