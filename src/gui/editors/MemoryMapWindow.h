#pragma once

#include "core/app/AppState.h"

#include <QString>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace r526::gui {

class ImageHistory;

// Memory map: the whole image as 64 rows of 16 hexadecimal bytes, editable in place. The table is
// a snapshot taken when the window opens; OK writes all 1024 cells back into the image (over
// whatever other windows changed meanwhile) as one step of the undo history, byte for byte as
// typed; Cancel leaves the image alone. Not modal.
class MemoryMapWindow : public QWidget {
    Q_OBJECT
  public:
    MemoryMapWindow(r526::AppState& state, ImageHistory& history, QWidget* parent = nullptr);

    // Opens the window over parent (or brings the one already open to the front); it is
    // discarded when closed.
    static MemoryMapWindow* showMap(r526::AppState& state, ImageHistory& history, QWidget* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadState();
    bool mapKeyPressed(const QKeyEvent* key);
    void mapMouseReleased(Qt::MouseButton button);
    void mapCellEntered(int row, int column);
    void mapScrolled();
    bool byteKeyPressed(const QKeyEvent* key);
    void byteCommitted();
    void byteEditorLeft();
    void confirm();
    void cancel();

    void showCellEditor(int row, int column);
    void endEditByEnter();
    void cancelEdit();
    static int hexValue(QChar digit);

    r526::AppState& state_;
    ImageHistory& history_;
    QTableWidget* byteGrid_ = nullptr;
    QLineEdit* byteEditor_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QString editStartText_;
    bool editing_ = false;
    int editRow_ = 0;
    int editColumn_ = 0;
};

} // namespace r526::gui
