#pragma once

#include "report/ReportContent.h"

#include <QImage>
#include <QWidget>

namespace r526::gui {

// The page of the print preview (page_): the report drawn at a zoom onto a page 8100 x zoom
// twips wide and 10:7 as tall, kept as a picture so it is not redrawn until asked again.
class PreviewPage : public QWidget {
  public:
    // Twips of one screen pixel at 96 dpi.
    static constexpr double TwipsPerPixel = 15;
    static constexpr double PageWidthTwips = 8100;

    explicit PreviewPage(QWidget* parent = nullptr);

    // Clears the page, sizes it for the zoom and draws the report on it at scale factor = zoom.
    void draw(const report::ReportContent& content, double zoom);

    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

} // namespace r526::gui
