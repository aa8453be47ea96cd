#include "gui/editors/ChannelEditor.h"

#include "core/codec/FrequencyCodec.h"
#include "core/codec/Numbers.h"
#include "core/codec/ToneCodec.h"
#include "core/image/ChannelGrid.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ModelName = QStringLiteral("R-526");

// String table ids of the texts the editor shows.
constexpr int TextNoTone = 1077;
constexpr int TextHigh = 1090;
constexpr int TextLow = 1091;
constexpr int TextWide = 1086;
constexpr int TextNarrow = 1087;
constexpr int TextClose = 1075;
constexpr int TextFreeArea = 1078;
constexpr int TextOutOfRange = 1261;

// Longest frequency text: three integer digits, the point and five decimals.
constexpr int MaxFrequencyLength = 9;

// Bits of the flags byte (row byte 12).
constexpr int PowerBit = 0;
constexpr int BandwidthBit = 1;

// The editors sit 20 twips inside (text box) or outside (lists) the cell's edges.
constexpr int EditorInsetTwips = 20;

int twipsToPixels(double twips) {
    return qRound(twips / ChannelEditor::TwipsPerPixel);
}

std::uint8_t SetBitInByte(std::uint8_t value, int bit, int on) {
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    return on == 1 ? static_cast<std::uint8_t>(value | mask) : static_cast<std::uint8_t>(value & ~mask);
}

