#pragma once

#include "core/app/AppState.h"
#include "gui/files/FileCommandsHost.h"

#include <QString>

namespace r526::gui {

// The File menu's data-file commands: New, Open, Save and Save As. They work on the program's
// state and ask the main window to refresh its views and rebuild its title.
class FileCommands {
  public:
    FileCommands(r526::AppState& state, FileCommandsHost host);

    // New: after confirmation, a new image in the current band; file name and title unchanged. New and
    // Open start a fresh undo history.
    void newFile();
    // Open: offers to save a modified image first, then reads a data file into the image.
    void openDataFile();
    // Reads the data file at path into the image, with File > Open's checks and messages; the
    // file becomes the current file and the newest recent file. True when it was opened.
    bool openPath(const QString& path);
    // A file named at start-up: a missing file is reported, any other goes through openPath.
    bool openGivenFile(const QString& path);
    // A file chosen from a list of the program's own (a radio backup): offers to save a modified
    // image first, then goes through openPath. True when it was opened.
    bool openFromList(const QString& path);
    // A file from the recent files: offers to save a modified image first; a file that no longer
    // exists is taken out of the list with a message.
    void openRecentFile(const QString& path);
    // Save: asks for a name only while there is no current file, or while it is a radio backup,
    // which Save never writes over. True when the file was written.
    bool save();
    // Save As: always asks for a name; for a radio backup the dialog starts in the user's documents
    // folder. True when the file was written.
    bool saveAs();
    // Writes the image to the current file (atomically: the old file survives any failure).
    bool saveDataFile();
    // Before the image is replaced (by another file or a read from the radio): offers to save a
    // modified image; true when it may go (unmodified, saved, or given up).
    bool changesSettled();
    // The current file lies in the radio backup folder.
    bool backupOpen() const;

  private:
    bool chooseSavePath(const QString& proposedName);
    // Where Save As starts: the current file, or for a radio backup its name in the documents folder.
    QString proposedSavePath() const;

    r526::AppState& state_;
    FileCommandsHost host_;
};

} // namespace r526::gui
