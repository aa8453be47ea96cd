/*
 * Builds the MDI main window, connects every menu action, the toolbar and the child-window signals
 * to its own slots, and then runs the start-up sequence in loadState. Three child windows are
 * tracked by their Window-menu index in frames_ and windowEntries. The channel editor is created
 * once and is only ever hidden. The other two are built on demand from factories supplied from
 * outside and are forgotten when their frame closes. Commands owned by other parts of the program
 * go through runCommand, while file and channel-list commands call back into the window through
 * FileCommandsHost lambdas. Settings are loaded during construction and stored by closeEvent once
 * unsaved changes are settled.
 */
#include "gui/app/MainWindow.h"

#include "core/app/ImageOps.h"
#include "core/app/MainTitle.h"
#include "core/text/ProgramNames.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/ChildFrame.h"
#include "gui/app/LanguageDialog.h"
#include "gui/app/MainMenus.h"
#include "gui/app/MainStatusBar.h"
#include "gui/app/MainToolBar.h"
#include "gui/app/MessageBox.h"
#include "gui/app/QtTranslations.h"
#include "gui/app/UiText.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"
#include "gui/editors/UndoMenuItems.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/FileCommands.h"
#include "gui/files/RecentFilesMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include <exception>

namespace r526::gui {

MainWindow::MainWindow(r526::AppState& state, r526::SettingsBackend& settings, QWidget* parent)
    : QMainWindow(parent), state_(state), settings_(settings) {
    setObjectName("MDIForm1");
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIArea");
    setCentralWidget(area_);

    // The menus must exist before the findChild lookups of "MnuEdit" and "MnuFile" further down,
    // which dereference the result without checking for null.
    menus_ = new MainMenus(*this);
    toolBar_ = new MainToolBar(this);
    addToolBar(toolBar_);
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);