// The character a key of the grid types: digit keys, keypad digits and the decimal point keys.
QString typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    if (key == Qt::Key_Period)
        return QStringLiteral(".");
    // Keypads of some layouts carry a comma as their decimal key.
    if (key == Qt::Key_Comma && (event.modifiers() & Qt::KeypadModifier))
        return QStringLiteral(".");
    return {};
}

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// A focus change that moves to another control; a popup list opening or the whole window losing
// activation (a message box, another program) leave the editor open.
bool leavesForAnotherControl(const QEvent& event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

std::string toStd(const QString& text) {
    return text.toStdString();
}
QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ChannelEditor::ChannelEditor(r526::AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), rowCommands_(state, *this) {
    setObjectName(QStringLiteral("ChannelForm"));
    buildControls();
    Form_Load();
}

void ChannelEditor::buildControls() {
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    ChannelGrid = new QTableWidget(Rows, Cols, Picture1);
    ChannelGrid->setObjectName(QStringLiteral("ChannelGrid"));
    ChannelGrid->horizontalHeader()->hide();
    ChannelGrid->verticalHeader()->hide();
    ChannelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChannelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ChannelGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    ChannelGrid->setTabKeyNavigation(false);
    ChannelGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChannelGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChannelGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ChannelGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    txtChannel = new QLineEdit(ChannelGrid->viewport());
    txtChannel->setObjectName(QStringLiteral("txtChannel"));
    txtChannel->setAlignment(Qt::AlignCenter);
    txtChannel->hide();

    CboChannel_0 = new QComboBox(ChannelGrid->viewport());
    CboChannel_0->setObjectName(QStringLiteral("CboChannel_0"));
    // Any tone text may be typed as well as picked, so stored tones outside the list show as they are.
    CboChannel_0->setEditable(true);
    CboChannel_0->setInsertPolicy(QComboBox::NoInsert);
    CboChannel_0->hide();

    CboChannel_1 = new QComboBox(ChannelGrid->viewport());
    CboChannel_1->setObjectName(QStringLiteral("CboChannel_1"));
    CboChannel_1->hide();

    LabFreeArea = new QLabel(Picture1);
    LabFreeArea->setObjectName(QStringLiteral("LabFreeArea"));
    LabBlankChannel = new QLabel(Picture1);
    LabBlankChannel->setObjectName(QStringLiteral("LabBlankChannel"));
    cmdClose = new QPushButton(Picture1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(true); // Enter on the focused button presses it

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(Picture1);
    auto* inner = new QVBoxLayout(Picture1);
    inner->addWidget(ChannelGrid);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabFreeArea);
    bottom->addWidget(LabBlankChannel);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    inner->addLayout(bottom);

    ChannelGrid->installEventFilter(this);
    ChannelGrid->viewport()->installEventFilter(this);
    txtChannel->installEventFilter(this);
    CboChannel_0->installEventFilter(this);
    CboChannel_1->installEventFilter(this);
    cmdClose->installEventFilter(this);
    Picture1->installEventFilter(this);

    connect(ChannelGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { ChannelGrid_EnterCell(row, col); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void ChannelEditor::Form_Load() {
    setWindowIcon(ProgramIcon());

    // Column 0 is W/13 - 50 twips, columns 1-6 2W/13 each, for a grid W twips wide.
    const double width = GridWidthTwips;
    ChannelGrid->setColumnWidth(0, twipsToPixels(qRound(width / 13 - 50)));
    for (int col = 1; col < Cols; ++col)
        ChannelGrid->setColumnWidth(col, twipsToPixels(qRound(2 * width / 13)));
    // Rows as tall as the lists laid over them, so that an open list covers exactly its cell.
    const int rowHeight = CboChannel_1->sizeHint().height() - twipsToPixels(EditorInsetTwips);
    ChannelGrid->verticalHeader()->setMinimumSectionSize(1);
    ChannelGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * ChannelGrid->frameWidth();
    ChannelGrid->setFixedSize(twipsToPixels(width), Rows * rowHeight + frame);

    const QBrush fixedBackground = palette().button();
    const QBrush fixedText = palette().buttonText();
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (row == 0 || col == 0) {
                // The fixed header row and channel column can neither be entered nor selected.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedBackground);
                item->setForeground(fixedText);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            ChannelGrid->setItem(row, col, item);
        }
    }

    for (const std::string& tone : r526::BuildToneList(state_.ChineseMode))
        CboChannel_0->addItem(fromStd(tone));

    for (int n = 1; n <= Channels; ++n)
        setCellText(n, 0, QString::number(n));

    ChannelGrid->setCurrentCell(1, 1);
    CurrentRow = 1;
    CurrentCol = 1;
    UpdateFreeArea();
}

void ChannelEditor::ApplyCaptions() {
    setWindowTitle(fromStd(state_.ChannelFormCaption));
    cmdClose->setText(text(TextClose));
    LabFreeArea->setText(text(TextFreeArea));
    const auto headers = r526::ChannelGridHeaders(state_.ChineseMode);
    for (int col = 0; col < Cols; ++col)
        setCellText(0, col, fromStd(headers[static_cast<std::size_t>(col)]));
    CboChannel_0->setItemText(0, text(TextNoTone));
    if (choiceColumn_ != 0) {
        const int chosen = CboChannel_1->currentIndex();
        fillChoiceList(choiceColumn_);
        CboChannel_1->setCurrentIndex(chosen);
    }
}

void ChannelEditor::RefreshChannelGrid() {
    const r526::ChannelCells cells = r526::RefreshChannelGrid(state_);
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col)
            setCellText(row, col,
                        fromStd(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    }
    UpdateFreeArea();
}

void ChannelEditor::HideEditors() {
    txtChannel->hide();
    CboChannel_0->hide();
    CboChannel_1->hide();
}

void ChannelEditor::TransferFocus() {
    const bool hadFocus = editorHasFocus();
    if (!txtChannel->isHidden())
        txtChannel_Validate();
    else if (!CboChannel_0->isHidden())
        CboChannel_Validate(0);
    else if (!CboChannel_1->isHidden())
        CboChannel_Validate(1);
    else
        return;
    // Only take the focus back when the editor had it: the commit that runs because another child
    // window became active must not pull the activation back to this window.
    if (hadFocus)
        returnFocusToGrid();
}

void ChannelEditor::Form_Activate() {
    emit windowListEntryChecked(true);
}

void ChannelEditor::Form_Deactivate() {
    TransferFocus();
    emit windowListEntryChecked(false);
}

bool ChannelEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == ChannelGrid && type == QEvent::KeyPress)
        return ChannelGrid_KeyDown(static_cast<QKeyEvent*>(event));
    if (watched == ChannelGrid->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            // The open editor is committed to its own cell before the click moves the current cell.
            TransferFocus();
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = ChannelGrid->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && index.column() == 0 && index.row() >= 1) {
                channelNumberPressed(index.row(), mouse->modifiers() & Qt::ShiftModifier);
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            ChannelGrid_MouseUp(static_cast<QMouseEvent*>(event));
        }
        return false;
    }
    if (watched == txtChannel) {
        if (type == QEvent::KeyPress)
            return txtChannel_KeyPress(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut && leavesForAnotherControl(*event))
            txtChannel_Validate();
        return false;
    }
    if (watched == CboChannel_0 || watched == CboChannel_1) {
        const int index = watched == CboChannel_0 ? 0 : 1;
        if (type == QEvent::KeyPress)
            return CboChannel_KeyDown(index, static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut && leavesForAnotherControl(*event))
            CboChannel_Validate(index);
        return false;
    }
    if (watched == cmdClose && type == QEvent::MouseButtonPress)
        cmdClose_MouseDown(static_cast<QMouseEvent*>(event));
    if (watched == Picture1 && type == QEvent::MouseButtonRelease)
        Picture1_Click();
    return QWidget::eventFilter(watched, event);
}

