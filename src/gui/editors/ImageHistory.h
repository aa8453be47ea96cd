#pragma once

#include "core/app/AppState.h"
#include "core/image/DataImage.h"
#include "gui/editors/EditName.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace r526::gui {

// The undo history of the image. Every window that changes the image hands the changed image to
// apply() with the change's name; the history makes it the program's image as one step that
// Edit > Undo takes back and Edit > Redo does again, and says so (imageChanged), so that every
// window shows the image at once. Opening or creating a file starts a fresh history. Whether the
// image counts as modified still follows from the saved copy alone, so undoing back to the image
// last saved makes it unmodified again.
class ImageHistory : public QObject {
    Q_OBJECT
  public:
    // How a changed image is taken: with its channels normalised as the channel grid shows them
    // (every editor but one), or byte for byte as typed (the memory map).
    enum class Form { Normalised, AsTyped };

    explicit ImageHistory(r526::AppState& state, QObject* parent = nullptr);

    // Makes `image` the program's image as one step named `name`; an image equal to the current one
    // changes nothing and adds no step.
    void apply(const r526::DataImage& image, const EditName& name, Form form = Form::Normalised);
    // Forgets every step: the image was replaced as a whole by a file.
    void startFresh();

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    void undo();
    void redo();
    // The name of the step Undo would take back or Redo would do again; empty when there is none.
    QString undoName(Language language) const;
    QString redoName(Language language) const;
    int steps() const { return stack_.count(); }

  signals:
    // The program's image was replaced by apply, undo or redo.
    void imageChanged();
    // What Undo and Redo would do has changed.
    void historyChanged();

  private:
    void show(const r526::DataImage& image);
    QString stepName(int index, Language language) const;

    r526::AppState& state_;
    QUndoStack stack_;
};

} // namespace r526::gui