    connect(menus_->fileNew, &QAction::triggered, this, &MainWindow::newFile);
    connect(menus_->fileOpen, &QAction::triggered, this, &MainWindow::openFile);
    connect(menus_->fileSave, &QAction::triggered, this, &MainWindow::save);
    connect(menus_->fileSaveAs, &QAction::triggered, this, &MainWindow::saveAs);
    connect(menus_->filePrint, &QAction::triggered, this, &MainWindow::print);
    connect(menus_->filePreview, &QAction::triggered, this, &MainWindow::printPreview);
    connect(menus_->fileExit, &QAction::triggered, this, &MainWindow::exit);
    connect(menus_->modelInformation, &QAction::triggered, this, &MainWindow::showModelInformation);
    connect(menus_->channelInformation, &QAction::triggered, this, &MainWindow::toggleChannelEditor);
    connect(menus_->optionalFeatures, &QAction::triggered, this, &MainWindow::toggleOptionalFeatures);
    connect(menus_->programRead, &QAction::triggered, this, &MainWindow::readFromRadio);
    connect(menus_->programWrite, &QAction::triggered, this, &MainWindow::writeToRadio);
    connect(menus_->communicationPort, &QAction::triggered, this, &MainWindow::togglePortWindow);
    connect(menus_->languageSetup, &QAction::triggered, this, &MainWindow::chooseLanguage);
    connect(menus_->oscillatorSelect, &QAction::triggered, this, &MainWindow::chooseOscillator);
    connect(menus_->windowCloseAll, &QAction::triggered, this, &MainWindow::closeAllWindows);
    connect(menus_, &MainMenus::windowEntryClicked, this, &MainWindow::activateListedWindow);
    connect(menus_->helpAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(toolBar_, &MainToolBar::toolClicked, this, &MainWindow::runTool);

    // The channel editor lives from start-up to exit; closing it only hides it.
    history_ = new ImageHistory(state_, this);
    // The editor is created without a parent and handed to its ChildFrame. The frame is added to
    // the area and hidden at once; loadState's refreshViews shows it again through applyCaptions
    // and showChannelWindow.
    channelEditor_ = new ChannelEditor(state_, *history_);
    frames_[ChannelEditorEntry] = new ChildFrame(channelEditor_, true);
    area_->addSubWindow(frames_[ChannelEditorEntry]);
    frames_[ChannelEditorEntry]->hide();
    // Both the frame's close and the editor's own close request lead to channelWindowClosed, which
    // hides the frame instead of destroying it.
    connect(frames_[ChannelEditorEntry], &ChildFrame::closeRequested, this, &MainWindow::channelWindowClosed);
    connect(channelEditor_, &ChannelEditor::closeRequested, this, &MainWindow::channelWindowClosed);
    // The editor sets the check mark of its own Window-menu entry.
    connect(channelEditor_, &ChannelEditor::windowListEntryChecked, menus_->windowEntries[ChannelEditorEntry],
            &QAction::setChecked);
    connect(channelEditor_, &ChannelEditor::memoryMapRequested, this,
            [this] { runCommand(Command::MemoryMap); });
    // subWindowActivated keeps activeFrame_ and the Window-menu check marks in step with the
    // area's focus.
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    // Every change, undo and redo shows at once (each window follows the history itself); the band
    // may have changed with the image.
    connect(history_, &ImageHistory::imageChanged, this, &MainWindow::updateTitle);
    // UndoMenuItems is given a way to call the channel editor's transferFocus; when that call
    // happens is decided by UndoMenuItems.
    undoItems_ = new UndoMenuItems(*findChild<QMenu*>("MnuEdit"), *history_,
                                   [this] { channelEditor_->transferFocus(); });

    // The host lambdas read recentFiles_ only when they run, and recentFiles_ is assigned further
    // below, before loadState. The last callback, the image applier, is left empty for plain file
    // commands.
    fileCommands_ = std::make_unique<FileCommands>(
        state_, FileCommandsHost{this,
                                 [this] { channelEditor_->hideEditors(); },
                                 [this] { refreshViews(); },
                                 [this] { channelEditor_->transferFocus(); },
                                 [this] { updateTitle(); },
                                 [this](const QString& path) { recentFiles_->remember(path); },
                                 [this](const QString& path) { recentFiles_->forget(path); },
                                 [this] { history_->startFresh(); },
                                 {}});
    // Channel-list commands get no recent-file or fresh-history callbacks. Instead, the images
    // they produce are handed to the undo history under an edit name.
    channelLists_ = std::make_unique<ChannelListCommands>(
        state_, FileCommandsHost{this,
                                 [this] { channelEditor_->hideEditors(); },
                                 [this] { refreshViews(); },
                                 [this] { channelEditor_->transferFocus(); },
                                 [this] { updateTitle(); },
                                 {},
                                 {},
                                 {},
                                 [this](const r526::DataImage& image, const EditName& name) {
                                     history_->apply(image, name);
                                 }});
    connect(menus_->fileImportChannels, &QAction::triggered, this,
            [this] { channelLists_->importChannels(); });
    connect(menus_->fileExportChannels, &QAction::triggered, this,
            [this] { channelLists_->exportChannels(); });
    // Copy and Paste Channels first make the channel editor visible, if it is hidden, through
    // visibleChannelEditor.
    connect(menus_->editCopyChannels, &QAction::triggered, this,
            [this] { visibleChannelEditor().copyChannels(); });
    connect(menus_->editPasteChannels, &QAction::triggered, this,
            [this] { visibleChannelEditor().pasteChannels(); });
    recentFiles_ = new RecentFilesMenu(*findChild<QMenu*>("MnuFile"));
    connect(recentFiles_, &RecentFilesMenu::openRequested, this,
            [this](const QString& path) { fileCommands_->openRecentFile(path); });
    resize(900, 640);
    // loadState runs last, because it relies on the menus, status bar, editor and history built
    // above and may show message boxes parented to this window.
    loadState();
}

// findChildren is recursive, so this also reaches the framed channel editor and the other forms.
// Each connection from a child to this window is cut before the children are destroyed.
MainWindow::~MainWindow() {
    // The child windows go down with the main window; their last signals must not reach it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void MainWindow::loadState() {
    setWindowIcon(programIcon());
    // A failed load is reported as a warning and start-up continues with whatever the state holds.
    try {
        r526::loadSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, uiString(ModelName),
                         QString::fromStdString(error.what()));
    }
    // The settings-reset notice is worded in state_.language, which was just loaded.
    if (const auto kept = settings_.setAsideFile())
        MessageBox::show(this, QMessageBox::Warning, uiString(ModelName),
                         QString::fromStdString(r526::settingsResetText(*kept, state_.language)));
    updateComPortPanel();

