#include "app/MessageBox.h"

#include <QApplication>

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
} // namespace

std::deque<QMessageBox::StandardButton>& MessageBox::answers() {
    static std::deque<QMessageBox::StandardButton> queued;
    return queued;
}

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    Shown& shown = last();
    ++shown.count;
    shown.title = title;
    shown.text = text;
    shown.icon = icon;
    shown.buttons = buttons;
    shown.defaultButton = defaultButton;

    if (!answers().empty()) {
        const QMessageBox::StandardButton answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) { answers().push_back(answer); }
void MessageBox::clearAnswers() { answers().clear(); }
void MessageBox::reset() {
    clearAnswers();
    last() = Shown{};
}
int MessageBox::shownCount() { return last().count; }
QString MessageBox::lastTitle() { return last().title; }
QString MessageBox::lastText() { return last().text; }
QMessageBox::Icon MessageBox::lastIcon() { return last().icon; }
QMessageBox::StandardButtons MessageBox::lastButtons() { return last().buttons; }
QMessageBox::StandardButton MessageBox::lastDefault() { return last().defaultButton; }
