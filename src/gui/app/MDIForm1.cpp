/*
 * Runs the main window: an MDI area with the menus, tool bar and status bar, plus the routing of
 * every command. File commands go to FileCommands; print, model, oscillator, clone and memory-map
 * commands go to handlers registered by Command, and nothing happens when none is registered. The
 * channel editor's frame exists for the whole run and is only shown or hidden. The
 * optional-features and communication-port windows are built by registered factories when opened,
 * and frames_[window] is reset to null when they close. Window-list check marks follow QMdiArea
 * activation, and closing asks about unsaved changes before it stores settings.
 */
#include "app/MDIForm1.h"

#include "app/AboutForm.h"
#include "app/LanguageForm.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MainTitle.h"
#include "app/MainToolBar.h"
#include "app/MdiChildWindow.h"
#include "app/MessageBox.h"
#include "app/UiText.h"
#include "editors/ChannelForm.h"
#include "files/FileCommands.h"
#include "image/ImageOps.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

#include <exception>

MDIForm1::MDIForm1(r526::AppState& state, r526::SettingsBackend& settings, QWidget* parent)
    : QMainWindow(parent), state_(state), settings_(settings) {
    setObjectName("MDIForm1");
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIArea");
    setCentralWidget(area_);

    menus_ = new MainMenus(*this);
    toolBar_ = new MainToolBar(this);
    addToolBar(toolBar_);
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);

    connect(menus_->MnuFileNew, &QAction::triggered, this, &MDIForm1::MnuFileNew_Click);
    connect(menus_->MnuFileOpen, &QAction::triggered, this, &MDIForm1::MnuFileOpen_Click);
    connect(menus_->MnuFileSave, &QAction::triggered, this, &MDIForm1::MnuFileSave_Click);
    connect(menus_->MnuFileSaveAs, &QAction::triggered, this, &MDIForm1::MnuFileSaveAs_Click);
    connect(menus_->MnuFilePrint, &QAction::triggered, this, &MDIForm1::MnuFilePrint_Click);
    connect(menus_->MnuFilePreview, &QAction::triggered, this, &MDIForm1::MnuFilePreview_Click);
    connect(menus_->MnuFileExit, &QAction::triggered, this, &MDIForm1::MnuFileExit_Click);
    connect(menus_->MnuModelInformation, &QAction::triggered, this, &MDIForm1::MnuModelInformation_Click);
    connect(menus_->MnuEditChannelInformation, &QAction::triggered, this,
            &MDIForm1::MnuEditChannelInformation_Click);
    connect(menus_->MnuEditOptionalFeatures, &QAction::triggered, this,
            &MDIForm1::MnuEditOptionalFeatures_Click);
    connect(menus_->MnuProgramRead, &QAction::triggered, this, &MDIForm1::MnuProgramRead_Click);
    connect(menus_->MnuProgramWrite, &QAction::triggered, this, &MDIForm1::MnuProgramWrite_Click);
    connect(menus_->MnuSetupCommunicationPort, &QAction::triggered, this,
            &MDIForm1::MnuSetupCommunicationPort_Click);
    connect(menus_->MnuSetupLanguageFileSetup, &QAction::triggered, this,
            &MDIForm1::MnuSetupLanguageFileSetup_Click);
    connect(menus_->MnuSetupOSC, &QAction::triggered, this, &MDIForm1::MnuSetupOSC_Click);
    connect(menus_->MnuWindowCloseAll, &QAction::triggered, this, &MDIForm1::MnuWindowCloseAll_Click);
    connect(menus_, &MainMenus::windowEntryClicked, this, &MDIForm1::MnuWindowSub_Click);
    connect(menus_->MnuHelpAbout, &QAction::triggered, this, &MDIForm1::MnuHelpAbout_Click);
    connect(toolBar_, &MainToolBar::toolClicked, this, &MDIForm1::ActiveBar21_ToolClick);

    // The channel editor lives from start-up to exit; closing it only hides it.
    channelForm_ = new ChannelForm(state_);
    // The channel frame is added and then hidden at once; it becomes visible through Form_Load →
    // RefreshViews → ApplyCaptions → showChannelWindow.
    frames_[ChannelWindow] = new MdiChildWindow(channelForm_, true);
    area_->addSubWindow(frames_[ChannelWindow]);
    frames_[ChannelWindow]->hide();
    // Whether the frame or the form asks to close, both end in channelWindowClosed, which hides
    // the frame instead of destroying it.
    connect(frames_[ChannelWindow], &MdiChildWindow::closeRequested, this, &MDIForm1::channelWindowClosed);
    connect(channelForm_, &ChannelForm::closeRequested, this, &MDIForm1::channelWindowClosed);
    connect(channelForm_, &ChannelForm::windowListEntryChecked, menus_->MnuWindowSub[ChannelWindow],
            &QAction::setChecked);
    // Forwarded through runCommand, so a memory-map request does nothing until a handler is
    // registered for Command::MemoryMap.
    connect(channelForm_, &ChannelForm::memoryMapRequested, this, [this] { runCommand(Command::MemoryMap); });
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);

    fileCommands_ = std::make_unique<FileCommands>(state_, *this);
    resize(900, 640);
    // Form_Load runs last because it refreshes the channel grid and shows the channel frame, both
    // of which must already exist.
    Form_Load();
}

