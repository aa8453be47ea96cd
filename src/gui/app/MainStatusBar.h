#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace r526::gui {

// The status bar "MSBar": the system date, the system time (both kept current) and the serial
// port ("COM1"), in panels MSBarPanel_1 to MSBarPanel_3.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void setComPort(int port);

  private:
    void updateClock();

    QLabel* date_;
    QLabel* time_;
    QLabel* port_;
    QTimer clock_;
};

} // namespace r526::gui
