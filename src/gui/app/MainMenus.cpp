#include "gui/app/MainMenus.h"

#include "gui/app/UiText.h"
#include "gui/files/ChannelListTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMainWindow& window) : QObject(&window), window_(window) {
    QMenu* file = addMenu("MnuFile", 1001);
    MnuFileNew = addItem(file, "MnuFileNew", 1002, Qt::Key_N);
    MnuFileOpen = addItem(file, "MnuFileOpen", 1003, Qt::Key_O);
    MnuFileSave = addItem(file, "MnuFileSave", 1004, Qt::Key_S);
    MnuFileSaveAs = addItem(file, "MnuFileSaveAs", 1005);
    addSeparator(file, "MnuFileChannelsBlank");
    MnuFileImportChannels = addChannelListItem(file, "MnuFileImportChannels",
                                               static_cast<int>(r526::gui::ChannelListText::ImportMenu));
    MnuFileExportChannels = addChannelListItem(file, "MnuFileExportChannels",
                                               static_cast<int>(r526::gui::ChannelListText::ExportMenu));
    addSeparator(file, "MnuFileBlank1");
    MnuFilePrint = addItem(file, "MnuFilePrint", 1006, Qt::Key_P);
    MnuFilePreview = addItem(file, "MnuFilePreview", 1007);
    addSeparator(file, "MnuFileBlank2");
    MnuFileExit = addItem(file, "MnuFileExit", 1008);

    QMenu* model = addMenu("MnuModel", 1009);
    MnuModelInformation = addItem(model, "MnuModelInformation", 1010);

    QMenu* edit = addMenu("MnuEdit", 1011);
    MnuEditChannelInformation = addItem(edit, "MnuEditChannelInformation", 1012);
    MnuEditOptionalFeatures = addItem(edit, "MnuEditOptionalFeatures", 1013);
    addSeparator(edit, "MnuEditChannelsBlank");
    MnuEditCopyChannels = addChannelListItem(edit, "MnuEditCopyChannels",
                                             static_cast<int>(r526::gui::ChannelListText::CopyMenu));
    MnuEditPasteChannels = addChannelListItem(edit, "MnuEditPasteChannels",
                                              static_cast<int>(r526::gui::ChannelListText::PasteMenu));
    // The platform's copy and paste keys are shown here but act only where the channel grid has the
    // focus (the grid handles them), so text boxes elsewhere keep their own copy and paste.
    MnuEditCopyChannels->setShortcut(QKeySequence::Copy);
    MnuEditPasteChannels->setShortcut(QKeySequence::Paste);
    for (QAction* item : {MnuEditCopyChannels, MnuEditPasteChannels})
        item->setShortcutContext(Qt::WidgetShortcut);

    QMenu* program = addMenu("MnuProgram", 1020);
    MnuProgramRead = addItem(program, "MnuProgramRead", 1021, Qt::Key_R);
    MnuProgramWrite = addItem(program, "MnuProgramWrite", 1022, Qt::Key_W);

    QMenu* setup = addMenu("MnuSetup", 1027);
    MnuSetupCommunicationPort = addItem(setup, "MnuSetupCommunicationPort", 1028);
    MnuSetupLanguageFileSetup = addItem(setup, "MnuSetupLanguageFileSetup", 1029);
    MnuSetupOSC = addItem(setup, "MnuSetupOSC", 1256);

    QMenu* windows = addMenu("MnuWindow", 1034);
    MnuWindowCloseAll = addItem(windows, "MnuWindowCloseAll", 1039);
    MnuWindowBlank2 = addSeparator(windows, "MnuWindowBlank2");
    for (int entry = 0; entry < 3; ++entry) {
        QAction* sub = windows->addAction(QString());
        sub->setObjectName(QString("MnuWindowSub_%1").arg(entry));
        sub->setCheckable(true);
        sub->setVisible(false);
        MnuWindowSub[entry] = sub;
    }

    QMenu* help = addMenu("MnuHelp", 1255);
    MnuHelpAbout = addItem(help, "MnuHelpAbout", 1051);

    // Check marks are set by the program, never by the click itself: the click's own toggle is undone
    // before the command runs.
    for (QAction* toggle : {MnuEditChannelInformation, MnuEditOptionalFeatures, MnuSetupCommunicationPort})
        toggle->setCheckable(true);
    for (QAction* toggle : {MnuEditChannelInformation, MnuEditOptionalFeatures, MnuSetupCommunicationPort})
        connect(toggle, &QAction::triggered, toggle,
                [toggle](bool checked) { toggle->setChecked(!checked); });
    for (int entry = 0; entry < 3; ++entry) {
        QAction* sub = MnuWindowSub[entry];
        connect(sub, &QAction::triggered, sub, [sub](bool checked) { sub->setChecked(!checked); });
        connect(sub, &QAction::triggered, this, [this, entry] { emit windowEntryClicked(entry); });
    }
}

QMenu* MainMenus::addMenu(const char* name, int id) {
    QMenu* menu = window_.menuBar()->addMenu(QString());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    captioned_.push_back({menu, id});
    return menu;
}

QAction* MainMenus::addItem(QMenu* menu, const char* name, int id, int ctrlKey) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (ctrlKey != 0)
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(ctrlKey)));
    captioned_.push_back({action, id});
    return action;
}

QAction* MainMenus::addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QAction* MainMenus::addChannelListItem(QMenu* menu, const char* name, int text) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    channelListItems_.push_back({action, text});
    return action;
}

void MainMenus::ApplyCaptions(bool chinese, const std::array<QString, 3>& windowCaptions) {
    // Menus from MnuFile to MnuWindowCloseAll, then the window list, then the Help menu.
    const auto relabel = [chinese](const Captioned& item) {
        const QString caption = UiText(item.id, chinese);
        if (auto* menu = qobject_cast<QMenu*>(item.target))
            menu->setTitle(caption);
        else
            static_cast<QAction*>(item.target)->setText(caption);
    };
    std::size_t next = 0;
    while (next < captioned_.size() && captioned_[next].target != MnuWindowCloseAll)
        relabel(captioned_[next++]);
    relabel(captioned_[next++]);
    for (int entry = 0; entry < 3; ++entry)
        MnuWindowSub[entry]->setText(windowCaptions[entry]);
    while (next < captioned_.size())
        relabel(captioned_[next++]);
    for (const Captioned& item : channelListItems_)
        static_cast<QAction*>(item.target)
            ->setText(r526::gui::channelListText(static_cast<r526::gui::ChannelListText>(item.id), chinese));
}

void MainMenus::ApplySeparatorRule() {
    bool anyVisible = false;
    for (QAction* sub : MnuWindowSub)
        anyVisible = anyVisible || sub->isVisible();
    MnuWindowBlank2->setVisible(anyVisible);
}

QAction* MainMenus::toggleOf(int entry) const {
    switch (entry) {
    case 0:
        return MnuEditChannelInformation;
    case 1:
        return MnuEditOptionalFeatures;
    default:
        return MnuSetupCommunicationPort;
    }
}
