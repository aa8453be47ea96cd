/*
 * An undo command holding full copies of the images before and after a change. Undo and redo pass
 * one of them to the show callback. The command's own text is the English name; the other language
 * comes from name_.
 */
#include "gui/editors/ImageChange.h"

#include <utility>

namespace r526::gui {

ImageChange::ImageChange(const r526::DataImage& before, const r526::DataImage& after, EditName name,
                         Show show)
    : QUndoCommand(name.english), before_(before), after_(after), name_(std::move(name)),
      show_(std::move(show)) {}

void ImageChange::undo() {
    show_(before_);
}

void ImageChange::redo() {
    show_(after_);
}

} // namespace r526::gui
