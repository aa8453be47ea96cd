/*
 * Fills the status bar with three sunken permanent panels, for date, time and port. A one-second
 * timer refreshes the date and time in the system locale's short formats. The port panel changes
 * only through setComPort.
 */
#include "gui/app/MainStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace r526::gui {

namespace {
// Permanent widgets sit at the right end of the bar; with a stretch of 1 for each, the three
// panels share the width equally.
QLabel* panel(QStatusBar& bar, int number, int stretch) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString("MSBarPanel_%1").arg(number));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(6, 0, 6, 0);
    bar.addPermanentWidget(label, stretch);
    return label;
}
} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("MSBar");
    setSizeGripEnabled(false);
    date_ = panel(*this, 1, 1);
    time_ = panel(*this, 2, 1);
    port_ = panel(*this, 3, 1);
    // Filled once before the timer starts, so the panels are not empty during the first second.
    updateClock();
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &MainStatusBar::updateClock);
    clock_.start();
}

// Example: port 3 shows as "COM3".
void MainStatusBar::setComPort(int port) {
    port_->setText(QString("COM%1").arg(port));
}

void MainStatusBar::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    date_->setText(locale.toString(now.date(), QLocale::ShortFormat));
    time_->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace r526::gui