    // At start the Window list shows only the channel editor, checked, because the other two
    // windows are not open.
    menus_->windowListSeparator->setVisible(true);
    menus_->windowEntries[OptionalFeaturesEntry]->setVisible(false);
    menus_->windowEntries[PortEntry]->setVisible(false);
    menus_->windowEntries[ChannelEditorEntry]->setVisible(true);
    menus_->windowEntries[ChannelEditorEntry]->setChecked(true);
    menus_->channelInformation->setChecked(true);

    // The image steps run before refreshViews, so the grid is filled from the new image. The file
    // name is set before updateTitle, so the title names the untitled file.
    r526::bandFromImage(state_);
    r526::fillNewImage(state_);
    r526::keepSavedImage(state_);
    refreshViews();

    state_.fileName = UntitledFileName;
    updateTitle();
}

void MainWindow::refreshViews() {
    applyCaptions();
    channelEditor_->refreshChannelGrid();
}

// The captions are stored in state_ first because menus_->applyCaptions reads them back. The
// editor's windowTitle is taken after its own applyCaptions. Because showChannelWindow is called
// here, every caption refresh also shows the channel editor.
void MainWindow::applyCaptions() {
    const Language language = state_.language;
    state_.optionalFeaturesCaption = uiText(TextId::OptionalFeaturesCaption, language).toStdString();
    state_.portWindowCaption = uiText(TextId::CommunicationPortCaption, language).toStdString();
    state_.channelEditorCaption = uiText(TextId::ChannelInformationCaption, language).toStdString();
    MessageBox::setLanguage(language);
    QtTranslations::follow(language);

    channelEditor_->applyCaptions();
    showChannelWindow();

    menus_->applyCaptions(language, {channelEditor_->windowTitle(),
                                     QString::fromStdString(state_.optionalFeaturesCaption),
                                     QString::fromStdString(state_.portWindowCaption)});
    toolBar_->applyCaptions(language);
    undoItems_->applyCaptions(language);
    // captionsApplied is emitted after all built-in captions are set, so items added from outside
    // can follow.
    emit captionsApplied();
}

void MainWindow::updateTitle() {
    // fileCommands_ is tested because imageChanged is connected to this method before
    // fileCommands_ is built.
    QString title = QString::fromStdString(r526::mainTitle(state_));
    // A radio backup says so: Save will not write over it.
    if (fileCommands_ && fileCommands_->backupOpen())
        title += QLatin1Char(' ') + uiText(Text::FileBackupOpen, state_.language);
    setWindowTitle(title);
}

void MainWindow::updateComPortPanel() {
    statusBar_->setComPort(state_.comPort);
}

void MainWindow::setChildFactory(ListedWindow window, std::function<QWidget*()> factory) {
    factories_[window] = std::move(factory);
}

// The channel editor is returned directly. For the others, the QPointer in frames_ turns null once
// the frame is deleted, which yields nullptr.
QWidget* MainWindow::childWidget(ListedWindow window) const {
    if (window == ChannelEditorEntry)
        return channelEditor_;
    return frames_[window] != nullptr ? frames_[window]->widget() : nullptr;
}

// A window that is not open is ignored.
void MainWindow::closeChildWindow(ListedWindow window) {
    if (frames_[window] != nullptr)
        frames_[window]->close();
}

