#include "gui/editors/ChannelEditor.h"

#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/codec/ToneCodec.h"
#include "core/model/ChannelGrid.h"
#include "core/model/FrequencyEntry.h"
#include "core/model/RadioMemory.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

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

namespace r526::gui {

namespace {

// Longest frequency text: three integer digits, the point and five decimals.
constexpr int MaxFrequencyLength = 9;

// The editors sit 20 twips inside (text box) or outside (lists) the cell's edges.
constexpr int EditorInsetTwips = 20;

int twipsToPixels(double twips) {
    return qRound(twips / ChannelEditor::TwipsPerPixel);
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

// The choice lists carry the value each entry stands for, so a choice never depends on its caption.
template <typename Value> QVariant choiceData(Value value) {
    return static_cast<int>(value);
}

template <typename Value> Value chosenValue(const QComboBox& list) {
    return static_cast<Value>(list.currentData().toInt());
}

} // namespace

ChannelEditor::ChannelEditor(r526::AppState& state, ImageHistory& history, QWidget* parent)
    : QWidget(parent), state_(state), history_(history), rowCommands_(state, history, *this) {
    setObjectName(QStringLiteral("ChannelForm"));
    buildControls();
    loadState();
    connect(&history_, &ImageHistory::imageChanged, this, &ChannelEditor::showImageAsStored);
}

void ChannelEditor::buildControls() {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Picture1"));

    grid_ = new QTableWidget(Rows, Cols, panel_);
    grid_->setObjectName(QStringLiteral("ChannelGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setTabKeyNavigation(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    frequencyEditor_ = new QLineEdit(grid_->viewport());
    frequencyEditor_->setObjectName(QStringLiteral("txtChannel"));
    frequencyEditor_->setAlignment(Qt::AlignCenter);
    frequencyEditor_->hide();

    toneBox_ = new QComboBox(grid_->viewport());
    toneBox_->setObjectName(QStringLiteral("CboChannel_0"));
    // Any tone text may be typed as well as picked, so stored tones outside the list show as they are.
    toneBox_->setEditable(true);
    toneBox_->setInsertPolicy(QComboBox::NoInsert);
    toneBox_->hide();

    choiceBox_ = new QComboBox(grid_->viewport());
    choiceBox_->setObjectName(QStringLiteral("CboChannel_1"));
    choiceBox_->hide();

    freeAreaLabel_ = new QLabel(panel_);
    freeAreaLabel_->setObjectName(QStringLiteral("LabFreeArea"));
    blankChannelLabel_ = new QLabel(panel_);
    blankChannelLabel_->setObjectName(QStringLiteral("LabBlankChannel"));
    closeButton_ = new QPushButton(panel_);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setAutoDefault(true); // Enter on the focused button presses it

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(panel_);
    auto* inner = new QVBoxLayout(panel_);
    inner->addWidget(grid_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(freeAreaLabel_);
    bottom->addWidget(blankChannelLabel_);
    bottom->addStretch();
    bottom->addWidget(closeButton_);
    inner->addLayout(bottom);

    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    frequencyEditor_->installEventFilter(this);
    toneBox_->installEventFilter(this);
    choiceBox_->installEventFilter(this);
    closeButton_->installEventFilter(this);
    panel_->installEventFilter(this);

    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { cellEntered(row, col); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void ChannelEditor::loadState() {
    setWindowIcon(programIcon());

    // Column 0 is W/13 - 50 twips, columns 1-6 2W/13 each, for a grid W twips wide.
    const double width = GridWidthTwips;
    grid_->setColumnWidth(0, twipsToPixels(qRound(width / 13 - 50)));
    for (int col = 1; col < Cols; ++col)
        grid_->setColumnWidth(col, twipsToPixels(qRound(2 * width / 13)));
    // Rows as tall as the lists laid over them, so that an open list covers exactly its cell.
    const int rowHeight = choiceBox_->sizeHint().height() - twipsToPixels(EditorInsetTwips);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * grid_->frameWidth();
    grid_->setFixedSize(twipsToPixels(width), Rows * rowHeight + frame);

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
            grid_->setItem(row, col, item);
        }
    }

    for (const std::string& tone : r526::buildToneList(state_.language))
        toneBox_->addItem(fromStd(tone));

    for (int n = 1; n <= Channels; ++n)
        setCellText(n, 0, QString::number(n));

    grid_->setCurrentCell(1, 1);
    currentRow_ = 1;
    currentColumn_ = 1;
    updateFreeArea();
}

void ChannelEditor::applyCaptions() {
    setWindowTitle(fromStd(state_.channelEditorCaption));
    closeButton_->setText(text(TextId::CloseButton));
    freeAreaLabel_->setText(text(TextId::FreeAreaLabel));
    const auto headers = r526::channelGridHeaders(state_.language);
    for (int col = 0; col < Cols; ++col)
        setCellText(0, col, fromStd(headers[static_cast<std::size_t>(col)]));
    toneBox_->setItemText(0, text(TextId::NoTone));
    if (choiceColumn_ != 0) {
        const int chosen = choiceBox_->currentIndex();
        fillChoiceList(choiceColumn_);
        choiceBox_->setCurrentIndex(chosen);
    }
}

void ChannelEditor::refreshChannelGrid() {
    fillGrid(r526::refreshChannelGrid(state_));
}

void ChannelEditor::showImageAsStored() {
    fillGrid(r526::channelGridCells(state_.image, state_.language));
}

void ChannelEditor::fillGrid(const r526::ChannelCells& cells) {
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col)
            setCellText(row, col,
                        fromStd(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    }
    updateFreeArea();
}

void ChannelEditor::hideEditors() {
    frequencyEditor_->hide();
    toneBox_->hide();
    choiceBox_->hide();
}

void ChannelEditor::transferFocus() {
    const bool hadFocus = editorHasFocus();
    if (!frequencyEditor_->isHidden())
        frequencyCommitted();
    else if (!toneBox_->isHidden())
        choiceCommitted(0);
    else if (!choiceBox_->isHidden())
        choiceCommitted(1);
    else
        return;
    // Only take the focus back when the editor had it: the commit that runs because another child
    // window became active must not pull the activation back to this window.
    if (hadFocus)
        returnFocusToGrid();
}

void ChannelEditor::activated() {
    emit windowListEntryChecked(true);
}

void ChannelEditor::deactivated() {
    transferFocus();
    emit windowListEntryChecked(false);
}

bool ChannelEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == grid_ && type == QEvent::KeyPress)
        return gridKeyPressed(static_cast<QKeyEvent*>(event));
    if (watched == grid_->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            // The open editor is committed to its own cell before the click moves the current cell.
            transferFocus();
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && index.column() == 0 && index.row() >= 1) {
                channelNumberPressed(index.row(), mouse->modifiers() & Qt::ShiftModifier);
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            gridMouseReleased(static_cast<QMouseEvent*>(event));
        }
        return false;
    }
    if (watched == frequencyEditor_) {
        if (type == QEvent::KeyPress)
            return frequencyKeyPressed(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut && leavesForAnotherControl(*event))
            frequencyCommitted();
        return false;
    }
    if (watched == toneBox_ || watched == choiceBox_) {
        const int index = watched == toneBox_ ? 0 : 1;
        if (type == QEvent::KeyPress)
            return choiceKeyPressed(index, static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut && leavesForAnotherControl(*event))
            choiceCommitted(index);
        return false;
    }
    if (watched == closeButton_ && type == QEvent::MouseButtonPress)
        closeButtonPressed(static_cast<QMouseEvent*>(event));
    if (watched == panel_ && type == QEvent::MouseButtonRelease)
        panelClicked();
    return QWidget::eventFilter(watched, event);
}

void ChannelEditor::closeEvent(QCloseEvent* event) {
    // closeRequest: the window is never unloaded by a close; its owner hides it instead.
    event->ignore();
    emit closeRequested();
}

bool ChannelEditor::gridKeyPressed(QKeyEvent* event) {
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
        showCellEditor();
        return true;
    }
    const QString typed = typedCharacter(*event);
    if (typed.isEmpty()) {
        // Other characters are ignored; keys without one (arrows, Tab, ...) keep the grid's handling.
        return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
    if (currentColumn_ == 2 && cellText(currentRow_, 1).isEmpty())
        moveToColumn(1);
    if (currentColumn_ == 1 || currentColumn_ == 2) {
        showCellEditor();
        frequencyEditor_->setText(typed);
        frequencyEditor_->setCursorPosition(static_cast<int>(typed.size()));
    }
    return true;
}

void ChannelEditor::gridMouseReleased(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A release over the fixed headers leaves the current cell alone and opens nothing.
    const QModelIndex index = grid_->indexAt(event->position().toPoint());
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    steerToEditableColumn();
    cellEntered(grid_->currentRow(), grid_->currentColumn());
    showCellEditor();
}

void ChannelEditor::cellEntered(int row, int col) {
    currentRow_ = row;
    currentColumn_ = col;
}

bool ChannelEditor::frequencyKeyPressed(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        frequencyCommitted();
        returnFocusToGrid();
        moveToColumn(currentColumn_ + 1);
        return true;
    case Qt::Key_Escape:
        setCellText(currentRow_, currentColumn_, editStartText_);
        frequencyEditor_->hide();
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
    return frequencyEditor_->text().size() >= MaxFrequencyLength && !frequencyEditor_->hasSelectedText();
}

void ChannelEditor::frequencyCommitted() {
    if (frequencyEditor_->isHidden())
        return;
    const r526::FrequencyEntry entry = r526::checkTypedFrequency(
        toStd(frequencyEditor_->text()), r526::BandEdges{state_.bandLowMHz, state_.bandHighMHz});
    const int n = currentRow_;
    // Hidden before the message, so that the focus changes the message box causes find the
    // editor closed and cannot commit a second time.
    frequencyEditor_->hide();
    if (entry.outOfRange)
        showOutOfRange();

    r526::DataImage image = state_.image;
    r526::RadioMemory memory(image);
    if (entry.text.empty()) {
        if (currentColumn_ == 1)
            memory.clearChannel(n);
        else
            memory.clearTransmitFrequency(n);
    } else {
        const r526::TenHertz value = r526::frequencyValue(entry.text);
        if (currentColumn_ == 1) {
            // The row the user sees blank becomes a new channel: it transmits on its receive
            // frequency, without tones, at high power and wide bandwidth, which is what its
            // remaining 0xFF bytes mean.
            const bool created = cellText(n, 3).isEmpty();
            memory.setReceiveFrequency(n, value);
            if (created)
                memory.setTransmitFrequency(n, value);
        } else {
            memory.setTransmitFrequency(n, value);
        }
    }
    // The grid and the free area are shown again from the image the history now holds.
    history_.apply(image, cellEditName(n, currentColumn_));
}

bool ChannelEditor::choiceKeyPressed(int index, QKeyEvent* event) {
    if (!isEnter(*event))
        return false;
    choiceCommitted(index);
    returnFocusToGrid();
    switch (currentColumn_) {
    case 3:
        // An encode tone needs a transmit frequency: without one, go on to the power column.
        moveToColumn(cellText(currentRow_, 2).isEmpty() ? 5 : 4);
        break;
    case 4:
    case 5:
        moveToColumn(currentColumn_ + 1);
        break;
    case 6:
        if (currentRow_ < Channels)
            grid_->setCurrentCell(currentRow_ + 1, 1);
        break;
    default:
        break;
    }
    return true;
}

void ChannelEditor::choiceCommitted(int index) {
    QComboBox* list = index == 0 ? toneBox_ : choiceBox_;
    if (list->isHidden())
        return;
    const int n = currentRow_;
    r526::DataImage image = state_.image;
    r526::RadioMemory memory(image);
    switch (currentColumn_) {
    case 3:
        // The cell shows the tone as stored: a typed text that is no tone of the list (such as
        // "67" or "abc") reads back as what the radio will use ("67.0", none).
        memory.setDecodeTone(n, r526::Tone::fromText(toStd(list->currentText()), state_.language));
        break;
    case 4:
        memory.setEncodeTone(n, r526::Tone::fromText(toStd(list->currentText()), state_.language));
        break;
    case 5:
        memory.setPower(n, chosenValue<r526::Power>(*list));
        break;
    case 6:
        memory.setBandwidth(n, chosenValue<r526::Bandwidth>(*list));
        break;
    default:
        break;
    }
    list->hide();
    history_.apply(image, cellEditName(n, currentColumn_));
}

void ChannelEditor::panelClicked() {
    transferFocus();
}

void ChannelEditor::closeWindow() {
    close();
}

void ChannelEditor::closeButtonPressed(QMouseEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->button() == Qt::MiddleButton && held == (Qt::ControlModifier | Qt::AltModifier))
        emit memoryMapRequested();
}

void ChannelEditor::showCellEditor() {
    const QString current = cellText(currentRow_, currentColumn_);
    const QRect cell = grid_->visualItemRect(grid_->item(currentRow_, currentColumn_));
    const int inset = twipsToPixels(EditorInsetTwips);
    switch (currentColumn_) {
    case 1:
    case 2:
        frequencyEditor_->setGeometry(cell.x(), cell.y(), cell.width() - inset, cell.height() - inset);
        frequencyEditor_->setText(current);
        frequencyEditor_->show();
        frequencyEditor_->selectAll();
        frequencyEditor_->setFocus(Qt::OtherFocusReason);
        editStartText_ = current;
        break;
    case 3:
    case 4: {
        if (current.isEmpty())
            return;
        toneBox_->setGeometry(cell.x() - inset, cell.y() - inset, cell.width() + inset,
                              toneBox_->sizeHint().height());
        const int entry = toneBox_->findText(current);
        if (entry >= 0)
            toneBox_->setCurrentIndex(entry);
        toneBox_->setEditText(current);
        toneBox_->show();
        toneBox_->lineEdit()->selectAll();
        toneBox_->setFocus(Qt::OtherFocusReason);
        break;
    }
    case 5:
    case 6:
        fillChoiceList(currentColumn_);
        choiceBox_->setGeometry(cell.x() - inset, cell.y() - inset, cell.width() + inset,
                                choiceBox_->sizeHint().height());
        choiceBox_->setCurrentIndex(choiceBox_->findData(storedChoice(currentColumn_)));
        choiceBox_->show();
        choiceBox_->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void ChannelEditor::updateFreeArea() {
    blankChannelLabel_->setText(QString::number(r526::updateFreeArea(state_.image)));
}

void ChannelEditor::steerToEditableColumn() {
    if (!cellText(currentRow_, 1).isEmpty()) {
        // A tone can be encoded only on a channel that transmits.
        if (currentColumn_ == 4 && cellText(currentRow_, 2).isEmpty())
            moveToColumn(2);
    } else if (currentColumn_ != 1) {
        // A blank channel can only be given a receive frequency.
        moveToColumn(1);
    }
}

void ChannelEditor::moveToColumn(int col) {
    grid_->setCurrentCell(currentRow_, col);
    currentColumn_ = col;
}

void ChannelEditor::returnFocusToGrid() {
    grid_->setFocus(Qt::OtherFocusReason);
}

bool ChannelEditor::editorHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && grid_->isAncestorOf(focus);
}

void ChannelEditor::fillChoiceList(int col) {
    choiceBox_->clear();
    if (col == 5) {
        choiceBox_->addItem(text(TextId::PowerHigh), choiceData(r526::Power::High));
        choiceBox_->addItem(text(TextId::PowerLow), choiceData(r526::Power::Low));
    } else {
        choiceBox_->addItem(text(TextId::Wide), choiceData(r526::Bandwidth::Wide));
        choiceBox_->addItem(text(TextId::Narrow), choiceData(r526::Bandwidth::Narrow));
    }
    choiceColumn_ = col;
}

QVariant ChannelEditor::storedChoice(int col) const {
    const r526::RadioMemoryView memory(state_.image);
    return col == 5 ? choiceData(memory.power(currentRow_)) : choiceData(memory.bandwidth(currentRow_));
}

void ChannelEditor::showOutOfRange() {
    MessageBox::show(this, QMessageBox::Warning, uiString(ModelName), text(TextId::FrequencyOutOfRange),
                     QMessageBox::Ok);
}

std::optional<ChannelSpan> ChannelEditor::selectedChannels() const {
    // Single clicks select one cell at most, so a selected row can only come from the numbers.
    std::optional<ChannelSpan> span;
    for (int row = 1; row <= Channels; ++row) {
        if (!grid_->selectionModel()->isRowSelected(row, QModelIndex()))
            continue;
        if (!span)
            span = ChannelSpan{row, row};
        span->last = row;
    }
    return span;
}

void ChannelEditor::selectChannels(ChannelSpan span) {
    // The current cell stays where it is, so that a click on the numbers opens no cell editor.
    grid_->selectionModel()->select(
        QItemSelection(grid_->model()->index(span.first, 1), grid_->model()->index(span.last, Cols - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void ChannelEditor::channelNumberPressed(int row, bool extend) {
    if (!extend || selectionAnchor_ == 0)
        selectionAnchor_ = row;
    selectChannels({std::min(selectionAnchor_, row), std::max(selectionAnchor_, row)});
    returnFocusToGrid();
}

int ChannelEditor::currentChannel() const {
    return std::clamp(currentRow_, 1, static_cast<int>(Channels));
}

void ChannelEditor::copyChannels() {
    transferFocus();
    rowCommands_.copy(selectedChannels().value_or(ChannelSpan{currentChannel(), currentChannel()}));
}

void ChannelEditor::pasteChannels() {
    transferFocus();
    const std::optional<ChannelSpan> selected = selectedChannels();
    const std::optional<ChannelSpan> pasted =
        rowCommands_.paste(selected ? selected->first : currentChannel());
    if (!pasted)
        return;
    refreshChannelGrid();
    selectChannels(*pasted);
}

void ChannelEditor::clearSelectedChannels() {
    transferFocus();
    const std::optional<ChannelSpan> span = selectedChannels();
    if (!span || !rowCommands_.clear(*span))
        return;
    refreshChannelGrid();
    selectChannels(*span);
}

QString ChannelEditor::cellText(int row, int col) const {
    return grid_->item(row, col)->text();
}

void ChannelEditor::setCellText(int row, int col, const QString& text) {
    grid_->item(row, col)->setText(text);
}

r526::ChannelCells ChannelEditor::shownCells() const {
    r526::ChannelCells cells;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            cells[r][c] = cellText(static_cast<int>(r), static_cast<int>(c)).toStdString();
    }
    return cells;
}

QString ChannelEditor::text(TextId id) const {
    return uiText(id, state_.language);
}

} // namespace r526::gui
