/*
 * Carries out the File menu's data-file commands on the shared AppState, through the host window's
 * callbacks. Opening reads and parses a file, installs it as the image, takes the band from it,
 * records it as the saved copy and restarts the undo history. Saving writes the image atomically
 * and records the saved copy again. Before the image is replaced, changesSettled offers to save
 * unsaved changes, and save sends a file that lies in the backup folder to a newly chosen
 * location. Every failure is shown in a message box and reported by a false result.
 */
#include "gui/files/FileCommands.h"

#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/files/FileDialogs.h"
#include "gui/files/RecentFilesMenu.h"
#include "platform/BackupFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace r526::gui {

FileCommands::FileCommands(r526::AppState& state, FileCommandsHost host)
    : state_(state), host_(std::move(host)) {}

void FileCommands::newFile() {
    // Cancel is the default button, so Enter keeps the current data.
    const auto answer = MessageBox::show(host_.window, QMessageBox::Warning, "Alert!",
                                         uiText(TextId::AllDataCleared, state_.language),
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    // The history restarts only after the new image is in place, so undo cannot return to the
    // discarded image.
    r526::fillNewImage(state_);
    host_.hideEditors();
    host_.refreshViews();
    host_.startHistory();
}

bool FileCommands::changesSettled() {
    // A cell edit still open belongs to the image that is about to be replaced or saved.
    host_.focusGrid();
    // An unmodified image needs no question.
    if (!r526::imageModified(state_))
        return true;
    const auto answer =
        MessageBox::show(host_.window, QMessageBox::Warning, uiString(ModelName),
                         uiText(TextId::SaveModifiedFile, state_.language),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Cancel stops the command that asked.
    if (answer == QMessageBox::Cancel)
        return false;
    // The changes are only given up when the user said so: a save that did not happen stops here.
    return answer == QMessageBox::No || save();
}

void FileCommands::openDataFile() {
    if (!changesSettled())
        return;
    const std::optional<QString> path = FileDialogs::getOpenPath(host_.window);
    if (path)
        openPath(*path);
}

bool FileCommands::openPath(const QString& path) {
    // Content the program cannot use (a special file, nothing, too much, no data file) is an
    // incorrect file type; a file that cannot be read at all is named with the system's reason.
    const auto refuse = [this](const QString& text) {
        MessageBox::show(host_.window, QMessageBox::Critical, "Error", text);
    };
    std::vector<std::uint8_t> bytes;
    try {
        bytes = r526::readWholeFile(path.toStdString());
    } catch (const r526::IncorrectFileType&) {
        refuse(uiText(TextId::IncorrectFileType, state_.language));
        return false;
    } catch (const r526::FileTooLarge&) {
        refuse(uiText(TextId::IncorrectFileType, state_.language));
        return false;
    } catch (const r526::FileError& error) {
        refuse(uiText(Text::FileUnreadable, state_.language)
                   .arg(path, QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    }

    r526::DataImage image;
    try {
        // Any exception from parsing counts as a file that is not a data file. State is changed
        // only after parsing has succeeded.
        image = r526::parseDataFile(bytes);
    } catch (const std::exception&) {
        refuse(uiText(TextId::IncorrectFileType, state_.language));
        return false;
    }

    // The band is taken from the new image before the views redraw, and the saved copy is kept
    // before the history restarts. The file name is set ahead of updateTitle.
    state_.image = image;
    r526::bandFromImage(state_);
    host_.refreshViews();
    r526::keepSavedImage(state_);
    host_.startHistory();
    state_.fileName = path.toStdString();
    host_.updateTitle();
    // The recent-files list gets the absolute path.
    host_.rememberFile(QFileInfo(path).absoluteFilePath());
    return true;
}

bool FileCommands::openGivenFile(const QString& path) {
    // This path does not ask about unsaved changes, unlike openFromList. A missing file is refused
    // before anything is read.
    if (!QFileInfo::exists(path)) {
        MessageBox::show(host_.window, QMessageBox::Critical, "Error",
                         uiText(Text::FileNoSuchFile, state_.language).arg(path));
        return false;
    }
    return openPath(QFileInfo(path).absoluteFilePath());
}

void FileCommands::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // A recent file that no longer exists is dropped from the list, then reported, and nothing
        // is opened.
        host_.forgetFile(path);
        MessageBox::show(host_.window, QMessageBox::Warning, uiString(ModelName),
                         uiText(Text::FileRecentFileMissing, state_.language).arg(path));
        return;
    }
    openFromList(path);
}

bool FileCommands::openFromList(const QString& path) {
    // The file is opened only when the changes are settled; a cancel, or a save that did not
    // happen, stops it.
    return changesSettled() && openPath(path);
}

bool FileCommands::save() {
    // An untitled image proposes the untitled name plus ".dat", and a file in the backup folder
    // proposes the same name in Documents. Any other file is written in place without a dialog.
    if (QString::fromStdString(state_.fileName) == uiString(UntitledFileName)) {
        if (!chooseSavePath(uiString(UntitledFileName) + ".dat"))
            return false;
    } else if (backupOpen() && !chooseSavePath(proposedSavePath())) {
        return false;
    }
    return saveDataFile();
}

bool FileCommands::saveAs() {
    if (!chooseSavePath(proposedSavePath()))
        return false;
    return saveDataFile();
}

bool FileCommands::backupOpen() const {
    const QString path = QString::fromStdString(state_.fileName);
    if (path == uiString(UntitledFileName))
        return false;
    // canonicalFilePath is empty for a folder that does not exist, which counts as no backup being
    // open. Comparing canonical paths makes links and "." or ".." spellings of the same folder
    // compare equal.
    const QString backups = QFileInfo(platform::BackupFolder::defaultPath()).canonicalFilePath();
    return !backups.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == backups;
}

QString FileCommands::proposedSavePath() const {
    const QString current = QString::fromStdString(state_.fileName);
    if (!backupOpen())
        return current;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a usable Documents folder, the home folder is offered.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return QDir(documents).filePath(QFileInfo(current).fileName());
}

bool FileCommands::chooseSavePath(const QString& proposedName) {
    const std::optional<QString> path = FileDialogs::getSavePath(host_.window, proposedName);
    if (!path)
        return false;
    // The name changes only when a path was chosen; a cancelled dialog leaves it as it was.
    state_.fileName = path->toStdString();
    return true;
}

bool FileCommands::saveDataFile() {
    // The cell edit in progress belongs in the file; the editor stays the active window.
    host_.focusGrid();
    try {
        // The write either completes whole or raises FileError, which carries the path and a
        // reason in the chosen language.
        r526::writeFileAtomically(state_.fileName, r526::buildDataFile(state_.image));
    } catch (const r526::FileError& error) {
        MessageBox::show(host_.window, QMessageBox::Warning, uiString(SaveFailedTitle),
                         QString::fromStdString(error.path() + ": " + error.reasonIn(state_.language)));
        return false;
    } catch (const std::exception& error) {
        MessageBox::show(host_.window, QMessageBox::Warning, uiString(SaveFailedTitle),
                         QString::fromStdString(error.what()));
        return false;
    }
    // Only after a successful write is the title refreshed, the image kept as the saved copy and
    // the file remembered.
    host_.updateTitle();
    r526::keepSavedImage(state_);
    host_.rememberFile(QFileInfo(QString::fromStdString(state_.fileName)).absoluteFilePath());
    return true;
}

} // namespace r526::gui