void MainWindow::setCommandHandler(Command command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

// An unregistered command, or one whose handler is empty, does nothing.
void MainWindow::runCommand(Command command) {
    const auto handler = handlers_.find(command);
    if (handler != handlers_.end() && handler->second)
        handler->second();
}

void MainWindow::newFile() {
    fileCommands_->newFile();
}
void MainWindow::openFile() {
    fileCommands_->openDataFile();
}
void MainWindow::save() {
    fileCommands_->save();
}
void MainWindow::saveAs() {
    fileCommands_->saveAs();
}
void MainWindow::print() {
    runCommand(Command::Print);
}
void MainWindow::printPreview() {
    runCommand(Command::PrintPreview);
}
void MainWindow::exit() {
    close();
}
void MainWindow::showModelInformation() {
    runCommand(Command::ModelInformation);
}
void MainWindow::chooseOscillator() {
    runCommand(Command::Osc);
}
void MainWindow::toggleChannelEditor() {
    toggleChild(ChannelEditorEntry);
}
void MainWindow::toggleOptionalFeatures() {
    toggleChild(OptionalFeaturesEntry);
}
void MainWindow::togglePortWindow() {
    toggleChild(PortEntry);
}
// Writing to the radio does not ask about unsaved changes, because it leaves the image in place.
void MainWindow::readFromRadio() {
    // A read replaces the image: unsaved changes are not dropped without asking.
    if (!fileCommands_->changesSettled())
        return;
    openClone(r526::CloneDirection::Read);
}
void MainWindow::writeToRadio() {
    openClone(r526::CloneDirection::Write);
}

// The two other child windows are closed and any pending edit is committed before the Clone
// handler runs. The direction is passed to that handler through state_.cloneDirection.
void MainWindow::openClone(r526::CloneDirection direction) {
    closeChildWindow(OptionalFeaturesEntry);
    closeChildWindow(PortEntry);
    channelEditor_->transferFocus();
    state_.cloneDirection = direction;
    runCommand(Command::Clone);
}

// The menu toggle's check state, not the window's visibility, decides whether to open or close.
// For example, opening OptionalFeaturesEntry with no factory set returns before anything changes,
// so the toggle stays unchecked and applySeparatorRule is not called. Closing hides the channel
// editor but closes the other windows' frames.
void MainWindow::toggleChild(ListedWindow window) {
    QAction* toggle = menus_->toggleOf(window);
    QAction* entry = menus_->windowEntries[window];
    if (!toggle->isChecked()) {
        if (window == ChannelEditorEntry) {
            showChannelWindow();
            channelEditor_->activated();
            entry->setChecked(true);
        } else {
            if (!factories_[window])
                return;
            openChild(window);
        }
        toggle->setChecked(true);
        entry->setVisible(true);
    } else {
        toggle->setChecked(false);
        if (window == ChannelEditorEntry) {
            frames_[ChannelEditorEntry]->hide();
            channelEditor_->deactivated();
            entry->setChecked(false);
        } else {
            closeChildWindow(window);
        }
        entry->setVisible(false);
    }
    menus_->applySeparatorRule();
}

// An open window is only activated. Otherwise the factory builds a new form each time. The closed
// connection captures the window index so childWindowClosed knows which slot to clear.
void MainWindow::openChild(ListedWindow window) {
    if (frames_[window] != nullptr) {
        area_->setActiveSubWindow(frames_[window]);
        return;
    }
    auto* frame = new ChildFrame(factories_[window](), false);
    frames_[window] = frame;
    area_->addSubWindow(frame);
    connect(frame, &ChildFrame::closed, this, [this, window] { childWindowClosed(window); });
    frame->show();
    area_->setActiveSubWindow(frame);
}

void MainWindow::showChannelWindow() {
    channelEditor_->show();
    frames_[ChannelEditorEntry]->show();
    area_->setActiveSubWindow(frames_[ChannelEditorEntry]);
}

// Unchecks both the Window-menu entry and the Channel Information toggle, then hides the frame so
// the editor keeps its state.
void MainWindow::channelWindowClosed() {
    QAction* entry = menus_->windowEntries[ChannelEditorEntry];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->channelInformation->setChecked(false);
    menus_->applySeparatorRule();
    channelEditor_->deactivated();
    frames_[ChannelEditorEntry]->hide();
}

// activeFrame_ is cleared first so it never points at a deleted frame. Nulling frames_ makes the
// next openChild build a new form.
void MainWindow::childWindowClosed(ListedWindow window) {
    if (activeFrame_ == frames_[window])
        activeFrame_ = nullptr;
    frames_[window] = nullptr;
    QAction* entry = menus_->windowEntries[window];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->toggleOf(window)->setChecked(false);
    menus_->applySeparatorRule();
}

void MainWindow::subWindowActivated(QMdiSubWindow* frame) {
    // The loops assume exactly three listed windows, matching the size of frames_ and the
    // ListedWindow values.
    if (frame == nullptr) {
        // The whole main window lost the focus, or the last child closed: only hidden windows lose
        // their check mark.
        for (int entry = 0; entry < 3; ++entry) {
            if (frames_[entry] == nullptr || !frames_[entry]->isVisible())
                menus_->windowEntries[entry]->setChecked(false);
        }
        if (activeFrame_ != nullptr && !activeFrame_->isVisible())
            activeFrame_ = nullptr;
        return;
    }
    // Reactivating the same frame is ignored, so the editor's activated() is not repeated.
    if (frame == activeFrame_)
        return;
    // The editor is told when focus leaves it and when it comes back. For example, if the port
    // frame is activated while the editor is active, the editor is deactivated and the check marks
    // become unchecked, unchecked, checked.
    if (activeFrame_ == frames_[ChannelEditorEntry])
        channelEditor_->deactivated();
    activeFrame_ = frame;
    if (frame == frames_[ChannelEditorEntry])
        channelEditor_->activated();
    for (int entry = 0; entry < 3; ++entry)
        menus_->windowEntries[entry]->setChecked(frames_[entry] == frame);
}

// Resets the whole Window list and all three toggles. The channel editor is only hidden; the other
// two frames are closed.
void MainWindow::closeAllWindows() {
    menus_->windowListSeparator->setVisible(false);
    for (QAction* entry : menus_->windowEntries) {
        entry->setVisible(false);
        entry->setChecked(false);
    }
    for (int window = 0; window < 3; ++window)
        menus_->toggleOf(window)->setChecked(false);
    channelEditor_->deactivated();
    frames_[ChannelEditorEntry]->hide();
    closeChildWindow(OptionalFeaturesEntry);
    closeChildWindow(PortEntry);
}

// The index comes from the Window menu and is acted on only when its entry is shown and its frame
// exists.
void MainWindow::activateListedWindow(int index) {
    if (menus_->windowEntries[index]->isVisible() && frames_[index] != nullptr)
        area_->setActiveSubWindow(frames_[index]);
}

// Going through toggleChild also updates the menu check marks, not only the visibility.
ChannelEditor& MainWindow::visibleChannelEditor() {
    if (!menus_->channelInformation->isChecked())
        toggleChild(ChannelEditorEntry);
    return *channelEditor_;
}

void MainWindow::closeLanguageBoundWindows() {
    closeChildWindow(PortEntry);
    closeChildWindow(OptionalFeaturesEntry);
}

// The dialog is scoped so it is destroyed before the views are refreshed. A language change closes
// the port and optional-features windows, so they are rebuilt from their factories the next time
// they open.
void MainWindow::chooseLanguage() {
    {
        LanguageDialog dialog(state_, this);
        connect(&dialog, &LanguageDialog::languageChanged, this, &MainWindow::closeLanguageBoundWindows);
        dialog.exec();
    }
    refreshViews();
    updateTitle();
}

// A single About dialog is reused. The QPointer turns null if it is deleted, and a new one is then
// built.
void MainWindow::showAbout() {
    if (about_ == nullptr)
        about_ = new AboutDialog(state_.language, this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

// Unknown tool names are ignored. The Save tool maps to save, never to saveAs.
void MainWindow::runTool(const QString& toolName) {
    if (toolName == "miNew")
        newFile();
    else if (toolName == "miOpen")
        openFile();
    else if (toolName == "miSave")
        save();
    else if (toolName == "miPrint")
        print();
    else if (toolName == "miRead")
        readFromRadio();
    else if (toolName == "miWrite")
        writeToRadio();
    else if (toolName == "miAbout")
        showAbout();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes are not dropped without asking; a pending cell edit counts as a change.
    channelEditor_->transferFocus();
    if (r526::imageModified(state_)) {
        const auto answer =
            MessageBox::show(this, QMessageBox::Warning, uiString(ModelName),
                             uiText(TextId::SaveModifiedFile, state_.language),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Cancel keeps the window open, and so does Yes when the save returns false. No closes
        // without saving.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !fileCommands_->save())) {
            event->ignore();
            return;
        }
    }
    // The channel editor goes down with the main window itself.
    closeChildWindow(OptionalFeaturesEntry);
    closeChildWindow(PortEntry);
    // The About dialog has its own top-level window, so it is closed explicitly.
    if (about_ != nullptr)
        about_->close();
    unloading();
    event->accept();
}

// A failure to store settings is reported, but the close still goes ahead.
void MainWindow::unloading() {
    try {
        r526::storeSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, uiString(ModelName),
                         QString::fromStdString(error.what()));
    }
}

} // namespace r526::gui
