/*
 * Builds the main window's menu bar and relabels it on demand. The addMenu and addItem helpers
 * record each captioned menu and item in captioned_ in creation order, and channel-list items go
 * into channelListItems_, so applyCaptions can walk both lists later. The three toggle commands
 * and the three window-list entries are checkable, but their check marks are set by MDIForm1 and
 * not by the click. Window-list clicks leave as windowEntryClicked with the entry index.
 */
#include "gui/app/MainMenus.h"

#include "gui/app/UiText.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace r526::gui {

// The object is parented to the window, which owns it; the menus are created on the window's own
// menu bar.
MainMenus::MainMenus(QMainWindow& window) : QObject(&window), window_(window) {
    QMenu* file = addMenu("MnuFile", TextId::MenuFile);
    fileNew = addItem(file, "MnuFileNew", TextId::MenuNew, Qt::Key_N);
    fileOpen = addItem(file, "MnuFileOpen", TextId::MenuOpen, Qt::Key_O);
    fileSave = addItem(file, "MnuFileSave", TextId::MenuSave, Qt::Key_S);
    fileSaveAs = addItem(file, "MnuFileSaveAs", TextId::MenuSaveAs);
    addSeparator(file, "MnuFileChannelsBlank");
    fileImportChannels = addChannelListItem(file, "MnuFileImportChannels", Text::ChannelListImportMenu);
    fileExportChannels = addChannelListItem(file, "MnuFileExportChannels", Text::ChannelListExportMenu);
    addSeparator(file, "MnuFileBlank1");
    filePrint = addItem(file, "MnuFilePrint", TextId::MenuPrint, Qt::Key_P);
    filePreview = addItem(file, "MnuFilePreview", TextId::MenuPrintPreview);
    addSeparator(file, "MnuFileBlank2");
    fileExit = addItem(file, "MnuFileExit", TextId::MenuExit);

    QMenu* model = addMenu("MnuModel", TextId::MenuModel);
    modelInformation = addItem(model, "MnuModelInformation", TextId::MenuModelInformation);

    QMenu* edit = addMenu("MnuEdit", TextId::MenuEdit);
    channelInformation = addItem(edit, "MnuEditChannelInformation", TextId::MenuChannelInformation);
    optionalFeatures = addItem(edit, "MnuEditOptionalFeatures", TextId::MenuOptionalFeatures);
    addSeparator(edit, "MnuEditChannelsBlank");
    editCopyChannels = addChannelListItem(edit, "MnuEditCopyChannels", Text::ChannelListCopyMenu);
    editPasteChannels = addChannelListItem(edit, "MnuEditPasteChannels", Text::ChannelListPasteMenu);
    // The platform's copy and paste keys are shown here but act only where the channel grid has the
    // focus (the grid handles them), so text boxes elsewhere keep their own copy and paste.
    editCopyChannels->setShortcut(QKeySequence::Copy);
    editPasteChannels->setShortcut(QKeySequence::Paste);
    for (QAction* item : {editCopyChannels, editPasteChannels})
        item->setShortcutContext(Qt::WidgetShortcut);

    QMenu* program = addMenu("MnuProgram", TextId::MenuProgram);
    programRead = addItem(program, "MnuProgramRead", TextId::MenuReadFromRadio, Qt::Key_R);
    programWrite = addItem(program, "MnuProgramWrite", TextId::MenuWriteToRadio, Qt::Key_W);

    QMenu* setup = addMenu("MnuSetup", TextId::MenuSetup);
    communicationPort = addItem(setup, "MnuSetupCommunicationPort", TextId::MenuCommunicationPort);
    languageSetup = addItem(setup, "MnuSetupLanguageFileSetup", TextId::MenuLanguageFileSetup);
    oscillatorSelect = addItem(setup, "MnuSetupOSC", TextId::MenuOscillatorSelect);

    QMenu* windows = addMenu("MnuWindow", TextId::MenuWindow);
    windowCloseAll = addItem(windows, "MnuWindowCloseAll", TextId::MenuCloseAllWindows);
    windowListSeparator = addSeparator(windows, "MnuWindowBlank2");
    // The entries start with no text and hidden. applyCaptions supplies their text, and MDIForm1
    // shows them as windows open.
    for (int entry = 0; entry < 3; ++entry) {
        QAction* sub = windows->addAction(QString());
        sub->setObjectName(QString("MnuWindowSub_%1").arg(entry));
        sub->setCheckable(true);
        sub->setVisible(false);
        windowEntries[entry] = sub;
    }

    QMenu* help = addMenu("MnuHelp", TextId::MenuAbout);
    helpAbout = addItem(help, "MnuHelpAbout", TextId::MenuAboutItem);

    // Check marks are set by the program, never by the click itself: the click's own toggle is undone
    // before the command runs.
    for (QAction* toggle : {channelInformation, optionalFeatures, communicationPort})
        toggle->setCheckable(true);
    // Qt flips the check state before emitting triggered, so checked is already the new value and
    // this restores the old one. These connections are made before any MDIForm1 connection, so
    // they run first. Example: an unchecked toggle is clicked, Qt checks it, and the lambda
    // unchecks it before the command sees it.
    for (QAction* toggle : {channelInformation, optionalFeatures, communicationPort})
        connect(toggle, &QAction::triggered, toggle,
                [toggle](bool checked) { toggle->setChecked(!checked); });
    for (int entry = 0; entry < 3; ++entry) {
        QAction* sub = windowEntries[entry];
        connect(sub, &QAction::triggered, sub, [sub](bool checked) { sub->setChecked(!checked); });
        // Connected after the undo lambda, so receivers of windowEntryClicked see the check mark
        // as it was before the click.
        connect(sub, &QAction::triggered, this, [this, entry] { emit windowEntryClicked(entry); });
    }
}

