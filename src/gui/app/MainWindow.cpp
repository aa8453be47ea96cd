#include "gui/app/MainWindow.h"

#include "core/app/MainTitle.h"
#include "core/image/ImageOps.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/ChildFrame.h"
#include "gui/app/LanguageDialog.h"
#include "gui/app/MainMenus.h"
#include "gui/app/MainStatusBar.h"
#include "gui/app/MainToolBar.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/FileCommands.h"
#include "gui/files/RecentFilesMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include <exception>

namespace {

// Told once at start when the settings file could not be read; %1 is where the old file was kept.
QString SettingsResetText(bool chinese) {
    return chinese
               ? QString::fromUtf8("无法读取设置文件，设置已恢复为默认值。原文件已保存为 %1。")
               : QStringLiteral("The settings file could not be read, so the settings were reset to their "
                                "defaults. The old file was kept as %1.");
}

} // namespace

MainWindow::MainWindow(r526::AppState& state, r526::SettingsBackend& settings, QWidget* parent)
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

    connect(menus_->MnuFileNew, &QAction::triggered, this, &MainWindow::MnuFileNew_Click);
    connect(menus_->MnuFileOpen, &QAction::triggered, this, &MainWindow::MnuFileOpen_Click);
    connect(menus_->MnuFileSave, &QAction::triggered, this, &MainWindow::MnuFileSave_Click);
    connect(menus_->MnuFileSaveAs, &QAction::triggered, this, &MainWindow::MnuFileSaveAs_Click);
    connect(menus_->MnuFilePrint, &QAction::triggered, this, &MainWindow::MnuFilePrint_Click);
    connect(menus_->MnuFilePreview, &QAction::triggered, this, &MainWindow::MnuFilePreview_Click);
    connect(menus_->MnuFileExit, &QAction::triggered, this, &MainWindow::MnuFileExit_Click);
    connect(menus_->MnuModelInformation, &QAction::triggered, this, &MainWindow::MnuModelInformation_Click);
    connect(menus_->MnuEditChannelInformation, &QAction::triggered, this,
            &MainWindow::MnuEditChannelInformation_Click);
    connect(menus_->MnuEditOptionalFeatures, &QAction::triggered, this,
            &MainWindow::MnuEditOptionalFeatures_Click);
    connect(menus_->MnuProgramRead, &QAction::triggered, this, &MainWindow::MnuProgramRead_Click);
    connect(menus_->MnuProgramWrite, &QAction::triggered, this, &MainWindow::MnuProgramWrite_Click);
    connect(menus_->MnuSetupCommunicationPort, &QAction::triggered, this,
            &MainWindow::MnuSetupCommunicationPort_Click);
    connect(menus_->MnuSetupLanguageFileSetup, &QAction::triggered, this,
            &MainWindow::MnuSetupLanguageFileSetup_Click);
    connect(menus_->MnuSetupOSC, &QAction::triggered, this, &MainWindow::MnuSetupOSC_Click);
    connect(menus_->MnuWindowCloseAll, &QAction::triggered, this, &MainWindow::MnuWindowCloseAll_Click);
    connect(menus_, &MainMenus::windowEntryClicked, this, &MainWindow::MnuWindowSub_Click);
    connect(menus_->MnuHelpAbout, &QAction::triggered, this, &MainWindow::MnuHelpAbout_Click);
    connect(toolBar_, &MainToolBar::toolClicked, this, &MainWindow::ActiveBar21_ToolClick);

    // The channel editor lives from start-up to exit; closing it only hides it.
    channelForm_ = new ChannelEditor(state_);
    frames_[ChannelWindow] = new ChildFrame(channelForm_, true);
    area_->addSubWindow(frames_[ChannelWindow]);
    frames_[ChannelWindow]->hide();
    connect(frames_[ChannelWindow], &ChildFrame::closeRequested, this, &MainWindow::channelWindowClosed);
    connect(channelForm_, &ChannelEditor::closeRequested, this, &MainWindow::channelWindowClosed);
    connect(channelForm_, &ChannelEditor::windowListEntryChecked, menus_->MnuWindowSub[ChannelWindow],
            &QAction::setChecked);
    connect(channelForm_, &ChannelEditor::memoryMapRequested, this,
            [this] { runCommand(Command::MemoryMap); });
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);

    fileCommands_ = std::make_unique<FileCommands>(state_, *this);
    channelLists_ = std::make_unique<r526::gui::ChannelListCommands>(state_, *this);
    connect(menus_->MnuFileImportChannels, &QAction::triggered, this,
            [this] { channelLists_->importChannels(); });
    connect(menus_->MnuFileExportChannels, &QAction::triggered, this,
            [this] { channelLists_->exportChannels(); });
    connect(menus_->MnuEditCopyChannels, &QAction::triggered, this,
            [this] { visibleChannelEditor().copyChannels(); });
    connect(menus_->MnuEditPasteChannels, &QAction::triggered, this,
            [this] { visibleChannelEditor().pasteChannels(); });
    recentFiles_ = new RecentFilesMenu(*findChild<QMenu*>("MnuFile"));
    connect(recentFiles_, &RecentFilesMenu::openRequested, this,
            [this](const QString& path) { fileCommands_->openRecentFile(path); });
    resize(900, 640);
    Form_Load();
}

