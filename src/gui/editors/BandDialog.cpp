#include "gui/editors/BandDialog.h"

#include "gui/app/UiText.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
constexpr int WindowCaption = 1267;
constexpr int MinCaption = 1268;
constexpr int MaxCaption = 1269;
constexpr int OkCaption = 1096;
constexpr int CancelCaption = 1097;
constexpr int EdgeDigits = 3;

QLineEdit* makeEdgeBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(EdgeDigits);
    box->setAlignment(Qt::AlignCenter);
    // Keys are filtered as they are typed; the validator also keeps pasted or dropped text to digits.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), box));
    box->setFixedWidth(60);
    return box;
}
} // namespace

BandDialog::BandDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmSetfreq"));
    Form_Load();
}

void BandDialog::Form_Load() {
    const bool chinese = state_.ChineseMode;
    setWindowTitle(UiText(WindowCaption, chinese));
    setWindowIcon(ProgramIcon());

    LblFreqL = new QLabel(UiText(MinCaption, chinese), this);
    LblFreqL->setObjectName(QStringLiteral("LblFreqL"));
    txtfreqL = makeEdgeBox(QStringLiteral("txtfreqL"), this);
    LblfreqH = new QLabel(UiText(MaxCaption, chinese), this);
    LblfreqH->setObjectName(QStringLiteral("LblfreqH"));
    txtFreqH = makeEdgeBox(QStringLiteral("txtFreqH"), this);
    LblFreqL->setBuddy(txtfreqL);
    LblfreqH->setBuddy(txtFreqH);
    connect(txtFreqH, &QLineEdit::textChanged, this, &BandDialog::txtFreqH_Change);
    for (QLineEdit* box : {txtfreqL, txtFreqH})
        box->installEventFilter(this);

    txtfreqL->setText(QString::number(state_.BandLowMHz));
    txtFreqH->setText(QString::number(state_.BandHighMHz));
    txtfreqL->selectAll();

    cmdOK = new QPushButton(UiText(OkCaption, chinese), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, &BandDialog::cmdOK_Click);
    cmdCancel = new QPushButton(UiText(CancelCaption, chinese), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &BandDialog::cmdCancel_Click);
    for (QPushButton* button : {cmdOK, cmdCancel})
        button->setAutoDefault(true);

    auto* edges = new QGridLayout;
    edges->addWidget(LblFreqL, 0, 0);
    edges->addWidget(txtfreqL, 0, 1);
    edges->addWidget(new QLabel(QStringLiteral("MHz"), this), 0, 2);
    edges->addWidget(LblfreqH, 1, 0);
    edges->addWidget(txtFreqH, 1, 1);
    edges->addWidget(new QLabel(QStringLiteral("MHz"), this), 1, 2);
    edges->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edges);
    layout->addLayout(buttons);
    setMinimumWidth(260);

    setTabOrder(txtfreqL, txtFreqH);
    setTabOrder(txtFreqH, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtfreqL->setFocus();
}

int BandDialog::value(const QLineEdit* box) {
    return box->text().toInt();
}

// While typing the upper edge, anything above 500 becomes 500 at once.
void BandDialog::txtFreqH_Change() {
    if (value(txtFreqH) > HighestEdge) {
        txtFreqH->setText(QString::number(HighestEdge));
        txtFreqH->setCursorPosition(txtFreqH->text().size());
    }
}

void BandDialog::txtFreqH_LostFocus() {
    if (value(txtFreqH) > HighestEdge)
        txtFreqH->setText(QString::number(HighestEdge));
    if (value(txtfreqL) >= value(txtFreqH))
        txtFreqH->setText(QString::number(HighestEdge));
}

void BandDialog::txtfreqL_LostFocus() {
    if (value(txtfreqL) < LowestEdge)
        txtfreqL->setText(QString::number(LowestEdge));
    if (value(txtFreqH) <= value(txtfreqL))
        txtfreqL->setText(QString::number(LowestEdge));
}

void BandDialog::cmdOK_Click() {
    // The box being edited is left first, so its corrections apply even when OK was reached
    // by its access key without moving the focus.
    if (focusWidget() == txtfreqL)
        txtfreqL_LostFocus();
    else if (focusWidget() == txtFreqH)
        txtFreqH_LostFocus();
    // An upper edge above 500 taken from the image can leave the lower edge at or above the
    // corrected upper one; never hand on a band whose lower edge is not below its upper edge.
    if (value(txtfreqL) >= value(txtFreqH)) {
        txtFreqH_LostFocus();
        txtfreqL_LostFocus();
    }
    state_.PendingBandLowMHz = static_cast<std::int16_t>(value(txtfreqL));
    state_.PendingBandHighMHz = static_cast<std::int16_t>(value(txtFreqH));
    accept();
}

void BandDialog::cmdCancel_Click() {
    reject();
}

bool BandDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != txtfreqL && box != txtFreqH)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        box->selectAll();
        break;
    case QEvent::FocusOut: {
        // Switching to another application or opening a popup does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (box == txtfreqL)
            txtfreqL_LostFocus();
        else
            txtFreqH_LostFocus();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Digits and Backspace are typed; Enter moves on as Tab does; every other character is dropped.
// Keys that type nothing (arrows, Delete, Tab) keep their usual meaning.
bool BandDialog::filterKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    const bool digit =
        typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
    return !digit;
}
