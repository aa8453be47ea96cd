#include "gui/files/FileCommands.h"

#include "core/app/ProgramNames.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/files/FileDialogs.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace r526::gui {

namespace {} // namespace

FileCommands::FileCommands(r526::AppState& state, FileCommandsHost host)
    : state_(state), host_(std::move(host)) {}

void FileCommands::newFile() {
    const auto answer = MessageBox::show(host_.window, QMessageBox::Warning, "Alert!",
                                         uiText(TextId::AllDataCleared, state_.chinese),
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    r526::fillNewImage(state_);
    host_.hideEditors();
    host_.refreshViews();
}

void FileCommands::openDataFile() {
    // A cell edit still open belongs to the image that is about to be replaced or saved.
    host_.focusGrid();
    if (r526::imageModified(state_)) {
        const auto answer =
            MessageBox::show(host_.window, QMessageBox::Warning, uiString(ModelName),
                             uiText(TextId::SaveModifiedFile, state_.chinese),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // The changes are only given up when the user said so: a save that did not happen stops here.
        if (answer == QMessageBox::Yes && !save())
            return;
    }

    const std::optional<QString> path = FileDialogs::getOpenPath(host_.window);
    if (!path)
        return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = r526::readWholeFile(path->toStdString());
    } catch (const std::exception&) {
        return;
    }
    if (bytes.empty())
        return;

    r526::DataImage image;
    try {
        image = r526::parseDataFile(bytes);
    } catch (const std::exception&) {
        MessageBox::show(host_.window, QMessageBox::Critical, "Error",
                         uiText(TextId::IncorrectFileType, state_.chinese));
        return;
    }

    state_.image = image;
    r526::bandFromImage(state_);
    host_.refreshViews();
    r526::keepSavedImage(state_);
    state_.fileName = path->toStdString();
    host_.updateTitle();
}

bool FileCommands::save() {
    if (QString::fromStdString(state_.fileName) == uiString(UntitledFileName) &&
        !chooseSavePath(uiString(UntitledFileName) + ".dat"))
        return false;
    return saveDataFile();
}

bool FileCommands::saveAs() {
    if (!chooseSavePath(QString::fromStdString(state_.fileName)))
        return false;
    return saveDataFile();
}

bool FileCommands::chooseSavePath(const QString& proposedName) {
    const std::optional<QString> path = FileDialogs::getSavePath(host_.window, proposedName);
    if (!path)
        return false;
    state_.fileName = path->toStdString();
    return true;
}

bool FileCommands::saveDataFile() {
    // The cell edit in progress belongs in the file; the editor stays the active window.
    host_.focusGrid();
    try {
        r526::writeFileAtomically(state_.fileName, r526::buildDataFile(state_.image));
    } catch (const std::exception& error) {
        MessageBox::show(host_.window, QMessageBox::Warning, uiString(SaveFailedTitle),
                         QString::fromStdString(error.what()));
        return false;
    }
    host_.updateTitle();
    r526::keepSavedImage(state_);
    return true;
}

} // namespace r526::gui