MainWindow::~MainWindow() {
    // The child windows go down with the main window; their last signals must not reach it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void MainWindow::Form_Load() {
    setWindowIcon(ProgramIcon());
    try {
        r526::LoadSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, "R-526", QString::fromStdString(error.what()));
    }
    if (const auto kept = settings_.setAsideFile())
        MessageBox::show(this, QMessageBox::Warning, "R-526",
                         SettingsResetText(state_.ChineseMode).arg(QString::fromStdString(*kept)));
    UpdateComPortPanel();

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

void MainWindow::RefreshViews() {
    ApplyCaptions();
    channelForm_->RefreshChannelGrid();
}

void MainWindow::ApplyCaptions() {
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

void MainWindow::UpdateTitle() {
    setWindowTitle(QString::fromStdString(r526::MainTitle(state_)));
}

void MainWindow::UpdateComPortPanel() {
    statusBar_->SetComPort(state_.ComPort);
}

void MainWindow::SetChildFactory(ChildWindow window, std::function<QWidget*()> factory) {
    factories_[window] = std::move(factory);
}

QWidget* MainWindow::childForm(ChildWindow window) const {
    if (window == ChannelWindow)
        return channelForm_;
    return frames_[window] != nullptr ? frames_[window]->widget() : nullptr;
}

void MainWindow::CloseChildWindow(ChildWindow window) {
    if (frames_[window] != nullptr)
        frames_[window]->close();
}

void MainWindow::SetCommandHandler(Command command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

void MainWindow::runCommand(Command command) {
    const auto handler = handlers_.find(command);
    if (handler != handlers_.end() && handler->second)
        handler->second();
}

void MainWindow::MnuFileNew_Click() {
    fileCommands_->MnuFileNew_Click();
}
void MainWindow::MnuFileOpen_Click() {
    fileCommands_->OpenDataFile();
}
void MainWindow::MnuFileSave_Click() {
    fileCommands_->MnuFileSave_Click();
}
void MainWindow::MnuFileSaveAs_Click() {
    fileCommands_->MnuFileSaveAs_Click();
}
void MainWindow::MnuFilePrint_Click() {
    runCommand(Command::Print);
}
void MainWindow::MnuFilePreview_Click() {
    runCommand(Command::PrintPreview);
}
void MainWindow::MnuFileExit_Click() {
    close();
}
void MainWindow::MnuModelInformation_Click() {
    runCommand(Command::ModelInformation);
}
void MainWindow::MnuSetupOSC_Click() {
    runCommand(Command::Osc);
}
void MainWindow::MnuEditChannelInformation_Click() {
    toggleChild(ChannelWindow);
}
void MainWindow::MnuEditOptionalFeatures_Click() {
    toggleChild(OptionWindow);
}
void MainWindow::MnuSetupCommunicationPort_Click() {
    toggleChild(ComWindow);
}
void MainWindow::MnuProgramRead_Click() {
    openClone(0);
}
void MainWindow::MnuProgramWrite_Click() {
    openClone(1);
}

void MainWindow::openClone(std::uint8_t direction) {
    CloseChildWindow(OptionWindow);
    CloseChildWindow(ComWindow);
    channelForm_->TransferFocus();
    state_.CloneDirection = direction;
    runCommand(Command::Clone);
}

void MainWindow::toggleChild(ChildWindow window) {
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

void MainWindow::openChild(ChildWindow window) {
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
    channelForm_->show();
    frames_[ChannelWindow]->show();
    area_->setActiveSubWindow(frames_[ChannelWindow]);
}

void MainWindow::channelWindowClosed() {
    QAction* entry = menus_->MnuWindowSub[ChannelWindow];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->MnuEditChannelInformation->setChecked(false);
    menus_->ApplySeparatorRule();
    channelForm_->Form_Deactivate();
    frames_[ChannelWindow]->hide();
}

void MainWindow::childWindowClosed(ChildWindow window) {
    if (activeFrame_ == frames_[window])
        activeFrame_ = nullptr;
    frames_[window] = nullptr;
    QAction* entry = menus_->MnuWindowSub[window];
    entry->setVisible(false);
    entry->setChecked(false);
    menus_->toggleOf(window)->setChecked(false);
    menus_->ApplySeparatorRule();
}

void MainWindow::subWindowActivated(QMdiSubWindow* frame) {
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

void MainWindow::MnuWindowCloseAll_Click() {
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

void MainWindow::MnuWindowSub_Click(int index) {
    if (menus_->MnuWindowSub[index]->isVisible() && frames_[index] != nullptr)
        area_->setActiveSubWindow(frames_[index]);
}

ChannelEditor& MainWindow::visibleChannelEditor() {
    if (!menus_->MnuEditChannelInformation->isChecked())
        toggleChild(ChannelWindow);
    return *channelForm_;
}

void MainWindow::closeLanguageBoundWindows() {
    CloseChildWindow(ComWindow);
    CloseChildWindow(OptionWindow);
}

void MainWindow::MnuSetupLanguageFileSetup_Click() {
    {
        LanguageDialog dialog(state_, this);
        connect(&dialog, &LanguageDialog::languageChanged, this, &MainWindow::closeLanguageBoundWindows);
        dialog.exec();
    }
    RefreshViews();
}

void MainWindow::MnuHelpAbout_Click() {
    if (about_ == nullptr)
        about_ = new AboutDialog(state_.ChineseMode, this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::ActiveBar21_ToolClick(const QString& toolName) {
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

void MainWindow::closeEvent(QCloseEvent* event) {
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

void MainWindow::Form_Unload() {
    try {
        r526::StoreSettings(settings_, state_);
    } catch (const std::exception& error) {
        MessageBox::show(this, QMessageBox::Warning, "R-526", QString::fromStdString(error.what()));
    }
}
