#pragma once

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
};

} // namespace r526::gui
