/*
 * Shows the report page at a chosen zoom in a window that is kept unique through a static
 * QPointer, which clears itself when the window deletes itself on close. Choosing a zoom rebuilds
 * the report from the program state and redraws the page, and the buttons act on that same report
 * and on one printer object whose page setup is kept between Print Set and Print. The page widget
 * is moved by hand: the scroll bar values give its offset below the strip, and every resize or
 * redraw recomputes the bar ranges.
 */
#include "gui/print/PrintPreviewWindow.h"
#include "gui/print/ShownReport.h"

#include "core/codec/Numbers.h"
#include "gui/app/AccessKey.h"
#include "gui/app/UiText.h"
#include "gui/print/PreviewPage.h"
#include "gui/print/ReportPrinter.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace r526::gui {

namespace {

// The values are the button indices in commandButtons_, which previewCommand switches on.
enum Button { PrintSet = 0, Print = 1, Close = 2 };

constexpr std::array<TextId, 3> ButtonTextIds{TextId::PrintSetupButton, TextId::PrintButton,
                                              TextId::PreviewCloseButton};
// Access keys of the three buttons: Print Set, Print, Close.
constexpr std::array<char, 3> ButtonKeys{'S', 'P', 'C'};
// Must not be 0: addItems already selects index 0 before the signal is connected, so only a change
// of index draws the first page.
constexpr int StartZoomIndex = 2; // "100%"
constexpr double ScreenShare = 0.9;

// A QPointer, so current() and showPreview see nullptr once the closed window has been deleted.
QPointer<PrintPreviewWindow>& openPreview() {
    static QPointer<PrintPreviewWindow> preview;
    return preview;
}

} // namespace

PrintPreviewWindow* PrintPreviewWindow::showPreview(const r526::AppState& state, QWidget* mainWindow) {
    QPointer<PrintPreviewWindow>& preview = openPreview();
    // A second File > Print Preview reuses the open window instead of opening another.
    if (preview.isNull()) {
        preview = new PrintPreviewWindow(state, mainWindow);
    }
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview.data();
}

PrintPreviewWindow* PrintPreviewWindow::current() {
    return openPreview().data();
}

PrintPreviewWindow::PrintPreviewWindow(const r526::AppState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), state_(state), mainWindow_(mainWindow),
      printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("FrmPreview"));
    // Closing deletes the window, which empties the QPointer and allows a fresh one next time.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/r526.png")));

    // The page first, so that the strip and the scroll bars stay on top of it.
    page_ = new PreviewPage(this);

    toolStrip_ = new QFrame(this);
    toolStrip_->setObjectName(QStringLiteral("Picture2"));
    toolStrip_->setFrameShape(QFrame::StyledPanel);
    toolStrip_->setAutoFillBackground(true);
    zoomBox_ = new QComboBox(toolStrip_);
    zoomBox_->setObjectName(QStringLiteral("CboPr"));
    auto* strip = new QHBoxLayout(toolStrip_);
    strip->setContentsMargins(6, 4, 6, 4);
    strip->addWidget(zoomBox_);
    // Each click passes the button's index, 0 to 2, to previewCommand.
    for (std::size_t i = 0; i < commandButtons_.size(); ++i) {
        commandButtons_[i] = new QPushButton(toolStrip_);
        commandButtons_[i]->setObjectName(QStringLiteral("CmdPr_%1").arg(i));
        commandButtons_[i]->setAutoDefault(true); // Enter on the focused button presses it
        connect(commandButtons_[i], &QPushButton::clicked, this,
                [this, i] { previewCommand(static_cast<int>(i)); });
        strip->addWidget(commandButtons_[i]);
    }
    strip->addStretch(1);
    // The strip is fixed at its natural height, which layoutControls and the scroll offsets read
    // as the top of the page area.
    toolStrip_->setFixedHeight(toolStrip_->sizeHint().height());

    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    verticalBar_->setObjectName(QStringLiteral("VBar"));
    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    horizontalBar_->setObjectName(QStringLiteral("HBar"));
    for (QScrollBar* bar : {verticalBar_, horizontalBar_}) {
        // Ranges start empty; setScrollMaxima sets them once the page has a size.
        bar->setRange(0, 0);
        bar->setSingleStep(20);
    }
    connect(verticalBar_, &QScrollBar::valueChanged, this, &PrintPreviewWindow::verticalScrolled);
    connect(horizontalBar_, &QScrollBar::valueChanged, this, &PrintPreviewWindow::horizontalScrolled);

    loadState();
}

