#pragma once

#include "core/app/AppState.h"
#include "core/app/SafeWriteSettings.h"
#include "core/app/Settings.h"

#include <QObject>

class QAction;

namespace r526::gui {

class MainWindow;

// The safe-write items of the main window's menus: Program > Radio Backups, which opens the backups
// window, and the Setup menu's two check items Backup Before Write and Verify After Write, whose
// marks are the values kept in the settings store. Their captions follow the interface language.
class SafeWriteMenus : public QObject {
    Q_OBJECT
  public:
    SafeWriteMenus(MainWindow& window, r526::AppState& state, r526::SettingsBackend& settings);

    void applyCaptions();
    // Opens the backups window (after closing the windows that may hold the port).
    void showBackups();
    void setBackupBeforeWrite(bool on);
    void setVerifyAfterWrite(bool on);

  private:
    void store(const r526::SafeWriteSettings& settings);

    MainWindow& window_;
    r526::AppState& state_;
    r526::SettingsBackend& settings_;
    QAction* backups_;
    QAction* backupBeforeWrite_;
    QAction* verifyAfterWrite_;
};

} // namespace r526::gui
