/*
 * Shows the model name and the current band, and lets the user start a band change through the
 * access code prompt. That prompt may set the pending band edges in the state. The dialog itself
 * never touches the image. After it closes, run compares the pending edges with the current ones
 * and, once the user accepts a warning, builds a new image for the new band and applies it as one
 * history step.
 */
#include "gui/editors/ModelInformationWindow.h"

#include "core/app/ImageOps.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/AccessCodeDialog.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

ModelInformationWindow::ModelInformationWindow(r526::AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ModelTypeForm"));
    loadState();
}

void ModelInformationWindow::loadState() {
    // Pending edges start equal to the current ones, so closing without a band change makes
    // applyPendingBand return false.
    state_.pendingBandHighMHz = state_.bandHighMHz;
    state_.pendingBandLowMHz = state_.bandLowMHz;

    const Language language = state_.language;
    setWindowTitle(uiText(TextId::ModelInformationCaption, language));
    setWindowIcon(programIcon());

    modelTypeLabel_ = new QLabel(uiText(TextId::ModelTypeLabel, language), this);
    modelTypeLabel_->setObjectName(QStringLiteral("lblModelType"));
    bandLabel_ = new QLabel(uiText(TextId::FrequencyLabel, language), this);
    bandLabel_->setObjectName(QStringLiteral("lblFreq"));
    modelTypeValue_ = new QLabel(uiString(ModelName), this);
    modelTypeValue_->setObjectName(QStringLiteral("LblType"));
    bandValue_ = new QLabel(bandText(state_.bandLowMHz, state_.bandHighMHz), this);
    bandValue_->setObjectName(QStringLiteral("LblFreqRange"));
    for (QLabel* value : {modelTypeValue_, bandValue_})
        value->setFrameShape(QFrame::StyledPanel);

    changeBandButton_ = new QPushButton(uiText(TextId::ChangeBandButton, language), this);
    changeBandButton_->setObjectName(QStringLiteral("CmdSetFreq"));
    changeBandButton_->setAutoDefault(true);
    connect(changeBandButton_, &QPushButton::clicked, this, &ModelInformationWindow::changeBand);
    closeButton_ = new QPushButton(uiText(TextId::CloseButton, language), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &ModelInformationWindow::closeWindow);

    auto* fields = new QGridLayout;
    fields->addWidget(modelTypeLabel_, 0, 0);
    fields->addWidget(modelTypeValue_, 0, 1);
    fields->addWidget(bandLabel_, 1, 0);
    fields->addWidget(bandValue_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(changeBandButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

// For example, edges 400 and 470 give "400 - 470 MHz".
QString ModelInformationWindow::bandText(int lowMHz, int highMHz) {
    return QStringLiteral("%1 - %2 MHz").arg(lowMHz).arg(highMHz);
}

// The prompt (and the band dialog behind it) may change the pending edges; show them.
void ModelInformationWindow::changeBand() {
    AccessCodeDialog prompt(state_, this);
    prompt.exec();
    // Shows the pending edges, not the current ones, which stay unchanged until the dialog has
    // closed.
    bandValue_->setText(bandText(state_.pendingBandLowMHz, state_.pendingBandHighMHz));
}

void ModelInformationWindow::closeWindow() {
    accept();
}

bool ModelInformationWindow::run(r526::AppState& state, ImageHistory& history, QWidget* parent) {
    {
        // The inner scope ends the dialog before the pending band is applied.
        ModelInformationWindow form(state, parent);
        form.exec();
    }
    return applyPendingBand(state, history, parent);
}

bool ModelInformationWindow::applyPendingBand(r526::AppState& state, ImageHistory& history, QWidget* parent) {
    if (state.pendingBandLowMHz == state.bandLowMHz && state.pendingBandHighMHz == state.bandHighMHz)
        return false;
    const QMessageBox::StandardButton answer = MessageBox::show(
        parent, QMessageBox::Warning, QStringLiteral("Alert"), uiText(TextId::AllDataCleared, state.language),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // Only Cancel, which is also the default, stops the change; Ok goes on.
    if (answer == QMessageBox::Cancel)
        return false;
    // The history takes the band from the new image's band bytes.
    r526::AppState changed = state;
    // The new edges are set on a copy, so the state changes only when the history shows the new
    // image.
    changed.bandLowMHz = state.pendingBandLowMHz;
    changed.bandHighMHz = state.pendingBandHighMHz;
    // Fills changed.image for the new edges. That image replaces the whole current one, as the
    // warning said.
    r526::fillNewImage(changed);
    history.apply(changed.image, editName(Text::EditBandChange));
    // Returns true even if apply found the new image equal to the current one and added no step.
    return true;
}

} // namespace r526::gui
