#pragma once

#include "core/image/DataImage.h"
#include "gui/editors/EditName.h"

#include <functional>

class QString;
class QWidget;

namespace r526::gui {

// What the file commands need from the window that hosts them, so that they do not depend on
// the main window itself.
struct FileCommandsHost {
    QWidget* window = nullptr;         // parent of the message boxes and file dialogs
    std::function<void()> hideEditors; // ends any cell edit open in the channel editor
    std::function<void()> refreshViews;
    std::function<void()> focusGrid; // gives the focus back to the channel grid
    std::function<void()> updateTitle;
    std::function<void(const QString&)> rememberFile; // the newest of the recent files
    std::function<void(const QString&)> forgetFile;   // a recent file that no longer exists
    std::function<void()> startHistory;               // the image came from a file: nothing to undo
    // Makes the image the program's image as one step of the undo history, with the step's name.
    std::function<void(const r526::DataImage&, const EditName&)> changeImage;
};

} // namespace r526::gui
