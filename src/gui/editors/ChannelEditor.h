#pragma once

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/image/MemoryLayout.h"
#include "core/model/ChannelGrid.h"
#include "core/text/TextId.h"
#include "gui/editors/ChannelRowCommands.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QComboBox;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QTableWidget;

namespace r526::gui {

class ImageHistory;

// The channel information editor: the sixteen channels as a 17 x 7 grid (row 0 and column 0 are
// the fixed headers), edited in place. The receive and transmit frequencies are typed into a text
// box laid over the cell, the squelch tones and the power and bandwidth choices are picked from
// lists laid over the cell. Every accepted edit is written into the channel through the memory
// model (RadioMemory) and handed to the undo history as one step; the editor never touches image
// bytes itself, and shows the image again whenever the history changes it. The window lives as
// long as the program: closing it only asks the owner to hide it.
class ChannelEditor : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Channels = r526::layout::ChannelCount;
    static constexpr int Rows = Channels + 1;
    static constexpr int Cols = 7;

    // Grid width in twips and the twips of one pixel at 96 dpi.
    static constexpr int GridWidthTwips = 9500;
    static constexpr int TwipsPerPixel = 15;

    ChannelEditor(r526::AppState& state, ImageHistory& history, QWidget* parent = nullptr);

    // Relabels the window, the grid headers, the Close button, the free-area label and the
    // language-dependent list entries in the current language.
    void applyCaptions();
    // The grid's texts as shown, header row included.
    r526::ChannelCells shownCells() const;
    // Refills the grid from the image (normalising the image) and recounts the free area.
    void refreshChannelGrid();
    // Refills the grid from the image as it stands, leaving every byte as it is, and recounts the
    // free area: after the memory map has written bytes the user typed one by one.
    void showImageAsStored();
    // Hides the in-place editors without storing what they hold.
    void hideEditors();
    // Commits the open in-place editor, if any; the grid gets the focus back when the editor had it.
    void transferFocus();
    // The window became the active child window.
    void activated();
    // The window stops being the active child window: commits the pending edit first.
    void deactivated();

    // Whole channel rows, selected by clicking (shift-click extends) the channel numbers.
    std::optional<ChannelSpan> selectedChannels() const;
    void selectChannels(ChannelSpan span);
    // Copies the selected channels, or the current row's channel when no row is selected.
    void copyChannels();
    // Pastes the clipboard's channels from the first selected row (or the current row) down.
    void pasteChannels();
    // Clears the selected channels, after asking.
    void clearSelectedChannels();

  signals:
    // Middle button pressed on the Close button while exactly Ctrl and Alt are held.
    void memoryMapRequested();
    // The Close button or the close box asked to close the window; the owner hides it.
    void closeRequested();
    // Window-list entry 0 is checked (the window is active) or unchecked.
    void windowListEntryChecked(bool checked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void fillGrid(const r526::ChannelCells& cells);
    void buildControls();
    void loadState();

    bool gridKeyPressed(QKeyEvent* event);
    void gridMouseReleased(QMouseEvent* event);
    void cellEntered(int row, int col);
    bool frequencyKeyPressed(QKeyEvent* event);
    void frequencyCommitted();
    bool choiceKeyPressed(int index, QKeyEvent* event);
    void choiceCommitted(int index);
    void panelClicked();
    void closeWindow();
    void closeButtonPressed(QMouseEvent* event);

    void showCellEditor();
    void updateFreeArea();
    void steerToEditableColumn();
    void moveToColumn(int col);
    void returnFocusToGrid();
    bool editorHasFocus() const;
    void fillChoiceList(int col);
    // The stored power (column 5) or bandwidth (column 6) of the current channel, as list data.
    QVariant storedChoice(int col) const;
    void showOutOfRange();

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    QString text(TextId id) const;
    void channelNumberPressed(int row, bool extend);
    int currentChannel() const;

    r526::AppState& state_;
    ImageHistory& history_;
    ChannelRowCommands rowCommands_;
    int selectionAnchor_ = 0; // the channel row the last plain click on a number selected, 0 before

    QFrame* panel_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* frequencyEditor_ = nullptr;
    QComboBox* toneBox_ = nullptr;
    QComboBox* choiceBox_ = nullptr;
    QLabel* freeAreaLabel_ = nullptr;
    QLabel* blankChannelLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;

    int currentRow_ = 1;
    int currentColumn_ = 1;
    QString editStartText_;
    int choiceColumn_ = 0; // the column the choice list was last filled for (5 or 6), 0 before
};

} // namespace r526::gui
