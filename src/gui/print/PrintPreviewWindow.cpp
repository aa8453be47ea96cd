#include "gui/print/PrintPreviewWindow.h"

#include "core/codec/Numbers.h"
#include "gui/app/UiText.h"
#include "gui/print/PreviewPage.h"
#include "gui/print/ReportPrinter.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

enum Button { PrintSet = 0, Print = 1, Close = 2 };

constexpr std::array<int, 3> ButtonTextIds{1283, 1284, 1285};
constexpr int TitleTextId = 1282;
constexpr int StartZoomIndex = 2; // "100%"
constexpr double ScreenShare = 0.9;

QPointer<PrintPreviewWindow>& openPreview() {
    static QPointer<PrintPreviewWindow> preview;
    return preview;
}

} // namespace

PrintPreviewWindow* PrintPreviewWindow::showPreview(const r526::AppState& state, QWidget* mainWindow) {
    QPointer<PrintPreviewWindow>& preview = openPreview();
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
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/r526.png")));

    // The page first, so that the strip and the scroll bars stay on top of it.
    Picture3 = new PreviewPage(this);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setAutoFillBackground(true);
    CboPr = new QComboBox(Picture2);
    CboPr->setObjectName(QStringLiteral("CboPr"));
    auto* strip = new QHBoxLayout(Picture2);
    strip->setContentsMargins(6, 4, 6, 4);
    strip->addWidget(CboPr);
    for (std::size_t i = 0; i < CmdPr.size(); ++i) {
        CmdPr[i] = new QPushButton(Picture2);
        CmdPr[i]->setObjectName(QStringLiteral("CmdPr_%1").arg(i));
        CmdPr[i]->setAutoDefault(true); // Enter on the focused button presses it
        connect(CmdPr[i], &QPushButton::clicked, this, [this, i] { CmdPr_Click(static_cast<int>(i)); });
        strip->addWidget(CmdPr[i]);
    }
    strip->addStretch(1);
    Picture2->setFixedHeight(Picture2->sizeHint().height());

    VBar = new QScrollBar(Qt::Vertical, this);
    VBar->setObjectName(QStringLiteral("VBar"));
    HBar = new QScrollBar(Qt::Horizontal, this);
    HBar->setObjectName(QStringLiteral("HBar"));
    for (QScrollBar* bar : {VBar, HBar}) {
        bar->setRange(0, 0);
        bar->setSingleStep(20);
    }
    connect(VBar, &QScrollBar::valueChanged, this, &PrintPreviewWindow::VBar_Change);
    connect(HBar, &QScrollBar::valueChanged, this, &PrintPreviewWindow::HBar_Change);

    Form_Load();
}

void PrintPreviewWindow::Form_Load() {
    const bool chinese = state_.ChineseMode;
    setWindowTitle(UiText(TitleTextId, chinese));
    for (std::size_t i = 0; i < CmdPr.size(); ++i) {
        CmdPr[i]->setText(UiText(ButtonTextIds[i], chinese));
    }

    CboPr->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                     QStringLiteral("150%"), QStringLiteral("200%")});
    connect(CboPr, &QComboBox::currentIndexChanged, this, &PrintPreviewWindow::CboPr_Click);
    CboPr->setCurrentIndex(StartZoomIndex);

    const QScreen* screen = mainWindow_ ? mainWindow_->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->geometry();
    resize(static_cast<int>(available.width() * ScreenShare),
           static_cast<int>(available.height() * ScreenShare));
    move(available.center() - rect().center());
    layoutControls();
}

double PrintPreviewWindow::zoom() const {
    return static_cast<float>(r526::Val(CboPr->currentText().toStdString()) / 100);
}

void PrintPreviewWindow::CboPr_Click() {
    shown_ = ReportContent::fromProgram(state_, mainWindow_);
    Picture3->draw(shown_, zoom());
    setScrollMaxima();
}

void PrintPreviewWindow::CmdPr_Click(int index) {
    switch (index) {
    case PrintSet: {
        QPageSetupDialog dlgPrint(&printer_, this);
        dlgPrint.setObjectName(QStringLiteral("dlgPrint"));
        dlgPrint.exec();
        break;
    }
    case Print:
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

void PrintPreviewWindow::VBar_Change(int value) {
    Picture3->move(Picture3->x(), Picture2->height() - value);
}

void PrintPreviewWindow::HBar_Change(int value) {
    Picture3->move(-value, Picture3->y());
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void PrintPreviewWindow::layoutControls() {
    const int innerWidth = width();
    const int innerHeight = height();
    const int stripHeight = Picture2->height();
    const int barWidth = VBar->sizeHint().width();
    const int barHeight = HBar->sizeHint().height();

    Picture2->setGeometry(0, 0, innerWidth, stripHeight);
    VBar->setGeometry(innerWidth - barWidth, stripHeight, barWidth,
                      std::max(0, innerHeight - stripHeight - barHeight));
    HBar->setGeometry(0, innerHeight - barHeight, std::max(0, innerWidth - barWidth), barHeight);
    setScrollMaxima();
    // The page keeps the place the scroll bars give it.
    Picture3->move(-HBar->value(), stripHeight - VBar->value());
}

void PrintPreviewWindow::setScrollMaxima() {
    VBar->setMaximum(std::max(0, Picture3->height() - VBar->height()));
    HBar->setMaximum(std::max(0, Picture3->width() - HBar->width()));
    VBar->setPageStep(std::max(1, VBar->height()));
    HBar->setPageStep(std::max(1, HBar->width()));
}