void ChannelEditor::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload: the window is never unloaded by a close; its owner hides it instead.
    event->ignore();
    emit closeRequested();
}

bool ChannelEditor::ChannelGrid_KeyDown(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyChannels();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteChannels();
        return true;
    }
    if (event->matches(QKeySequence::Delete) && selectedChannels()) {
        clearSelectedChannels();
        return true;
    }
    if (isEnter(*event)) {
        steerToEditableColumn();
        ShowCellEditor();
        return true;
    }
    const QString typed = typedCharacter(*event);
    if (typed.isEmpty()) {
        // Other characters are ignored; keys without one (arrows, Tab, ...) keep the grid's handling.
        return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
    if (CurrentCol == 2 && cellText(CurrentRow, 1).isEmpty())
        moveToColumn(1);
    if (CurrentCol == 1 || CurrentCol == 2) {
        ShowCellEditor();
        txtChannel->setText(typed);
        txtChannel->setCursorPosition(static_cast<int>(typed.size()));
    }
    return true;
}

void ChannelEditor::ChannelGrid_MouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A release over the fixed headers leaves the current cell alone and opens nothing.
    const QModelIndex index = ChannelGrid->indexAt(event->position().toPoint());
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    steerToEditableColumn();
    ChannelGrid_EnterCell(ChannelGrid->currentRow(), ChannelGrid->currentColumn());
    ShowCellEditor();
}

void ChannelEditor::ChannelGrid_EnterCell(int row, int col) {
    CurrentRow = row;
    CurrentCol = col;
}

bool ChannelEditor::txtChannel_KeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtChannel_Validate();
        returnFocusToGrid();
        moveToColumn(CurrentCol + 1);
        return true;
    case Qt::Key_Escape:
        setCellText(CurrentRow, CurrentCol, EditStartText);
        txtChannel->hide();
        returnFocusToGrid();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty())
        return false; // caret movement and other keys that type nothing
    const QChar c = typed.at(0);
    const bool accepted = typed.size() == 1 && ((c >= u'0' && c <= u'9') || c == u'.');
    if (!accepted)
        return true;
    return txtChannel->text().size() >= MaxFrequencyLength && !txtChannel->hasSelectedText();
}

void ChannelEditor::txtChannel_Validate() {
    if (txtChannel->isHidden())
        return;
    QString t = txtChannel->text();
    const int n = CurrentRow;
    bool outOfRange = false;
    if (!t.isEmpty()) {
        const double v = r526::Val(toStd(t));
        if (v > state_.BandHighMHz) {
            t = fromStd(r526::FormatFixed(state_.BandHighMHz - 0.005, 5));
            outOfRange = true;
        } else if (v < state_.BandLowMHz) {
            t = fromStd(r526::FormatFixed(state_.BandLowMHz, 5));
            outOfRange = true;
        } else {
            t = fromStd(r526::SnapFrequency(toStd(t)));
        }
    }
    // Hidden before the message, so that the focus changes the message box causes find the
    // editor closed and cannot commit a second time.
    txtChannel->hide();
    if (outOfRange)
        showOutOfRange();

    r526::DataImage& image = state_.DataImage;
    if (t.isEmpty()) {
        if (CurrentCol == 1) {
            for (int col = 1; col < Cols; ++col)
                setCellText(n, col, QString());
            for (int byte = 0; byte < r526::DataImage::RowBytes; ++byte)
                image.at(n, byte) = 0xFF;
            setPresenceBit(n, false);
            UpdateFreeArea();
        } else {
            setCellText(n, 2, QString());
            setCellText(n, 4, QString());
            for (int byte : {4, 5, 6, 7, 10, 11})
                image.at(n, byte) = 0xFF;
        }
        return;
    }

    setCellText(n, CurrentCol, t);
    const std::array<std::uint8_t, 4> field = r526::EncodeFrequency(toStd(t));
    if (CurrentCol == 1) {
        setPresenceBit(n, true);
        for (int i = 0; i < 4; ++i)
            image.at(n, i) = field[static_cast<std::size_t>(i)];
        if (cellText(n, 3).isEmpty()) {
            // A blank channel is created: it transmits on its receive frequency, without tones,
            // at high power and wide bandwidth, which is what its remaining 0xFF bytes mean.
            setCellText(n, 2, t);
            for (int i = 0; i < 4; ++i)
                image.at(n, 4 + i) = image.at(n, i);
            setCellText(n, 3, text(TextNoTone));
            setCellText(n, 4, text(TextNoTone));
            setCellText(n, 5, text(TextHigh));
            setCellText(n, 6, text(TextWide));
        }
        // Recounted after every receive frequency, so that the number always matches the grid.
        UpdateFreeArea();
    } else {
        for (int i = 0; i < 4; ++i)
            image.at(n, 4 + i) = field[static_cast<std::size_t>(i)];
        if (cellText(n, 4).isEmpty())
            setCellText(n, 4, text(TextNoTone));
    }
}

