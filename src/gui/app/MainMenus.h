#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

// The main window's menu tree: every menu and item named as the program knows it (MnuFile,
// MnuFileNew, ...), with access keys, Ctrl shortcuts, check marks and the window list.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    explicit MainMenus(QMainWindow& window);

    // Relabels every menu and item in the chosen language; the window list takes the three
    // child window captions (channel editor, optional features, communication port).
    void ApplyCaptions(bool chinese, const std::array<QString, 3>& windowCaptions);

    // Shows MnuWindowBlank2 exactly when one of the window-list entries is visible.
    void ApplySeparatorRule();

    QAction* MnuFileNew;
    QAction* MnuFileOpen;
    QAction* MnuFileSave;
    QAction* MnuFileSaveAs;
    QAction* MnuFileImportChannels;
    QAction* MnuFileExportChannels;
    QAction* MnuFilePrint;
    QAction* MnuFilePreview;
    QAction* MnuFileExit;
    QAction* MnuModelInformation;
    QAction* MnuEditChannelInformation;
    QAction* MnuEditOptionalFeatures;
    QAction* MnuEditCopyChannels;
    QAction* MnuEditPasteChannels;
    QAction* MnuProgramRead;
    QAction* MnuProgramWrite;
    QAction* MnuSetupCommunicationPort;
    QAction* MnuSetupLanguageFileSetup;
    QAction* MnuSetupOSC;
    QAction* MnuWindowCloseAll;
    QAction* MnuWindowBlank2;
    std::array<QAction*, 3> MnuWindowSub{};
    QAction* MnuHelpAbout;

    // The toggle command of each window-list entry.
    QAction* toggleOf(int entry) const;

  signals:
    void windowEntryClicked(int entry);

  private:
    struct Captioned {
        QObject* target; // QMenu or QAction
        int id;
    };

    QMenu* addMenu(const char* name, int id);
    QAction* addItem(QMenu* menu, const char* name, int id, int ctrlKey = 0);
    QAction* addSeparator(QMenu* menu, const char* name);
    // An item whose caption comes from the channel list texts instead of the string table.
    QAction* addChannelListItem(QMenu* menu, const char* name, int text);

    QMainWindow& window_;
    std::vector<Captioned> captioned_;        // menu order, MnuFile to MnuHelpAbout
    std::vector<Captioned> channelListItems_; // id: a ChannelListText
};
