/*
 * Adds Undo and Redo, plus a separator, at the top of an Edit menu, and keeps their captions and
 * enabled states in step with the history. Each item runs the optional beforeStep callback and
 * then undoes or redoes in the history. Every historyChanged and every applyCaptions reruns
 * update.
 */
#include "gui/editors/UndoMenuItems.h"

#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <utility>

namespace r526::gui {

namespace {
// With no step name the plain caption is used; otherwise the named caption is used, with its %1
// filled by the step name.
QString caption(Text plain, Text named, const QString& name, Language language) {
    return name.isEmpty() ? uiText(plain, language) : uiText(named, language).arg(name);
}
} // namespace

UndoMenuItems::UndoMenuItems(QMenu& edit, ImageHistory& history, std::function<void()> beforeStep)
    : QObject(&edit), history_(history), beforeStep_(std::move(beforeStep)) {
    // value(0) gives a null pointer on an empty menu, and insertActions then appends, so the items
    // still come first.
    QAction* first = edit.actions().value(0);
    undo_ = new QAction(&edit);
    undo_->setObjectName(QStringLiteral("MnuEditUndo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(&edit);
    redo_->setObjectName(QStringLiteral("MnuEditRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QAction* separator = new QAction(&edit);
    separator->setSeparator(true);
    separator->setObjectName(QStringLiteral("MnuEditUndoBlank"));
    edit.insertActions(first, {undo_, redo_, separator});

    connect(undo_, &QAction::triggered, this, [this] {
        // An empty std::function is skipped.
        if (beforeStep_)
            beforeStep_();
        history_.undo();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        if (beforeStep_)
            beforeStep_();
        history_.redo();
    });
    connect(&history_, &ImageHistory::historyChanged, this, &UndoMenuItems::update);
    // The first update gives captions in language_, which is English until applyCaptions is
    // called.
    update();
}

void UndoMenuItems::applyCaptions(Language language) {
    language_ = language;
    update();
}

void UndoMenuItems::update() {
    undo_->setText(
        caption(Text::EditUndoMenu, Text::EditUndoNamedMenu, history_.undoName(language_), language_));
    redo_->setText(
        caption(Text::EditRedoMenu, Text::EditRedoNamedMenu, history_.redoName(language_), language_));
    undo_->setEnabled(history_.canUndo());
    redo_->setEnabled(history_.canRedo());
}

} // namespace r526::gui