bool ChannelEditor::CboChannel_KeyDown(int index, QKeyEvent* event) {
    if (!isEnter(*event))
        return false;
    CboChannel_Validate(index);
    returnFocusToGrid();
    switch (CurrentCol) {
    case 3:
        // An encode tone needs a transmit frequency: without one, go on to the power column.
        moveToColumn(cellText(CurrentRow, 2).isEmpty() ? 5 : 4);
        break;
    case 4:
    case 5:
        moveToColumn(CurrentCol + 1);
        break;
    case 6:
        if (CurrentRow < Channels)
            ChannelGrid->setCurrentCell(CurrentRow + 1, 1);
        break;
    default:
        break;
    }
    return true;
}

void ChannelEditor::CboChannel_Validate(int index) {
    QComboBox* list = index == 0 ? CboChannel_0 : CboChannel_1;
    if (list->isHidden())
        return;
    const QString s = list->currentText();
    const int n = CurrentRow;
    const bool chinese = state_.ChineseMode;
    r526::DataImage& image = state_.DataImage;
    setCellText(n, CurrentCol, s);
    switch (CurrentCol) {
    case 3:
    case 4: {
        const int k = CurrentCol == 3 ? 0 : 2;
        const r526::ToneBytes tone = r526::EncodeTone(toStd(s), image.at(n, 9 + k), chinese);
        image.at(n, 8 + k) = tone.low;
        image.at(n, 9 + k) = tone.high;
        // The cell shows the tone as stored: a typed text that is no tone of the list (such as
        // "67" or "abc") reads back as what the radio will use ("67.0", none).
        setCellText(n, CurrentCol, fromStd(r526::ReadChannelTone(image, n, k == 0 ? "Dec" : "Enc", chinese)));
        break;
    }
    case 5:
        image.at(n, 12) = SetBitInByte(image.at(n, 12), PowerBit, s == text(TextLow) ? 0 : 1);
        break;
    case 6:
        image.at(n, 12) = SetBitInByte(image.at(n, 12), BandwidthBit, s == text(TextNarrow) ? 0 : 1);
        break;
    default:
        break;
    }
    list->hide();
}

void ChannelEditor::Picture1_Click() {
    TransferFocus();
}

void ChannelEditor::cmdClose_Click() {
    close();
}

void ChannelEditor::cmdClose_MouseDown(QMouseEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->button() == Qt::MiddleButton && held == (Qt::ControlModifier | Qt::AltModifier))
        emit memoryMapRequested();
}

void ChannelEditor::ShowCellEditor() {
    const QString current = cellText(CurrentRow, CurrentCol);
    const QRect cell = ChannelGrid->visualItemRect(ChannelGrid->item(CurrentRow, CurrentCol));
    const int inset = twipsToPixels(EditorInsetTwips);
    switch (CurrentCol) {
    case 1:
    case 2:
        txtChannel->setGeometry(cell.x(), cell.y(), cell.width() - inset, cell.height() - inset);
        txtChannel->setText(current);
        txtChannel->show();
        txtChannel->selectAll();
        txtChannel->setFocus(Qt::OtherFocusReason);
        EditStartText = current;
        break;
    case 3:
    case 4: {
        if (current.isEmpty())
            return;
        CboChannel_0->setGeometry(cell.x() - inset, cell.y() - inset, cell.width() + inset,
                                  CboChannel_0->sizeHint().height());
        const int entry = CboChannel_0->findText(current);
        if (entry >= 0)
            CboChannel_0->setCurrentIndex(entry);
        CboChannel_0->setEditText(current);
        CboChannel_0->show();
        CboChannel_0->lineEdit()->selectAll();
        CboChannel_0->setFocus(Qt::OtherFocusReason);
        break;
    }
    case 5:
    case 6:
        fillChoiceList(CurrentCol);
        CboChannel_1->setGeometry(cell.x() - inset, cell.y() - inset, cell.width() + inset,
                                  CboChannel_1->sizeHint().height());
        CboChannel_1->setCurrentIndex(current == CboChannel_1->itemText(0) ? 0 : 1);
        CboChannel_1->show();
        CboChannel_1->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void ChannelEditor::UpdateFreeArea() {
    r526::ChannelCells cells;
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col)
            cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = toStd(cellText(row, col));
    }
    LabBlankChannel->setText(QString::number(r526::UpdateFreeArea(cells)));
}

