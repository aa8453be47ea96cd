/*
 * Builds the tool bar from the Tools table and reports clicks by action name. Each table row
 * becomes an action with a standard style icon and the row's object name, optionally preceded by a
 * separator. Any triggered action is emitted as toolClicked with its object name. applyCaptions
 * finds each action again by that name and sets its text in the chosen language.
 */
#include "gui/app/MainToolBar.h"

#include "gui/app/UiText.h"

#include <QAction>
#include <QStyle>

namespace r526::gui {

namespace {
struct Tool {
    const char* name;
    TextId id;
    QStyle::StandardPixmap icon;
    bool separatorBefore;
};
// separatorBefore splits the buttons into groups: New/Open/Save, Print, Read/Write and About.
constexpr Tool Tools[] = {
    {"miNew", TextId::ToolNew, QStyle::SP_FileIcon, false},
    {"miOpen", TextId::ToolOpen, QStyle::SP_DialogOpenButton, false},
    {"miSave", TextId::ToolSave, QStyle::SP_DialogSaveButton, false},
    {"miPrint", TextId::ToolPrint, QStyle::SP_FileDialogDetailedView, true},
    {"miRead", TextId::ToolRead, QStyle::SP_ArrowUp, true},
    {"miWrite", TextId::ToolWrite, QStyle::SP_ArrowDown, false},
    {"miAbout", TextId::ToolAbout, QStyle::SP_MessageBoxInformation, true},
};
} // namespace

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName("BandTLB");
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Tool& tool : Tools) {
        if (tool.separatorBefore)
            addSeparator();
        // Created with no text; the caption comes later from applyCaptions.
        QAction* action = addAction(style()->standardIcon(tool.icon), QString());
        action->setObjectName(tool.name);
    }
    connect(this, &QToolBar::actionTriggered, this,
            [this](QAction* action) { emit toolClicked(action->objectName()); });
}

void MainToolBar::applyCaptions(Language language) {
    // The actions were added by the tool bar itself and are its direct children, so the lookup by
    // name need not search deeper.
    for (const Tool& tool : Tools)
        findChild<QAction*>(tool.name, Qt::FindDirectChildrenOnly)->setText(uiText(tool.id, language));
}

} // namespace r526::gui
