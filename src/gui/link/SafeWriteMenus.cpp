/*
 * Adds Program > Radio Backups and two checkable Setup items to the main window's menus, and keeps
 * their check marks in step with the stored safe-write settings. Each toggle reloads the stored
 * settings, changes one field, stores them and sets both marks from what was stored. Captions are
 * set at once and again on every captionsApplied.
 */
#include "gui/link/SafeWriteMenus.h"

#include "gui/app/MainWindow.h"
#include "gui/app/UiText.h"
#include "gui/files/FileCommands.h"
#include "gui/link/BackupsWindow.h"
#include "gui/link/CloneDialog.h"
#include "platform/BackupFolder.h"

#include <QAction>
#include <QMenu>

namespace r526::gui {

SafeWriteMenus::SafeWriteMenus(MainWindow& window, r526::AppState& state, r526::SettingsBackend& settings)
    : QObject(&window), window_(window), state_(state), settings_(settings) {
    // The menus are looked up by object name, so MnuProgram and MnuSetup must already exist when
    // this object is built.
    QMenu* program = window.findChild<QMenu*>("MnuProgram");
    program->addSeparator()->setObjectName("MnuProgramBlankBackups");
    backups_ = program->addAction(QString());
    backups_->setObjectName("MnuProgramBackups");
    connect(backups_, &QAction::triggered, this, &SafeWriteMenus::showBackups);

    QMenu* setup = window.findChild<QMenu*>("MnuSetup");
    setup->addSeparator()->setObjectName("MnuSetupBlankSafeWrite");
    backupBeforeWrite_ = setup->addAction(QString());
    backupBeforeWrite_->setObjectName("MnuSetupBackupBeforeWrite");
    verifyAfterWrite_ = setup->addAction(QString());
    verifyAfterWrite_->setObjectName("MnuSetupVerifyAfterWrite");
    const r526::SafeWriteSettings stored = r526::loadSafeWriteSettings(settings_);
    backupBeforeWrite_->setCheckable(true);
    backupBeforeWrite_->setChecked(stored.backupBeforeWrite);
    verifyAfterWrite_->setCheckable(true);
    verifyAfterWrite_->setChecked(stored.verifyAfterWrite);
    // triggered passes the action's new checked state, which becomes the stored value.
    connect(backupBeforeWrite_, &QAction::triggered, this, &SafeWriteMenus::setBackupBeforeWrite);
    connect(verifyAfterWrite_, &QAction::triggered, this, &SafeWriteMenus::setVerifyAfterWrite);

    connect(&window, &MainWindow::captionsApplied, this, &SafeWriteMenus::applyCaptions);
    applyCaptions();
}

void SafeWriteMenus::applyCaptions() {
    const Language language = state_.language;
    backups_->setText(uiText(Text::BackupBackupsMenuItem, language));
    backupBeforeWrite_->setText(uiText(Text::BackupBackupBeforeWrite, language));
    verifyAfterWrite_->setText(uiText(Text::BackupVerifyAfterWrite, language));
}

void SafeWriteMenus::store(const r526::SafeWriteSettings& settings) {
    r526::storeSafeWriteSettings(settings_, settings);
    backupBeforeWrite_->setChecked(settings.backupBeforeWrite);
    verifyAfterWrite_->setChecked(settings.verifyAfterWrite);
}

void SafeWriteMenus::setBackupBeforeWrite(bool on) {
    // Loading first keeps the other field as stored rather than as the menu happens to show it.
    r526::SafeWriteSettings settings = r526::loadSafeWriteSettings(settings_);
    settings.backupBeforeWrite = on;
    store(settings);
}

void SafeWriteMenus::setVerifyAfterWrite(bool on) {
    r526::SafeWriteSettings settings = r526::loadSafeWriteSettings(settings_);
    settings.verifyAfterWrite = on;
    store(settings);
}

void SafeWriteMenus::showBackups() {
    // The options and port child windows are closed before the modal backups window runs.
    window_.closeChildWindow(MainWindow::OptionalFeaturesEntry);
    window_.closeChildWindow(MainWindow::PortEntry);
    // shown is set only after construction so the write callback can use the backups window as its
    // parent; the lambda holds shown by reference, so it may run only during exec(), while both
    // are alive.
    BackupsWindow* shown = nullptr;
    BackupsWindow backups(
        platform::BackupFolder::defaultPath(), state_.language,
        [this](const QString& path) { return window_.fileCommands().openFromList(path); },
        [this, &shown](const r526::DataImage& image) {
            CloneDialog::runWrite(state_, image, shown, r526::loadSafeWriteSettings(settings_));
        },
        &window_);
    shown = &backups;
    backups.exec();
}

} // namespace r526::gui