void ChannelEditor::steerToEditableColumn() {
    if (!cellText(CurrentRow, 1).isEmpty()) {
        // A tone can be encoded only on a channel that transmits.
        if (CurrentCol == 4 && cellText(CurrentRow, 2).isEmpty())
            moveToColumn(2);
    } else if (CurrentCol != 1) {
        // A blank channel can only be given a receive frequency.
        moveToColumn(1);
    }
}

void ChannelEditor::moveToColumn(int col) {
    ChannelGrid->setCurrentCell(CurrentRow, col);
    CurrentCol = col;
}

void ChannelEditor::returnFocusToGrid() {
    ChannelGrid->setFocus(Qt::OtherFocusReason);
}

bool ChannelEditor::editorHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && ChannelGrid->isAncestorOf(focus);
}

void ChannelEditor::fillChoiceList(int col) {
    CboChannel_1->clear();
    if (col == 5)
        CboChannel_1->addItems({text(TextHigh), text(TextLow)});
    else
        CboChannel_1->addItems({text(TextWide), text(TextNarrow)});
    choiceColumn_ = col;
}

void ChannelEditor::showOutOfRange() {
    MessageBox::show(this, QMessageBox::Warning, ModelName, text(TextOutOfRange), QMessageBox::Ok);
}

void ChannelEditor::setPresenceBit(int channel, bool on) {
    const int address = channel <= 8 ? PresenceAddressLow : PresenceAddressHigh;
    const int bit = channel <= 8 ? channel - 1 : channel - 9;
    state_.DataImage[address] = SetBitInByte(state_.DataImage[address], bit, on ? 1 : 0);
}

std::optional<r526::gui::ChannelSpan> ChannelEditor::selectedChannels() const {
    // Single clicks select one cell at most, so a selected row can only come from the numbers.
    std::optional<r526::gui::ChannelSpan> span;
    for (int row = 1; row <= Channels; ++row) {
        if (!ChannelGrid->selectionModel()->isRowSelected(row, QModelIndex()))
            continue;
        if (!span)
            span = r526::gui::ChannelSpan{row, row};
        span->last = row;
    }
    return span;
}

void ChannelEditor::selectChannels(r526::gui::ChannelSpan span) {
    // The current cell stays where it is, so that a click on the numbers opens no cell editor.
    ChannelGrid->selectionModel()->select(QItemSelection(ChannelGrid->model()->index(span.first, 1),
                                                         ChannelGrid->model()->index(span.last, Cols - 1)),
                                          QItemSelectionModel::ClearAndSelect);
}

void ChannelEditor::channelNumberPressed(int row, bool extend) {
    if (!extend || selectionAnchor_ == 0)
        selectionAnchor_ = row;
    selectChannels({std::min(selectionAnchor_, row), std::max(selectionAnchor_, row)});
    returnFocusToGrid();
}

int ChannelEditor::currentChannel() const {
    return std::clamp(CurrentRow, 1, static_cast<int>(Channels));
}

void ChannelEditor::copyChannels() {
    TransferFocus();
    rowCommands_.copy(
        selectedChannels().value_or(r526::gui::ChannelSpan{currentChannel(), currentChannel()}));
}

void ChannelEditor::pasteChannels() {
    TransferFocus();
    const int at = selectedChannels() ? selectedChannels()->first : currentChannel();
    const std::optional<r526::gui::ChannelSpan> pasted = rowCommands_.paste(at);
    if (!pasted)
        return;
    RefreshChannelGrid();
    selectChannels(*pasted);
}

void ChannelEditor::clearSelectedChannels() {
    TransferFocus();
    const std::optional<r526::gui::ChannelSpan> span = selectedChannels();
    if (!span || !rowCommands_.clear(*span))
        return;
    RefreshChannelGrid();
    selectChannels(*span);
}

QString ChannelEditor::cellText(int row, int col) const {
    return ChannelGrid->item(row, col)->text();
}

void ChannelEditor::setCellText(int row, int col, const QString& text) {
    ChannelGrid->item(row, col)->setText(text);
}

QString ChannelEditor::text(int id) const {
    return UiText(id, state_.ChineseMode);
}
