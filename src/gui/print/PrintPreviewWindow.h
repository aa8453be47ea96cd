#pragma once

#include "core/app/AppState.h"
#include "report/ReportContent.h"

#include <QPrinter>
#include <QWidget>

#include <array>

class QComboBox;
class QKeyEvent;
class QFrame;
class QPushButton;
class QResizeEvent;
class QScrollBar;

namespace r526::gui {

class PreviewPage;

// The print preview: the report page on screen at a chosen zoom, scrolled by two scroll bars
// under a command strip holding the zoom list and the Print Set, Print and Close buttons. It is
// an ordinary window beside the main window; only one is open at a time. The page is drawn
// from the image and the channel grid whenever the zoom changes, not when the image changes.
class PrintPreviewWindow : public QWidget {
    Q_OBJECT
  public:
    // File > Print Preview: brings the open preview to the front, or opens a new one owned by
    // the main window (whose channel editor supplies the grid texts).
    static PrintPreviewWindow* showPreview(const r526::AppState& state, QWidget* mainWindow);
    // The open preview, or nullptr.
    static PrintPreviewWindow* current();

    PrintPreviewWindow(const r526::AppState& state, QWidget* mainWindow);

    // The zoom factor chosen in the list (1.0 for "100%").
    double zoom() const;

    void zoomChosen();
    void previewCommand(int index);
    void verticalScrolled(int value);
    void horizontalScrolled(int value);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void loadState();
    void layoutControls();
    void setScrollMaxima();

    const r526::AppState& state_;
    QWidget* mainWindow_;
    QPrinter printer_;
    report::ReportContent shown_;

    PreviewPage* page_;
    QFrame* toolStrip_;
    QComboBox* zoomBox_;
    std::array<QPushButton*, 3> commandButtons_{};
    QScrollBar* verticalBar_;
    QScrollBar* horizontalBar_;
};

} // namespace r526::gui
