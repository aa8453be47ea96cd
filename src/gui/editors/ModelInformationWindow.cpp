#include "gui/editors/ModelInformationWindow.h"

#include "core/image/ImageOps.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/AccessCodeDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int WindowCaption = 1093;
constexpr int ModelTypeCaption = 1094;
constexpr int FrequencyCaption = 1095;
constexpr int SetFreqCaption = 1263;
constexpr int CloseCaption = 1075;
constexpr int DataClearedMessage = 1262;
const char* const ModelName = "R-526";
} // namespace

ModelInformationWindow::ModelInformationWindow(r526::AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ModelTypeForm"));
    Form_Load();
}

void ModelInformationWindow::Form_Load() {
    state_.PendingBandHighMHz = state_.BandHighMHz;
    state_.PendingBandLowMHz = state_.BandLowMHz;

    const bool chinese = state_.ChineseMode;
    setWindowTitle(UiText(WindowCaption, chinese));
    setWindowIcon(ProgramIcon());

    lblModelType = new QLabel(UiText(ModelTypeCaption, chinese), this);
    lblModelType->setObjectName(QStringLiteral("lblModelType"));
    lblFreq = new QLabel(UiText(FrequencyCaption, chinese), this);
    lblFreq->setObjectName(QStringLiteral("lblFreq"));
    LblType = new QLabel(QString::fromLatin1(ModelName), this);
    LblType->setObjectName(QStringLiteral("LblType"));
    LblFreqRange = new QLabel(bandText(state_.BandLowMHz, state_.BandHighMHz), this);
    LblFreqRange->setObjectName(QStringLiteral("LblFreqRange"));
    for (QLabel* value : {LblType, LblFreqRange})
        value->setFrameShape(QFrame::StyledPanel);

    CmdSetFreq = new QPushButton(UiText(SetFreqCaption, chinese), this);
    CmdSetFreq->setObjectName(QStringLiteral("CmdSetFreq"));
    CmdSetFreq->setAutoDefault(true);
    connect(CmdSetFreq, &QPushButton::clicked, this, &ModelInformationWindow::CmdSetFreq_Click);
    cmdClose = new QPushButton(UiText(CloseCaption, chinese), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &ModelInformationWindow::cmdClose_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(lblModelType, 0, 0);
    fields->addWidget(LblType, 0, 1);
    fields->addWidget(lblFreq, 1, 0);
    fields->addWidget(LblFreqRange, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdSetFreq);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

QString ModelInformationWindow::bandText(int lowMHz, int highMHz) {
    return QStringLiteral("%1 - %2 MHz").arg(lowMHz).arg(highMHz);
}

// The prompt (and the band dialog behind it) may change the pending edges; show them.
void ModelInformationWindow::CmdSetFreq_Click() {
    AccessCodeDialog prompt(state_, this);
    prompt.exec();
    LblFreqRange->setText(bandText(state_.PendingBandLowMHz, state_.PendingBandHighMHz));
}

void ModelInformationWindow::cmdClose_Click() {
    accept();
}

bool ModelInformationWindow::run(r526::AppState& state, QWidget* parent,
                                 const std::function<void()>& afterBandChange) {
    {
        ModelInformationWindow form(state, parent);
        form.exec();
    }
    return applyPendingBand(state, parent, afterBandChange);
}

bool ModelInformationWindow::applyPendingBand(r526::AppState& state, QWidget* parent,
                                              const std::function<void()>& afterBandChange) {
    if (state.PendingBandLowMHz == state.BandLowMHz && state.PendingBandHighMHz == state.BandHighMHz)
        return false;
    const QMessageBox::StandardButton answer = MessageBox::show(
        parent, QMessageBox::Warning, QStringLiteral("Alert"), UiText(DataClearedMessage, state.ChineseMode),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    state.BandLowMHz = state.PendingBandLowMHz;
    state.BandHighMHz = state.PendingBandHighMHz;
    r526::FillNewImage(state);
    if (afterBandChange)
        afterBandChange();
    return true;
}