// findChildren searches recursively, so the frames under the MDI area and their contents are
// disconnected as well.
MDIForm1::~MDIForm1() {
    // The child windows go down with the main window; their last signals must not reach it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void MDIForm1::Form_Load() {
    setWindowIcon(ProgramIcon());
    // A settings failure is only reported, and start-up continues with whatever the state already
    // holds.
    try {
        r526::LoadSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, "R-526", QString::fromStdString(error.what()));
    }
    UpdateComPortPanel();

    // The window list starts as though only the channel editor were open: its entry is visible and
    // checked, and the other two are hidden.
    menus_->MnuWindowBlank2->setVisible(true);
    menus_->MnuWindowSub[OptionWindow]->setVisible(false);
    menus_->MnuWindowSub[ComWindow]->setVisible(false);
    menus_->MnuWindowSub[ChannelWindow]->setVisible(true);
    menus_->MnuWindowSub[ChannelWindow]->setChecked(true);
    menus_->MnuEditChannelInformation->setChecked(true);

    r526::BandFromImage(state_);
    r526::FillNewImage(state_);
    r526::KeepSavedImage(state_);
    RefreshViews();

    state_.FileName = "Untitled";
    UpdateTitle();
}

void MDIForm1::RefreshViews() {
    ApplyCaptions();
    channelForm_->RefreshChannelGrid();
}

// The captions are stored in state_ before the menus read them. channelForm_->ApplyCaptions runs
// first, so the window-list entry takes the editor's title in the new language. Each refresh also
// shows and activates the channel frame.
void MDIForm1::ApplyCaptions() {
    const bool chinese = state_.ChineseMode;
    state_.OptionFormCaption = UiText(1041, chinese).toStdString();
    state_.ComFormCaption = UiText(1188, chinese).toStdString();
    state_.ChannelFormCaption = UiText(1195, chinese).toStdString();
    MessageBox::setChinese(chinese);

    channelForm_->ApplyCaptions();
    showChannelWindow();

    menus_->ApplyCaptions(chinese,
                          {channelForm_->windowTitle(), QString::fromStdString(state_.OptionFormCaption),
                           QString::fromStdString(state_.ComFormCaption)});
    toolBar_->ApplyCaptions(chinese);
}

void MDIForm1::UpdateTitle() { setWindowTitle(QString::fromStdString(r526::MainTitle(state_))); }

void MDIForm1::UpdateComPortPanel() { statusBar_->SetComPort(state_.ComPort); }

// toggleChild refuses to open a window that has no factory, so each non-channel window needs one
// registered before its command does anything.
void MDIForm1::SetChildFactory(ChildWindow window, std::function<QWidget*()> factory) {
    factories_[window] = std::move(factory);
}

// The channel form is returned directly because its frame never goes away; the other two give
// nullptr while closed.
QWidget* MDIForm1::childForm(ChildWindow window) const {
    if (window == ChannelWindow)
        return channelForm_;
    return frames_[window] != nullptr ? frames_[window]->widget() : nullptr;
}

void MDIForm1::CloseChildWindow(ChildWindow window) {
    if (frames_[window] != nullptr)
        frames_[window]->close();
}

