/*
 * Sends every message box through one static function, which counts each call and records the
 * icon, title, text, buttons and default in a function-local Shown record. When answers are
 * queued, the front answer is returned without showing anything. Otherwise a real QMessageBox is
 * built, with its standard buttons relabelled in the language last given to setLanguage. The
 * remaining functions queue answers or read and reset the recorded state.
 */
#include "gui/app/MessageBox.h"

#include "gui/app/UiText.h"

#include <QAbstractButton>

namespace r526::gui {

namespace {
struct Shown {
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
Shown& last() {
    static Shown shown;
    return shown;
}

// The button language stays English until setLanguage is first called.
Language& buttonLanguage() {
    static Language language = Language::English;
    return language;
}
} // namespace

std::deque<QMessageBox::StandardButton>& MessageBox::answers() {
    static std::deque<QMessageBox::StandardButton> queued;
    return queued;
}

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    // The box is recorded before the queue is checked, so boxes answered from the queue are
    // counted and recorded too.
    Shown& shown = last();
    ++shown.count;
    shown.title = title;
    shown.text = text;
    shown.icon = icon;
    shown.buttons = buttons;
    shown.defaultButton = defaultButton;

    // Queued answers are used first-in, first-out, one per box.
    if (!answers().empty()) {
        const QMessageBox::StandardButton answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // Buttons that buttonText has no caption for, such as Save or Close, keep Qt's own text.
    for (QAbstractButton* button : box.buttons()) {
        const QString caption = buttonText(box.standardButton(button), buttonLanguage());
        if (!caption.isEmpty())
            button->setText(caption);
    }
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // For standard buttons, exec returns the StandardButton value of the button clicked, so the
    // cast is exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::setLanguage(Language language) {
    buttonLanguage() = language;
}

// OK and Cancel are the string table's own button captions; Yes, No and Retry are worded alike.
QString MessageBox::buttonText(QMessageBox::StandardButton button, Language language) {
    switch (button) {
    case QMessageBox::Ok:
        return uiText(TextId::OkButton, language);
    case QMessageBox::Cancel:
        return uiText(TextId::CancelButton, language);
    case QMessageBox::Yes:
        return uiText(Text::ButtonYes, language);
    case QMessageBox::No:
        return uiText(Text::ButtonNo, language);
    case QMessageBox::Retry:
        return uiText(Text::ButtonRetry, language);
    default:
        return {};
    }
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) {
    answers().push_back(answer);
}
void MessageBox::clearAnswers() {
    answers().clear();
}
// Clears both the queue and the record, so shownCount goes back to 0.
void MessageBox::reset() {
    clearAnswers();
    last() = Shown{};
}
int MessageBox::shownCount() {
    return last().count;
}
QString MessageBox::lastTitle() {
    return last().title;
}
QString MessageBox::lastText() {
    return last().text;
}
QMessageBox::Icon MessageBox::lastIcon() {
    return last().icon;
}
QMessageBox::StandardButtons MessageBox::lastButtons() {
    return last().buttons;
}
QMessageBox::StandardButton MessageBox::lastDefault() {
    return last().defaultButton;
}

} // namespace r526::gui
