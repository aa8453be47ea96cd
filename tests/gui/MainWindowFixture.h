#pragma once

// Shared set-up of the main-window tests: a private settings folder, a main window built on the
// real settings store, and helpers to reach its controls by object name.

#include "core/app/AppState.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/files/FileDialogs.h"
#include "platform/QtSettingsBackend.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace r526::gui;
using namespace r526::platform;

// Points the per-user configuration folder at a temporary folder for the whole test program.
// Must run before the first settings store is opened (the folder is fixed at that moment).
inline QTemporaryDir& useTemporaryConfigFolder() {
    static QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    return folder;
}

inline QString settingsFilePath() {
    return QtSettingsBackend().location();
}

// Replaces the stored settings by exactly these values (none: no settings at all).
// Values go through QSettings itself, whose cache of the file must not keep values from before.
inline void storeRawSettings(const std::map<QString, qint64>& values) {
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.clear();
        for (const auto& [name, value] : values)
            settings.setValue(name, value);
        settings.sync();
    }
    if (values.empty())
        QFile::remove(settingsFilePath());
}

inline std::map<QString, qint64> readRawSettings() {
    std::map<QString, qint64> values;
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    for (const QString& key : settings.childKeys())
        values[key] = settings.value(key).toLongLong();
    return values;
}

// The program as started by a user: state, settings store and main window.
struct Program {
    r526::AppState state;
    QtSettingsBackend settings;
    std::unique_ptr<MainWindow> window;

    Program() : window(std::make_unique<MainWindow>(state, settings)) { window->show(); }

    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QMenu* menu(const char* name) const { return window->findChild<QMenu*>(name); }
    template <typename T> T* control(const char* name) const { return window->findChild<T*>(name); }
};

inline void resetDialogAnswers() {
    MessageBox::reset();
    FileDialogs::reset();
}
