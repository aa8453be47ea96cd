#include "gui/editors/MemoryMapWindow.h"

#include "gui/app/UiText.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int Rows = r526::DataImage::Rows;
constexpr int Columns = r526::DataImage::RowBytes;
constexpr int VisibleRows = 16;
constexpr int CellWidth = 28;
constexpr int CellHeight = 21;

const QString HexDigits = QStringLiteral("0123456789ABCDEF");

QString byteText(std::uint8_t value) {
    return QString(HexDigits.at(value >> 4)) + HexDigits.at(value & 0x0F);
}
} // namespace

MemoryMapWindow::MemoryMapWindow(r526::AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Dialog), state_(state) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    Form_Load();
}

MemoryMapWindow* MemoryMapWindow::showMap(r526::AppState& state, QWidget* parent) {
    MemoryMapWindow* map =
        parent ? parent->findChild<MemoryMapWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!map) {
        map = new MemoryMapWindow(state, parent);
        map->setAttribute(Qt::WA_DeleteOnClose);
    }
    map->show();
    map->raise();
    map->activateWindow();
    return map;
}

void MemoryMapWindow::Form_Load() {
    setWindowTitle(QStringLiteral("Memory Map"));
    setWindowIcon(ProgramIcon());

    msgMemory = new QTableWidget(Rows, Columns, this);
    msgMemory->setObjectName(QStringLiteral("msgMemory"));
    msgMemory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgMemory->setSelectionMode(QAbstractItemView::SingleSelection);
    msgMemory->setTabKeyNavigation(false);
    msgMemory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgMemory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Header row "0".."F", label column "00_".."3F_" (the row's addresses with the last digit open).
    QStringList columnLabels;
    for (int column = 0; column < Columns; ++column)
        columnLabels << QString(HexDigits.at(column));
    QStringList rowLabels;
    for (int row = 0; row < Rows; ++row)
        rowLabels << byteText(static_cast<std::uint8_t>(row)) + QLatin1Char('_');
    msgMemory->setHorizontalHeaderLabels(columnLabels);
    msgMemory->setVerticalHeaderLabels(rowLabels);

    QHeaderView* top = msgMemory->horizontalHeader();
    QHeaderView* side = msgMemory->verticalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsClickable(false);
    side->setSectionsClickable(false);
    top->setDefaultSectionSize(CellWidth);
    side->setDefaultSectionSize(CellHeight);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setFixedWidth(2 * CellWidth);
    top->setFixedHeight(CellHeight);

    // The table is a snapshot of the image as it is now.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto* cell = new QTableWidgetItem(byteText(state_.DataImage.at(row, column)));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            msgMemory->setItem(row, column, cell);
        }
    }
    msgMemory->setCurrentCell(0, 0);

    const int frame = 2 * msgMemory->frameWidth();
    const int scrollBar = msgMemory->verticalScrollBar()->sizeHint().width();
    msgMemory->setFixedSize(frame + 2 * CellWidth + Columns * CellWidth + scrollBar,
                            frame + CellHeight + VisibleRows * CellHeight);

    txtMemory = new QLineEdit(msgMemory->viewport());
    txtMemory->setObjectName(QStringLiteral("txtMemory"));
    txtMemory->setAlignment(Qt::AlignCenter);
    txtMemory->setFrame(false);
    txtMemory->setContextMenuPolicy(Qt::NoContextMenu);
    // Keys are filtered as they are typed; the validator also keeps anything pasted to two hex digits.
    txtMemory->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), txtMemory));
    txtMemory->hide();

    lblAddr = new QLabel(QStringLiteral("0000"), this);
    lblAddr->setObjectName(QStringLiteral("lblAddr"));
    lblAddr->setFrameShape(QFrame::StyledPanel);
    lblAddr->setAlignment(Qt::AlignCenter);
    lblAddr->setMinimumWidth(60);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdOK, cmdCancel})
        button->setAutoDefault(true); // Enter on the focused button presses it
    connect(cmdOK, &QPushButton::clicked, this, &MemoryMapWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &MemoryMapWindow::cmdCancel_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblAddr);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(msgMemory);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the first cell was made current: the address reads "0000" until the
    // current cell first changes.
    connect(msgMemory, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { msgMemory_EnterCell(row, column); });
    connect(msgMemory->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MemoryMapWindow::msgMemory_Scroll);
    connect(msgMemory->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MemoryMapWindow::msgMemory_Scroll);
    msgMemory->installEventFilter(this);
    msgMemory->viewport()->installEventFilter(this);
    txtMemory->installEventFilter(this);
    msgMemory->setFocus();
}