void MDIForm1::SetCommandHandler(Command command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

// A missing entry and an empty std::function are both treated as no handler.
void MDIForm1::runCommand(Command command) {
    const auto handler = handlers_.find(command);
    if (handler != handlers_.end() && handler->second)
        handler->second();
}

void MDIForm1::MnuFileNew_Click() { fileCommands_->MnuFileNew_Click(); }
void MDIForm1::MnuFileOpen_Click() { fileCommands_->OpenDataFile(); }
void MDIForm1::MnuFileSave_Click() { fileCommands_->MnuFileSave_Click(); }
void MDIForm1::MnuFileSaveAs_Click() { fileCommands_->MnuFileSaveAs_Click(); }
void MDIForm1::MnuFilePrint_Click() { runCommand(Command::Print); }
void MDIForm1::MnuFilePreview_Click() { runCommand(Command::PrintPreview); }
void MDIForm1::MnuFileExit_Click() { close(); }
void MDIForm1::MnuModelInformation_Click() { runCommand(Command::ModelInformation); }
void MDIForm1::MnuSetupOSC_Click() { runCommand(Command::Osc); }
void MDIForm1::MnuEditChannelInformation_Click() { toggleChild(ChannelWindow); }
void MDIForm1::MnuEditOptionalFeatures_Click() { toggleChild(OptionWindow); }
void MDIForm1::MnuSetupCommunicationPort_Click() { toggleChild(ComWindow); }
// openClone sets CloneDirection to 0 for Read and 1 for Write.
void MDIForm1::MnuProgramRead_Click() { openClone(0); }
void MDIForm1::MnuProgramWrite_Click() { openClone(1); }

// The two closable child windows are closed before the transfer. As in closeEvent, TransferFocus
// runs first so that a pending cell edit reaches the state. CloneDirection is set before the
// handler runs, which is where it can be read.
void MDIForm1::openClone(std::uint8_t direction) {
    CloseChildWindow(OptionWindow);
    CloseChildWindow(ComWindow);
    channelForm_->TransferFocus();
    state_.CloneDirection = direction;
    runCommand(Command::Clone);
}

// MainMenus undoes the click's own toggle, so isChecked here still reflects whether the window was
// open before the click. Example: the options window is closed and its toggle unchecked, so the
// click opens it, checks the toggle and shows its entry. With no factory, the method returns
// before any menu state changes.
void MDIForm1::toggleChild(ChildWindow window) {
    QAction* toggle = menus_->toggleOf(window);
    QAction* entry = menus_->MnuWindowSub[window];
    if (!toggle->isChecked()) {
        if (window == ChannelWindow) {
            showChannelWindow();
            channelForm_->Form_Activate();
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
        if (window == ChannelWindow) {
            frames_[ChannelWindow]->hide();
            channelForm_->Form_Deactivate();
            entry->setChecked(false);
        } else {
            CloseChildWindow(window);
        }
        entry->setVisible(false);
    }
    menus_->ApplySeparatorRule();
}

// A second open only activates the existing frame. The closed connection captures the window
// index, so each frame clears its own slot.
void MDIForm1::openChild(ChildWindow window) {
    if (frames_[window] != nullptr) {
        area_->setActiveSubWindow(frames_[window]);
        return;
    }
    auto* frame = new MdiChildWindow(factories_[window](), false);
    frames_[window] = frame;
    area_->addSubWindow(frame);
    connect(frame, &MdiChildWindow::closed, this, [this, window] { childWindowClosed(window); });
    frame->show();
    area_->setActiveSubWindow(frame);
}

void MDIForm1::showChannelWindow() {
    channelForm_->show();
    frames_[ChannelWindow]->show();
    area_->setActiveSubWindow(frames_[ChannelWindow]);
}

// The frame is only hidden, so the channel form and its contents are reused the next time it is
// shown.
void MDIForm1::channelWindowClosed() {
    QAction* entry = menus_->MnuWindowSub[ChannelWindow];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->MnuEditChannelInformation->setChecked(false);
    menus_->ApplySeparatorRule();
    channelForm_->Form_Deactivate();
    frames_[ChannelWindow]->hide();
}

// activeFrame_ is dropped together with frames_[window], so the next activation of any frame
// counts as a change.
void MDIForm1::childWindowClosed(ChildWindow window) {
    if (activeFrame_ == frames_[window])
        activeFrame_ = nullptr;
    frames_[window] = nullptr;
    QAction* entry = menus_->MnuWindowSub[window];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->toggleOf(window)->setChecked(false);
    menus_->ApplySeparatorRule();
}

// With a frame given, exactly the active frame's entry is checked. Example: the options frame is
// active and the channel frame gets activated; the channel form receives Form_Activate, entry 0 is
// checked and entries 1 and 2 are unchecked. If the channel frame was the previous one, its form
// gets Form_Deactivate first.
void MDIForm1::subWindowActivated(QMdiSubWindow* frame) {
    if (frame == nullptr) {
        // The whole main window lost the focus, or the last child closed: only hidden windows lose
        // their check mark.
        for (int entry = 0; entry < 3; ++entry) {
            if (frames_[entry] == nullptr || !frames_[entry]->isVisible())
                menus_->MnuWindowSub[entry]->setChecked(false);
        }
        if (activeFrame_ != nullptr && !activeFrame_->isVisible())
            activeFrame_ = nullptr;
        return;
    }
    // Activating the same frame again changes nothing, so Form_Activate is not repeated.
    if (frame == activeFrame_)
        return;
    if (activeFrame_ == frames_[ChannelWindow])
        channelForm_->Form_Deactivate();
    activeFrame_ = frame;
    if (frame == frames_[ChannelWindow])
        channelForm_->Form_Activate();
    for (int entry = 0; entry < 3; ++entry)
        menus_->MnuWindowSub[entry]->setChecked(frames_[entry] == frame);
}

// The separator and all menu state are reset here. The channel frame is hidden rather than closed.
// Each closed frame still runs childWindowClosed through its closed signal, which repeats the
// unchecking.
void MDIForm1::MnuWindowCloseAll_Click() {
    menus_->MnuWindowBlank2->setVisible(false);
    for (QAction* entry : menus_->MnuWindowSub) {
        entry->setVisible(false);
        entry->setChecked(false);
    }
    for (int window = 0; window < 3; ++window)
        menus_->toggleOf(window)->setChecked(false);
    channelForm_->Form_Deactivate();
    frames_[ChannelWindow]->hide();
    CloseChildWindow(OptionWindow);
    CloseChildWindow(ComWindow);
}

// Clicks on a hidden entry, or on a window that is not open, are ignored.
void MDIForm1::MnuWindowSub_Click(int index) {
    if (menus_->MnuWindowSub[index]->isVisible() && frames_[index] != nullptr)
        area_->setActiveSubWindow(frames_[index]);
}

// Only the two factory-built windows are closed. The channel editor stays open and is relabelled
// by RefreshViews.
void MDIForm1::closeLanguageBoundWindows() {
    CloseChildWindow(ComWindow);
    CloseChildWindow(OptionWindow);
}

// The inner scope destroys the dialog before RefreshViews, which runs after OK or Cancel alike.
void MDIForm1::MnuSetupLanguageFileSetup_Click() {
    {
        LanguageForm dialog(state_, this);
        connect(&dialog, &LanguageForm::languageChanged, this, &MDIForm1::closeLanguageBoundWindows);
        dialog.exec();
    }
    RefreshViews();
}

// Built once and then reused, so its language is the one ChineseMode had when it was first opened.
void MDIForm1::MnuHelpAbout_Click() {
    if (about_ == nullptr)
        about_ = new AboutForm(state_.ChineseMode, this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

// The names are the object names MainToolBar gives its actions; any other name is ignored.
void MDIForm1::ActiveBar21_ToolClick(const QString& toolName) {
    if (toolName == "miNew")
        MnuFileNew_Click();
    else if (toolName == "miOpen")
        MnuFileOpen_Click();
    else if (toolName == "miSave")
        MnuFileSave_Click();
    else if (toolName == "miPrint")
        MnuFilePrint_Click();
    else if (toolName == "miRead")
        MnuProgramRead_Click();
    else if (toolName == "miWrite")
        MnuProgramWrite_Click();
    else if (toolName == "miAbout")
        MnuHelpAbout_Click();
}

// Yes saves and closes only if the save returns true; No closes without saving; Cancel keeps the
// window open.
void MDIForm1::closeEvent(QCloseEvent* event) {
    // Unsaved changes are not dropped without asking; a pending cell edit counts as a change.
    channelForm_->TransferFocus();
    if (r526::ImageModified(state_)) {
        const auto answer =
            MessageBox::show(this, QMessageBox::Warning, "R-526", UiText(1260, state_.ChineseMode),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel ||
            (answer == QMessageBox::Yes && !fileCommands_->MnuFileSave_Click())) {
            event->ignore();
            return;
        }
    }
    // The channel editor goes down with the main window itself.
    CloseChildWindow(OptionWindow);
    CloseChildWindow(ComWindow);
    if (about_ != nullptr)
        about_->close();
    Form_Unload();
    event->accept();
}

// A failure to store settings is reported, but the close goes ahead.
void MDIForm1::Form_Unload() {
    try {
        r526::StoreSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, "R-526", QString::fromStdString(error.what()));
    }
}
