#pragma once

#include "core/text/Language.h"

#include "core/text/TextId.h"
#include "gui/app/UiText.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace r526::gui {

// The main window's menu tree: every menu and item named as the program knows it (MnuFile,
// fileNew, ...), with access keys, Ctrl shortcuts, check marks and the window list.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    explicit MainMenus(QMainWindow& window);

    // Relabels every menu and item in the chosen language; the window list takes the three
    // child window captions (channel editor, optional features, communication port).
    void applyCaptions(Language language, const std::array<QString, 3>& windowCaptions);

    // Shows windowListSeparator exactly when one of the window-list entries is visible.
    void applySeparatorRule();

    QAction* fileNew;
    QAction* fileOpen;
    QAction* fileSave;
    QAction* fileSaveAs;
    QAction* fileImportChannels;
    QAction* fileExportChannels;
    QAction* filePrint;
    QAction* filePreview;
    QAction* fileExit;
    QAction* modelInformation;
    QAction* channelInformation;
    QAction* optionalFeatures;
    QAction* editCopyChannels;
    QAction* editPasteChannels;
    QAction* programRead;
    QAction* programWrite;
    QAction* communicationPort;
    QAction* languageSetup;
    QAction* oscillatorSelect;
    QAction* windowCloseAll;
    QAction* windowListSeparator;
    std::array<QAction*, 3> windowEntries{};
    QAction* helpAbout;

    // The toggle command of each window-list entry.
    QAction* toggleOf(int entry) const;

  signals:
    void windowEntryClicked(int entry);

  private:
    struct Captioned {
        QObject* target; // QMenu or QAction
        TextId id;
    };

    QMenu* addMenu(const char* name, TextId id);
    QAction* addItem(QMenu* menu, const char* name, TextId id, int ctrlKey = 0);
    QAction* addSeparator(QMenu* menu, const char* name);
    // An item whose caption comes from the channel list texts instead of the string table.
    QAction* addChannelListItem(QMenu* menu, const char* name, Text text);

    struct ChannelListItem {
        QAction* action;
        Text text;
    };

    QMainWindow& window_;
    std::vector<Captioned> captioned_; // menu order, MnuFile to helpAbout
    std::vector<ChannelListItem> channelListItems_;
};

} // namespace r526::gui
