#pragma once

#include "core/app/AppState.h"
#include "core/image/DataImage.h"
#include "gui/files/FileCommandsHost.h"

#include <QString>

namespace r526::gui {

// File > Import Channels and Export Channels: the channels of the open image from and to a CSV
// channel list, in the column layout radio programmers and spreadsheets share.
class ChannelListCommands {
  public:
    // Of the host, the window, hideEditors, refreshViews, focusGrid and updateTitle are used.
    ChannelListCommands(r526::AppState& state, FileCommandsHost host);

    // Asks for a channel list and imports it.
    void importChannels();
    // Shows the rows of the list in the file in the import chooser and imports the rows chosen
    // there, as one change of the image. A text that is no channel list is refused with one report
    // of every problem, and the image stays as it was. True when channels were imported.
    bool importFrom(const QString& path);
    // Puts the image an import made in place of the open one, as one step of the undo history, and
    // shows it everywhere.
    void applyImport(const r526::DataImage& image);
    // Asks for a file name and exports the channels to it.
    void exportChannels();
    // Writes the programmed channels to the file, whole or not at all. True when it was written.
    bool exportTo(const QString& path);

  private:
    QString proposedExportName() const;

    r526::AppState& state_;
    FileCommandsHost host_;
};

} // namespace r526::gui
