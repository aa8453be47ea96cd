#pragma once

#include "core/app/AppState.h"
#include "core/app/Settings.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace r526::gui {

class AboutDialog;
class ChannelEditor;
class FileCommands;
class MainMenus;
class MainStatusBar;
class MainToolBar;
class ChildFrame;
class RecentFilesMenu;
class ChannelListCommands;
class ImageHistory;
class UndoMenuItems;

// The main window: menus, toolbar, status bar and the area of the child windows (the channel
// editor, the optional features window and the communication port window, which are also the
// three entries of the Window menu's list). It runs the start-up sequence when built and stores
// the settings when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The child windows, by their index in the Window menu's list.
    enum ListedWindow { ChannelEditorEntry = 0, OptionalFeaturesEntry = 1, PortEntry = 2 };
    // Windows and dialogs that other parts of the program supply (see setCommandHandler).
    enum class Command { ModelInformation, Clone, Osc, Print, PrintPreview, MemoryMap };

    MainWindow(r526::AppState& state, r526::SettingsBackend& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Re-applies every caption in the current language and refills the channel grid from the image.
    void refreshViews();
    void applyCaptions();
    // Sets the window's caption to the title for the current band and file.
    void updateTitle();
    // Shows the current communication port in the status bar.
    void updateComPortPanel();

    ChannelEditor& channelEditor() { return *channelEditor_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    ChannelListCommands& channelLists() { return *channelLists_; }
    RecentFilesMenu& recentFiles() { return *recentFiles_; }
    // The undo history every window hands its changes to.
    ImageHistory& history() { return *history_; }
    r526::AppState& state() { return state_; }
    r526::SettingsBackend& settings() { return settings_; }

    // How the optional features (OptionalFeaturesEntry) and communication port (PortEntry) windows are built:
    // the factory returns a new form each time the window is opened; the main window frames it,
    // keeps the Window menu in step and releases it when it is closed.
    void setChildFactory(ListedWindow window, std::function<QWidget*()> factory);
    // The form of an open child window, or nullptr.
    QWidget* childWidget(ListedWindow window) const;
    // Closes a child window as its own Close button does (the channel editor only hides).
    void closeChildWindow(ListedWindow window);

    // The handler that opens a window or dialog of another part of the program.
    void setCommandHandler(Command command, std::function<void()> handler);

    // Menu and toolbar commands.
    void newFile();
    void openFile();
    void save();
    void saveAs();
    void print();
    void printPreview();
    void exit();
    void showModelInformation();
    void toggleChannelEditor();
    void toggleOptionalFeatures();
    void readFromRadio();
    void writeToRadio();
    void togglePortWindow();
    void chooseLanguage();
    void chooseOscillator();
    void closeAllWindows();
    void activateListedWindow(int index);
    void showAbout();
    void runTool(const QString& toolName);

  signals:
    // Every caption has been set in the current language; menu items added from outside follow.
    void captionsApplied();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadState();
    void unloading();
    void runCommand(Command command);
    void openClone(r526::CloneDirection direction);
    void toggleChild(ListedWindow window);
    void openChild(ListedWindow window);
    void showChannelWindow();
    void channelWindowClosed();
    void childWindowClosed(ListedWindow window);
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
    ChannelEditor* channelEditor_;
    std::array<QPointer<ChildFrame>, 3> frames_{};
    std::array<std::function<QWidget*()>, 3> factories_;
    std::map<Command, std::function<void()>> handlers_;
    QPointer<AboutDialog> about_;
    QMdiSubWindow* activeFrame_ = nullptr;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ChannelListCommands> channelLists_;
    RecentFilesMenu* recentFiles_;
    ImageHistory* history_;
    UndoMenuItems* undoItems_;
};

} // namespace r526::gui
