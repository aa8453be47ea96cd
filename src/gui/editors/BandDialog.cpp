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

namespace r526::gui {

namespace {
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
    loadState();
}

void BandDialog::loadState() {
    const Language language = state_.language;
    setWindowTitle(uiText(TextId::BandCaption, language));
    setWindowIcon(programIcon());

    lowEdgeLabel_ = new QLabel(uiText(TextId::BandLowEdgeLabel, language), this);
    lowEdgeLabel_->setObjectName(QStringLiteral("LblFreqL"));
    lowEdgeBox_ = makeEdgeBox(QStringLiteral("txtfreqL"), this);
    highEdgeLabel_ = new QLabel(uiText(TextId::BandHighEdgeLabel, language), this);
    highEdgeLabel_->setObjectName(QStringLiteral("LblfreqH"));
    highEdgeBox_ = makeEdgeBox(QStringLiteral("txtFreqH"), this);
    lowEdgeLabel_->setBuddy(lowEdgeBox_);
    highEdgeLabel_->setBuddy(highEdgeBox_);
    connect(highEdgeBox_, &QLineEdit::textChanged, this, &BandDialog::highEdgeEdited);
    for (QLineEdit* box : {lowEdgeBox_, highEdgeBox_})
        box->installEventFilter(this);

    lowEdgeBox_->setText(QString::number(state_.bandLowMHz));
    highEdgeBox_->setText(QString::number(state_.bandHighMHz));
    lowEdgeBox_->selectAll();

    okButton_ = new QPushButton(uiText(TextId::OkButton, language), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    connect(okButton_, &QPushButton::clicked, this, &BandDialog::confirm);
    cancelButton_ = new QPushButton(uiText(TextId::CancelButton, language), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancelButton_, &QPushButton::clicked, this, &BandDialog::cancel);
    for (QPushButton* button : {okButton_, cancelButton_})
        button->setAutoDefault(true);

    auto* edges = new QGridLayout;
    edges->addWidget(lowEdgeLabel_, 0, 0);
    edges->addWidget(lowEdgeBox_, 0, 1);
    edges->addWidget(new QLabel(QStringLiteral("MHz"), this), 0, 2);
    edges->addWidget(highEdgeLabel_, 1, 0);
    edges->addWidget(highEdgeBox_, 1, 1);
    edges->addWidget(new QLabel(QStringLiteral("MHz"), this), 1, 2);
    edges->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edges);
    layout->addLayout(buttons);
    setMinimumWidth(260);

    setTabOrder(lowEdgeBox_, highEdgeBox_);
    setTabOrder(highEdgeBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    lowEdgeBox_->setFocus();
}

int BandDialog::value(const QLineEdit* box) {
    return box->text().toInt();
}

// While typing the upper edge, anything above 500 becomes 500 at once.
void BandDialog::highEdgeEdited() {
    if (value(highEdgeBox_) > HighestEdge) {
        highEdgeBox_->setText(QString::number(HighestEdge));
        highEdgeBox_->setCursorPosition(highEdgeBox_->text().size());
    }
}

void BandDialog::highEdgeLeft() {
    if (value(highEdgeBox_) > HighestEdge)
        highEdgeBox_->setText(QString::number(HighestEdge));
    if (value(lowEdgeBox_) >= value(highEdgeBox_))
        highEdgeBox_->setText(QString::number(HighestEdge));
}

void BandDialog::lowEdgeLeft() {
    if (value(lowEdgeBox_) < LowestEdge)
        lowEdgeBox_->setText(QString::number(LowestEdge));
    if (value(highEdgeBox_) <= value(lowEdgeBox_))
        lowEdgeBox_->setText(QString::number(LowestEdge));
}

void BandDialog::confirm() {
    // The box being edited is left first, so its corrections apply even when OK was reached
    // by its access key without moving the focus.
    if (focusWidget() == lowEdgeBox_)
        lowEdgeLeft();
    else if (focusWidget() == highEdgeBox_)
        highEdgeLeft();
    // An upper edge above 500 taken from the image can leave the lower edge at or above the
    // corrected upper one; never hand on a band whose lower edge is not below its upper edge.
    if (value(lowEdgeBox_) >= value(highEdgeBox_)) {
        highEdgeLeft();
        lowEdgeLeft();
    }
    state_.pendingBandLowMHz = static_cast<std::int16_t>(value(lowEdgeBox_));
    state_.pendingBandHighMHz = static_cast<std::int16_t>(value(highEdgeBox_));
    accept();
}

void BandDialog::cancel() {
    reject();
}

bool BandDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != lowEdgeBox_ && box != highEdgeBox_)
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
        if (box == lowEdgeBox_)
            lowEdgeLeft();
        else
            highEdgeLeft();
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

} // namespace r526::gui
