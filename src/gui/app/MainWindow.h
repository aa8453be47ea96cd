#pragma once

#include "core/app/AppState.h"
#include "core/app/Settings.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>

class AboutDialog;
class ChannelEditor;
class FileCommands;
class MainMenus;
class MainStatusBar;
class MainToolBar;
class ChildFrame;
class QMdiArea;
class QMdiSubWindow;
class RecentFilesMenu;
namespace r526::gui {
class ChannelListCommands;
}

// The main window: menus, toolbar, status bar and the area of the child windows (the channel
// editor, the optional features window and the communication port window, which are also the
// three entries of the Window menu's list). It runs the start-up sequence when built and stores
// the settings when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The child windows, by their index in the Window menu's list.
    enum ChildWindow { ChannelWindow = 0, OptionWindow = 1, ComWindow = 2 };
    // Windows and dialogs that other parts of the program supply (see SetCommandHandler).
    enum class Command { ModelInformation, Clone, Osc, Print, PrintPreview, MemoryMap };

    MainWindow(r526::AppState& state, r526::SettingsBackend& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Re-applies every caption in the current language and refills the channel grid from the image.
    void RefreshViews();
    void ApplyCaptions();
    // Sets the window's caption to the title for the current band and file.
    void UpdateTitle();
    // Shows the current ComPort in the status bar.
    void UpdateComPortPanel();

    ChannelEditor& channelForm() { return *channelForm_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    r526::gui::ChannelListCommands& channelLists() { return *channelLists_; }
    RecentFilesMenu& recentFiles() { return *recentFiles_; }
    r526::AppState& state() { return state_; }

    // How the optional features (OptionWindow) and communication port (ComWindow) windows are built:
    // the factory returns a new form each time the window is opened; the main window frames it,
    // keeps the Window menu in step and releases it when it is closed.
    void SetChildFactory(ChildWindow window, std::function<QWidget*()> factory);
    // The form of an open child window, or nullptr.
    QWidget* childForm(ChildWindow window) const;
    // Closes a child window as its own Close button does (the channel editor only hides).
    void CloseChildWindow(ChildWindow window);

    // The handler that opens a window or dialog of another part of the program.
    void SetCommandHandler(Command command, std::function<void()> handler);

    // Menu and toolbar commands.
    void MnuFileNew_Click();
    void MnuFileOpen_Click();
    void MnuFileSave_Click();
    void MnuFileSaveAs_Click();
    void MnuFilePrint_Click();
    void MnuFilePreview_Click();
    void MnuFileExit_Click();
    void MnuModelInformation_Click();
    void MnuEditChannelInformation_Click();
    void MnuEditOptionalFeatures_Click();
    void MnuProgramRead_Click();
    void MnuProgramWrite_Click();
    void MnuSetupCommunicationPort_Click();
    void MnuSetupLanguageFileSetup_Click();
    void MnuSetupOSC_Click();
    void MnuWindowCloseAll_Click();
    void MnuWindowSub_Click(int index);
    void MnuHelpAbout_Click();
    void ActiveBar21_ToolClick(const QString& toolName);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Form_Unload();
    void runCommand(Command command);
    void openClone(std::uint8_t direction);
    void toggleChild(ChildWindow window);
    void openChild(ChildWindow window);
    void showChannelWindow();
    void channelWindowClosed();
    void childWindowClosed(ChildWindow window);
    void subWindowActivated(QMdiSubWindow* window);
    void closeLanguageBoundWindows();
    // Shows the channel editor when it is hidden, so that Copy and Paste Channels act on what is seen.
    ChannelEditor& visibleChannelEditor();

    r526::AppState& state_;
    r526::SettingsBackend& settings_;
    QMdiArea* area_;
    MainMenus* menus_;
    MainToolBar* toolBar_;
    MainStatusBar* statusBar_;
    ChannelEditor* channelForm_;
    std::array<QPointer<ChildFrame>, 3> frames_{};
    std::array<std::function<QWidget*()>, 3> factories_;
    std::map<Command, std::function<void()>> handlers_;
    QPointer<AboutDialog> about_;
    QMdiSubWindow* activeFrame_ = nullptr;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<r526::gui::ChannelListCommands> channelLists_;
    RecentFilesMenu* recentFiles_;
};
