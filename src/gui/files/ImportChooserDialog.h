#pragma once

#include "core/text/Language.h"

#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace r526::gui {

// File > Import Channels, before anything changes: every row of the list with its channel values
// as this radio takes them and a check box; a row the radio cannot take shows why, its box
// disabled. The user chooses the rows and where they go; the counter says how many of the 16
// channels they fill. Accepting the dialog means importing the choice.
class ImportChooserDialog : public QDialog {
    Q_OBJECT
  public:
    // Grid columns.
    enum Column {
        RowColumn,
        ChannelColumn,
        NameColumn,
        ReceiveColumn,
        TransmitColumn,
        DecodeColumn,
        EncodeColumn,
        PowerColumn,
        BandwidthColumn,
        RemarkColumn,
        ColumnCount
    };

    ImportChooserDialog(const r526::ChannelList& list, const QString& fileName, Language language,
                        QWidget* parent = nullptr);

    // The rows checked and the placement chosen.
    r526::ChannelListChoice choice() const;

  private:
    void fillRows();
    void choiceChanged();

    const r526::ChannelList& list_;
    Language language_;
    QTableWidget* grid_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QRadioButton* byListButton_ = nullptr;
    QRadioButton* fromChannelButton_ = nullptr;
    QSpinBox* firstChannelBox_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

} // namespace r526::gui
