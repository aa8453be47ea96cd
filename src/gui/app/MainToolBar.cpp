#include "gui/app/MainToolBar.h"

#include "gui/app/UiText.h"

#include <QAction>
#include <QStyle>

namespace r526::gui {

namespace {
struct Tool {
    const char* name;
    int id;
    QStyle::StandardPixmap icon;
    bool separatorBefore;
};
constexpr Tool Tools[] = {
    {"miNew", 1052, QStyle::SP_FileIcon, false},
    {"miOpen", 1053, QStyle::SP_DialogOpenButton, false},
    {"miSave", 1054, QStyle::SP_DialogSaveButton, false},
    {"miPrint", 1055, QStyle::SP_FileDialogDetailedView, true},
    {"miRead", 1056, QStyle::SP_ArrowUp, true},
    {"miWrite", 1057, QStyle::SP_ArrowDown, false},
    {"miAbout", 1058, QStyle::SP_MessageBoxInformation, true},
};
} // namespace

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName("BandTLB");
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Tool& tool : Tools) {
        if (tool.separatorBefore)
            addSeparator();
        QAction* action = addAction(style()->standardIcon(tool.icon), QString());
        action->setObjectName(tool.name);
    }
    connect(this, &QToolBar::actionTriggered, this,
            [this](QAction* action) { emit toolClicked(action->objectName()); });
}

void MainToolBar::applyCaptions(bool chinese) {
    for (const Tool& tool : Tools)
        findChild<QAction*>(tool.name, Qt::FindDirectChildrenOnly)->setText(uiText(tool.id, chinese));
}

} // namespace r526::gui
