#include "gui/editors/MemoryMapWindow.h"

#include "core/image/MemoryLayout.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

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

namespace r526::gui {

namespace {
// One table row per image row; the byte at row r, column c has the address r x 16 + c.
constexpr int Rows = r526::layout::ImageRows;
constexpr int Columns = r526::layout::ImageRowBytes;
constexpr int VisibleRows = 16;
constexpr int CellWidth = 28;
constexpr int CellHeight = 21;

const QString HexDigits = QStringLiteral("0123456789ABCDEF");

QString byteText(std::uint8_t value) {
    return QString(HexDigits.at(value >> 4)) + HexDigits.at(value & 0x0F);
}

int cellAddress(int row, int column) {
    return row * Columns + column;
}
} // namespace

MemoryMapWindow::MemoryMapWindow(r526::AppState& state, ImageHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Dialog), state_(state), history_(history) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    loadState();
}

MemoryMapWindow* MemoryMapWindow::showMap(r526::AppState& state, ImageHistory& history, QWidget* parent) {
    MemoryMapWindow* map =
        parent ? parent->findChild<MemoryMapWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!map) {
        map = new MemoryMapWindow(state, history, parent);
        map->setAttribute(Qt::WA_DeleteOnClose);
    }
    map->show();
    map->raise();
    map->activateWindow();
    return map;
}

void MemoryMapWindow::loadState() {
    setWindowTitle(QStringLiteral("Memory Map"));
    setWindowIcon(programIcon());

    byteGrid_ = new QTableWidget(Rows, Columns, this);
    byteGrid_->setObjectName(QStringLiteral("msgMemory"));
    byteGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    byteGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    byteGrid_->setTabKeyNavigation(false);
    byteGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    byteGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Header row "0".."F", label column "00_".."3F_" (the row's addresses with the last digit open).
    QStringList columnLabels;
    for (int column = 0; column < Columns; ++column)
        columnLabels << QString(HexDigits.at(column));
    QStringList rowLabels;
    for (int row = 0; row < Rows; ++row)
        rowLabels << byteText(static_cast<std::uint8_t>(row)) + QLatin1Char('_');
    byteGrid_->setHorizontalHeaderLabels(columnLabels);
    byteGrid_->setVerticalHeaderLabels(rowLabels);

    QHeaderView* top = byteGrid_->horizontalHeader();
    QHeaderView* side = byteGrid_->verticalHeader();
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
            auto* cell = new QTableWidgetItem(byteText(state_.image[cellAddress(row, column)]));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            byteGrid_->setItem(row, column, cell);
        }
    }
    byteGrid_->setCurrentCell(0, 0);

    const int frame = 2 * byteGrid_->frameWidth();
    const int scrollBar = byteGrid_->verticalScrollBar()->sizeHint().width();
    byteGrid_->setFixedSize(frame + 2 * CellWidth + Columns * CellWidth + scrollBar,
                            frame + CellHeight + VisibleRows * CellHeight);

    byteEditor_ = new QLineEdit(byteGrid_->viewport());
    byteEditor_->setObjectName(QStringLiteral("txtMemory"));
    byteEditor_->setAlignment(Qt::AlignCenter);
    byteEditor_->setFrame(false);
    byteEditor_->setContextMenuPolicy(Qt::NoContextMenu);
    // Keys are filtered as they are typed; the validator also keeps anything pasted to two hex digits.
    byteEditor_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), byteEditor_));
    byteEditor_->hide();

    addressLabel_ = new QLabel(QStringLiteral("0000"), this);
    addressLabel_->setObjectName(QStringLiteral("lblAddr"));
    addressLabel_->setFrameShape(QFrame::StyledPanel);
    addressLabel_->setAlignment(Qt::AlignCenter);
    addressLabel_->setMinimumWidth(60);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {okButton_, cancelButton_})
        button->setAutoDefault(true); // Enter on the focused button presses it
    connect(okButton_, &QPushButton::clicked, this, &MemoryMapWindow::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &MemoryMapWindow::cancel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addressLabel_);
    bottom->addStretch(1);
    bottom->addWidget(okButton_);
    bottom->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(byteGrid_);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the first cell was made current: the address reads "0000" until the
    // current cell first changes.
    connect(byteGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { mapCellEntered(row, column); });
    connect(byteGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &MemoryMapWindow::mapScrolled);
    connect(byteGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MemoryMapWindow::mapScrolled);
    byteGrid_->installEventFilter(this);
    byteGrid_->viewport()->installEventFilter(this);
    byteEditor_->installEventFilter(this);
    byteGrid_->setFocus();
}

