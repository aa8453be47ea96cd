#pragma once

#include "core/app/AppState.h"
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
    // Replaces every channel of the image by the list in the file, all or nothing: a list with any
    // problem is refused with one report of every problem, and the image stays as it was. Asks
    // first when the image has unsaved changes. True when the channels were replaced.
    bool importFrom(const QString& path);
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
