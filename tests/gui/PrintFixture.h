#pragma once

// Shared set-up of the printing tests: a program state with a few channels and the real channel
// editor (whose grid the report copies) inside a stand-in main window, and a PDF reader.

#include "ChannelFixture.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"

#include <QProcess>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <memory>

using namespace r526::gui;

struct ProgramWithGrid {
    r526::AppState state;
    QWidget window;
    ImageHistory history{state};
    ChannelEditor* form = nullptr;

    explicit ProgramWithGrid(bool chinese = false) {
        state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
        r526::fillNewImage(state);
        const char* frequencies[] = {"401.12500", "446.00625", "469.99375"};
        for (int channel = 1; channel <= 3; ++channel)
            programChannel(state.image, channel, frequencies[channel - 1]);
        r526::keepSavedImage(state);
        form = new ChannelEditor(state, history, &window);
        form->applyCaptions();
        form->refreshChannelGrid();
    }

    QTableWidget* grid() const { return window.findChild<QTableWidget*>("ChannelGrid"); }
};

// The text of a PDF file as pdftotext reads it (empty when it cannot be read).
inline QString pdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