bool MemoryMapWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == byteGrid_ && event->type() == QEvent::KeyPress)
        return mapKeyPressed(static_cast<QKeyEvent*>(event));
    if (watched == byteGrid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        mapMouseReleased(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    if (watched == byteEditor_) {
        if (event->type() == QEvent::KeyPress)
            return byteKeyPressed(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && editing_) {
            // Switching to another window or opening a popup does not leave the editor.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                byteCommitted();
                byteEditorLeft();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keys are taken by key code: Enter (or the keypad separator) opens the editor on the cell's
// digits; a hexadecimal digit key opens it and starts the new value with that digit.
bool MemoryMapWindow::mapKeyPressed(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = key->key();
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    QChar start;
    if (code == Qt::Key_Return || code == Qt::Key_Enter || (keypad && code == Qt::Key_Comma)) {
        showCellEditor(byteGrid_->currentRow(), byteGrid_->currentColumn());
        return true;
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        start = QChar(u'0' + (code - Qt::Key_0));
    else if (code >= Qt::Key_A && code <= Qt::Key_F)
        start = QChar(u'A' + (code - Qt::Key_A));
    else
        return false;
    showCellEditor(byteGrid_->currentRow(), byteGrid_->currentColumn());
    byteEditor_->setText(QString(start));
    byteEditor_->setCursorPosition(1);
    return true;
}

// A left click opens the editor on the clicked cell, which the grid has just made current.
void MemoryMapWindow::mapMouseReleased(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    showCellEditor(byteGrid_->currentRow(), byteGrid_->currentColumn());
}

void MemoryMapWindow::mapCellEntered(int row, int column) {
    if (row < 0 || column < 0)
        return;
    addressLabel_->setText(byteGrid_->verticalHeaderItem(row)->text().left(3) +
                           byteGrid_->horizontalHeaderItem(column)->text().right(1));
}

// The editor stays where it was placed, so scrolling the cells under it discards the edit.
void MemoryMapWindow::mapScrolled() {
    if (editing_)
        cancelEdit();
}

void MemoryMapWindow::showCellEditor(int row, int column) {
    byteGrid_->setCurrentCell(row, column);
    byteEditor_->setGeometry(byteGrid_->visualItemRect(byteGrid_->item(row, column)));
    editStartText_ = byteGrid_->item(row, column)->text();
    byteEditor_->setText(editStartText_);
    editRow_ = row;
    editColumn_ = column;
    editing_ = true;
    byteEditor_->show();
    byteEditor_->selectAll();
    byteEditor_->setFocus();
}

// Hexadecimal digits (lower case taken as capitals), at most two unless some text is selected;
// Backspace; Enter commits and moves on; Esc discards. Every other character is dropped. Keys
// that type nothing (arrows, Delete, Home, Tab) keep their usual meaning.
bool MemoryMapWindow::byteKeyPressed(const QKeyEvent* key) {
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
    if (byteEditor_->text().size() >= 2 && !byteEditor_->hasSelectedText())
        return true;
    byteEditor_->insert(typed.toUpper());
    return true;
}

// A committed cell always holds two digits: empty becomes FF, one digit c becomes 0c.
void MemoryMapWindow::byteCommitted() {
    editing_ = false;
    QString value = byteEditor_->text().toUpper();
    if (value.isEmpty())
        value = QStringLiteral("FF");
    else if (value.size() == 1)
        value.prepend(QLatin1Char('0'));
    byteGrid_->item(editRow_, editColumn_)->setText(value);
}

void MemoryMapWindow::byteEditorLeft() {
    editing_ = false;
    byteEditor_->hide();
}

void MemoryMapWindow::endEditByEnter() {
    byteCommitted();
    byteGrid_->setFocus();
    byteEditor_->hide();
    int row = editRow_;
    int column = editColumn_ + 1;
    if (column == Columns) {
        column = 0;
        ++row;
    }
    if (row < Rows)
        byteGrid_->setCurrentCell(row, column);
}

void MemoryMapWindow::cancelEdit() {
    editing_ = false;
    byteGrid_->item(editRow_, editColumn_)->setText(editStartText_);
    byteGrid_->setFocus();
    byteEditor_->hide();
}

int MemoryMapWindow::hexValue(QChar digit) {
    return HexDigits.indexOf(digit);
}

// Every cell is written, changed or not; nothing else is touched.
void MemoryMapWindow::confirm() {
    if (editing_) {
        byteCommitted();
        byteEditorLeft();
    }
    r526::DataImage image;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QString text = byteGrid_->item(row, column)->text();
            image[cellAddress(row, column)] =
                static_cast<std::uint8_t>(16 * hexValue(text.at(0)) + hexValue(text.at(1)));
        }
    }
    history_.apply(image, editName(Text::EditMemoryMapEdit), ImageHistory::Form::AsTyped);
    close();
}

void MemoryMapWindow::cancel() {
    close();
}

} // namespace r526::gui