void PrintPreviewWindow::loadState() {
    const Language language = state_.language;
    setWindowTitle(uiText(TextId::PrintPreviewCaption, language));
    for (std::size_t i = 0; i < commandButtons_.size(); ++i) {
        commandButtons_[i]->setText(
            withAccessKey(uiText(ButtonTextIds[i], language), QChar(ButtonKeys[i]), language));
    }

    zoomBox_->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                        QStringLiteral("150%"), QStringLiteral("200%")});
    // Connected before the start index is set, so that setCurrentIndex draws the first page
    // through zoomChosen.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &PrintPreviewWindow::zoomChosen);
    zoomBox_->setCurrentIndex(StartZoomIndex);

    // Without a main window the primary screen is used.
    const QScreen* screen = mainWindow_ ? mainWindow_->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->geometry();
    // The window takes 90% of the screen in each direction and is then centred on it.
    resize(static_cast<int>(available.width() * ScreenShare),
           static_cast<int>(available.height() * ScreenShare));
    move(available.center() - rect().center());
    layoutControls();
}

// Escape closes the preview, as it closes every dialog of the program.
void PrintPreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

double PrintPreviewWindow::zoom() const {
    // The list text read as a number and divided by 100, so "150%" gives 1.5.
    return static_cast<float>(r526::numberValue(zoomBox_->currentText().toStdString()) / 100);
}

void PrintPreviewWindow::zoomChosen() {
    // The report is read again on each zoom change; Print uses this last drawn copy.
    shown_ = shownReport(state_, mainWindow_);
    page_->draw(shown_, zoom());
    setScrollMaxima();
}

void PrintPreviewWindow::previewCommand(int index) {
    switch (index) {
    case PrintSet: {
        // The dialog changes printer_ in place, so a later Print uses the chosen paper and
        // printer.
        QPageSetupDialog dlgPrint(&printer_, this);
        dlgPrint.setObjectName(QStringLiteral("dlgPrint"));
        dlgPrint.exec();
        break;
    }
    case Print:
        // The preview closes after Print whether or not printing succeeded.
        ReportPrinter::print(shown_, printer_, this);
        close();
        break;
    case Close:
        close();
        break;
    default:
        break;
    }
}

void PrintPreviewWindow::verticalScrolled(int value) {
    // Value 0 puts the page's top just under the strip; larger values slide it up beneath the
    // strip.
    page_->move(page_->x(), toolStrip_->height() - value);
}

void PrintPreviewWindow::horizontalScrolled(int value) {
    page_->move(-value, page_->y());
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

// Places the strip across the top, the vertical bar along the right and the horizontal bar along
// the bottom, then restores the page offset from the bar values; std::max keeps sizes at zero when
// the window is smaller than the strip and bars.
void PrintPreviewWindow::layoutControls() {
    const int innerWidth = width();
    const int innerHeight = height();
    const int stripHeight = toolStrip_->height();
    const int barWidth = verticalBar_->sizeHint().width();
    const int barHeight = horizontalBar_->sizeHint().height();

    toolStrip_->setGeometry(0, 0, innerWidth, stripHeight);
    verticalBar_->setGeometry(innerWidth - barWidth, stripHeight, barWidth,
                              std::max(0, innerHeight - stripHeight - barHeight));
    horizontalBar_->setGeometry(0, innerHeight - barHeight, std::max(0, innerWidth - barWidth), barHeight);
    setScrollMaxima();
    // The page keeps the place the scroll bars give it.
    page_->move(-horizontalBar_->value(), stripHeight - verticalBar_->value());
}

void PrintPreviewWindow::setScrollMaxima() {
    // The maximum is how far the page overhangs the bar: a 540-pixel-wide page over a 400-pixel
    // bar scrolls 0 to 140, and a smaller page cannot scroll.
    verticalBar_->setMaximum(std::max(0, page_->height() - verticalBar_->height()));
    horizontalBar_->setMaximum(std::max(0, page_->width() - horizontalBar_->width()));
    // A page step of one bar length, at least 1 for a bar of zero size.
    verticalBar_->setPageStep(std::max(1, verticalBar_->height()));
    horizontalBar_->setPageStep(std::max(1, horizontalBar_->width()));
}

} // namespace r526::gui
