/*
 * Keeps the undo stack of whole images. apply pushes an ImageChange whose callback writes the
 * image into the state, derives the band from it and emits imageChanged. Stack index and
 * clean-state changes are both forwarded as historyChanged.
 */
#include "gui/editors/ImageHistory.h"

#include "core/app/ImageOps.h"
#include "core/model/ChannelGrid.h"
#include "gui/editors/ImageChange.h"

namespace r526::gui {

ImageHistory::ImageHistory(r526::AppState& state, QObject* parent) : QObject(parent), state_(state) {
    connect(&stack_, &QUndoStack::indexChanged, this, &ImageHistory::historyChanged);
    connect(&stack_, &QUndoStack::cleanChanged, this, &ImageHistory::historyChanged);
}

void ImageHistory::apply(const r526::DataImage& image, const EditName& name, Form form) {
    r526::DataImage after = image;
    // Normalising before comparing means an edit that only changes what tidyChannels would change
    // anyway adds no step.
    if (form == Form::Normalised)
        r526::tidyChannels(after);
    if (after == state_.image)
        return;
    // Pushing runs the step's redo, which shows the new image.
    stack_.push(
        new ImageChange(state_.image, after, name, [this](const r526::DataImage& shown) { show(shown); }));
}

void ImageHistory::startFresh() {
    stack_.clear();
    emit historyChanged();
}

void ImageHistory::undo() {
    stack_.undo();
}

void ImageHistory::redo() {
    stack_.redo();
}

QString ImageHistory::undoName(Language language) const {
    return stepName(stack_.index() - 1, language);
}

QString ImageHistory::redoName(Language language) const {
    return stepName(stack_.index(), language);
}

// Undo names the step below the stack index and redo the step at it. Any index outside 0..count-1
// gives an empty string. The cast holds because apply pushes only ImageChange commands.
QString ImageHistory::stepName(int index, Language language) const {
    if (index < 0 || index >= stack_.count())
        return {};
    return static_cast<const ImageChange*>(stack_.command(index))->name().text(language);
}

void ImageHistory::show(const r526::DataImage& image) {
    state_.image = image;
    // The band is re-read from the image, so undoing a band change also restores the band edges.
    r526::bandFromImage(state_);
    emit imageChanged();
}

} // namespace r526::gui
