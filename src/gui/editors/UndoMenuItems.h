#pragma once

#include "core/text/Language.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace r526::gui {

class ImageHistory;

// Edit > Undo (MnuEditUndo, Ctrl+Z) and Edit > Redo (MnuEditRedo, Ctrl+Y and Ctrl+Shift+Z) at the
// top of the Edit menu. Each names the step it would take back or do again ("Undo Paste Channels")
// and is greyed out when there is none. Before a step is taken, `beforeStep` runs (the channel
// editor commits a cell edit still open, which is a step of its own).
class UndoMenuItems : public QObject {
    Q_OBJECT
  public:
    UndoMenuItems(QMenu& edit, ImageHistory& history, std::function<void()> beforeStep);

    // Relabels both items in the chosen language.
    void applyCaptions(Language language);

    QAction* undo() const { return undo_; }
    QAction* redo() const { return redo_; }

  private:
    void update();

    ImageHistory& history_;
    std::function<void()> beforeStep_;
    QAction* undo_;
    QAction* redo_;
    Language language_ = Language::English;
};

} // namespace r526::gui