bool MemoryMapWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == msgMemory && event->type() == QEvent::KeyPress)
        return msgMemory_KeyDown(static_cast<QKeyEvent*>(event));
    if (watched == msgMemory->viewport() && event->type() == QEvent::MouseButtonRelease) {
        msgMemory_MouseUp(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    if (watched == txtMemory) {
        if (event->type() == QEvent::KeyPress)
            return txtMemory_KeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && editing_) {
            // Switching to another window or opening a popup does not leave the editor.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                txtMemory_Validate();
                txtMemory_LostFocus();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keys are taken by key code: Enter (or the keypad separator) opens the editor on the cell's
// digits; a hexadecimal digit key opens it and starts the new value with that digit.
bool MemoryMapWindow::msgMemory_KeyDown(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = key->key();
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    QChar start;
    if (code == Qt::Key_Return || code == Qt::Key_Enter || (keypad && code == Qt::Key_Comma)) {
        ShowCellEditor(msgMemory->currentRow(), msgMemory->currentColumn());
        return true;
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        start = QChar(u'0' + (code - Qt::Key_0));
    else if (code >= Qt::Key_A && code <= Qt::Key_F)
        start = QChar(u'A' + (code - Qt::Key_A));
    else
        return false;
    ShowCellEditor(msgMemory->currentRow(), msgMemory->currentColumn());
    txtMemory->setText(QString(start));
    txtMemory->setCursorPosition(1);
    return true;
}

// A left click opens the editor on the clicked cell, which the grid has just made current.
void MemoryMapWindow::msgMemory_MouseUp(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    ShowCellEditor(msgMemory->currentRow(), msgMemory->currentColumn());
}

void MemoryMapWindow::msgMemory_EnterCell(int row, int column) {
    if (row < 0 || column < 0)
        return;
    lblAddr->setText(msgMemory->verticalHeaderItem(row)->text().left(3) +
                     msgMemory->horizontalHeaderItem(column)->text().right(1));
}

// The editor stays where it was placed, so scrolling the cells under it discards the edit.
void MemoryMapWindow::msgMemory_Scroll() {
    if (editing_)
        cancelEdit();
}

void MemoryMapWindow::ShowCellEditor(int row, int column) {
    msgMemory->setCurrentCell(row, column);
    txtMemory->setGeometry(msgMemory->visualItemRect(msgMemory->item(row, column)));
    EditStartText = msgMemory->item(row, column)->text();
    txtMemory->setText(EditStartText);
    editRow_ = row;
    editColumn_ = column;
    editing_ = true;
    txtMemory->show();
    txtMemory->selectAll();
    txtMemory->setFocus();
}

// Hexadecimal digits (lower case taken as capitals), at most two unless some text is selected;
// Backspace; Enter commits and moves on; Esc discards. Every other character is dropped. Keys
// that type nothing (arrows, Delete, Home, Tab) keep their usual meaning.
bool MemoryMapWindow::txtMemory_KeyPress(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEditByEnter();
        return true;
    case Qt::Key_Escape:
        cancelEdit();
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
    if (typed.size() != 1 || hexValue(typed.at(0).toUpper()) < 0)
        return true;
    if (txtMemory->text().size() >= 2 && !txtMemory->hasSelectedText())
        return true;
    txtMemory->insert(typed.toUpper());
    return true;
}

// A committed cell always holds two digits: empty becomes FF, one digit c becomes 0c.
void MemoryMapWindow::txtMemory_Validate() {
    editing_ = false;
    QString value = txtMemory->text().toUpper();
    if (value.isEmpty())
        value = QStringLiteral("FF");
    else if (value.size() == 1)
        value.prepend(QLatin1Char('0'));
    msgMemory->item(editRow_, editColumn_)->setText(value);
}

void MemoryMapWindow::txtMemory_LostFocus() {
    editing_ = false;
    txtMemory->hide();
}

void MemoryMapWindow::endEditByEnter() {
    txtMemory_Validate();
    msgMemory->setFocus();
    txtMemory->hide();
    int row = editRow_;
    int column = editColumn_ + 1;
    if (column == Columns) {
        column = 0;
        ++row;
    }
    if (row < Rows)
        msgMemory->setCurrentCell(row, column);
}

void MemoryMapWindow::cancelEdit() {
    editing_ = false;
    msgMemory->item(editRow_, editColumn_)->setText(EditStartText);
    msgMemory->setFocus();
    txtMemory->hide();
}

int MemoryMapWindow::hexValue(QChar digit) {
    return HexDigits.indexOf(digit);
}

// All 1024 cells are written, changed or not; nothing else is touched.
void MemoryMapWindow::cmdOK_Click() {
    if (editing_) {
        txtMemory_Validate();
        txtMemory_LostFocus();
    }
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QString text = msgMemory->item(row, column)->text();
            state_.DataImage.at(row, column) =
                static_cast<std::uint8_t>(16 * hexValue(text.at(0)) + hexValue(text.at(1)));
        }
    }
    close();
}

void MemoryMapWindow::cmdCancel_Click() {
    close();
}