// The menu and its menu-bar action share the name, so a lookup by name finds either one.
QMenu* MainMenus::addMenu(const char* name, TextId id) {
    QMenu* menu = window_.menuBar()->addMenu(QString());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    captioned_.push_back({menu, id});
    return menu;
}

// A ctrlKey of 0 means no shortcut; otherwise Qt::Key_N, for example, becomes Ctrl+N.
QAction* MainMenus::addItem(QMenu* menu, const char* name, TextId id, int ctrlKey) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (ctrlKey != 0)
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(ctrlKey)));
    captioned_.push_back({action, id});
    return action;
}

// Separators have no caption, so they are not recorded in captioned_.
QAction* MainMenus::addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QAction* MainMenus::addChannelListItem(QMenu* menu, const char* name, Text text) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    channelListItems_.push_back({action, text});
    return action;
}

// The window-list entries are not in captioned_, so they take the caller's captions between the
// two passes over that list.
void MainMenus::applyCaptions(Language language, const std::array<QString, 3>& windowCaptions) {
    // Menus from MnuFile to windowCloseAll, then the window list, then the Help menu.
    const auto relabel = [language](const Captioned& item) {
        const QString caption = uiText(item.id, language);
        // A QMenu is relabelled through its title; every other target in captioned_ was added as a
        // QAction.
        if (auto* menu = qobject_cast<QMenu*>(item.target))
            menu->setTitle(caption);
        else
            static_cast<QAction*>(item.target)->setText(caption);
    };
    std::size_t next = 0;
    while (next < captioned_.size() && captioned_[next].target != windowCloseAll)
        relabel(captioned_[next++]);
    // The first loop stops on windowCloseAll without relabelling it, so this relabels it and moves
    // past it.
    relabel(captioned_[next++]);
    for (int entry = 0; entry < 3; ++entry)
        windowEntries[entry]->setText(windowCaptions[entry]);
    while (next < captioned_.size())
        relabel(captioned_[next++]);
    // These take their text from the Text overload of uiText instead of a TextId.
    for (const ChannelListItem& item : channelListItems_)
        item.action->setText(uiText(item.text, language));
}

void MainMenus::applySeparatorRule() {
    bool anyVisible = false;
    for (QAction* sub : windowEntries)
        anyVisible = anyVisible || sub->isVisible();
    windowListSeparator->setVisible(anyVisible);
}

// 0 is the channel editor and 1 is optional features; any other index, 2 included, gives the
// communication port.
QAction* MainMenus::toggleOf(int entry) const {
    switch (entry) {
    case 0:
        return channelInformation;
    case 1:
        return optionalFeatures;
    default:
        return communicationPort;
    }
}

} // namespace r526::gui
