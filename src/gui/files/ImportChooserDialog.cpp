/*
 * Builds the import chooser, a read-only grid with one row per list row, placement options, a
 * counter, a problem line and Import and Cancel. fillRows fills the grid once, checking the rows
 * that defaultRows returns. After that, every change to a row check box, the radio buttons or the
 * spin box runs choiceChanged. It rebuilds the choice from the widgets and asks choiceProblem
 * whether the choice can be imported, enabling Import only when it can. When there is no problem,
 * it shows the channel that placeRows gives each checked row. The dialog keeps a reference to the
 * list, so the list must outlive it.
 */
#include "gui/files/ImportChooserDialog.h"

#include "core/codec/FrequencyCodec.h"
#include "core/model/RadioMemory.h"
#include "core/text/Catalogue.h"
#include "gui/app/UiText.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

namespace r526::gui {

namespace {

// The spin box's upper limit: a first channel runs from 1 to this count.
constexpr int ChannelCount = r526::RadioMemoryView::ChannelCount;

// Converts each line with uiString and joins the results; an empty vector gives an empty string.
QString joined(const std::vector<std::string>& lines, const QString& separator) {
    QStringList texts;
    for (const std::string& line : lines)
        texts << uiString(line);
    return texts.join(separator);
}

} // namespace

ImportChooserDialog::ImportChooserDialog(const r526::ChannelList& list, const QString& fileName,
                                         Language language, QWidget* parent)
    : QDialog(parent), list_(list), language_(language) {
    setObjectName(QStringLiteral("ImportChannelsForm"));
    setWindowTitle(uiText(Text::ChannelListChooserTitle, language));
    setWindowIcon(programIcon());

    auto* intro = new QLabel(
        uiText(Text::ChannelListChooserIntro, language).arg(QDir::toNativeSeparators(fileName)), this);
    intro->setObjectName(QStringLiteral("LblImportIntro"));
    intro->setWordWrap(true);

    // Grid row r stands for list_.rows[r] in fillRows, choice and choiceChanged, so the grid rows
    // must stay in list order.
    grid_ = new QTableWidget(static_cast<int>(list.rows.size()), ColumnCount, this);
    grid_->setObjectName(QStringLiteral("ImportRowsGrid"));
    grid_->setHorizontalHeaderLabels(
        {uiText(Text::ChannelListChooserRowHeader, language), uiText(TextId::ChannelHeader, language),
         uiText(Text::ChannelListChooserNameHeader, language),
         uiText(TextId::ReceiveFrequencyHeader, language), uiText(TextId::TransmitFrequencyHeader, language),
         uiText(TextId::DecodeToneHeader, language), uiText(TextId::EncodeToneHeader, language),
         uiText(TextId::TxPowerHeader, language), uiText(TextId::BandwidthHeader, language),
         uiText(Text::ChannelListChooserRemarkHeader, language)});
    grid_->verticalHeader()->hide();
    // Cells cannot be edited as text; the row check boxes still toggle, because they are
    // user-checkable items.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // One line per row; the whole reason is in the cell's tool tip.
    grid_->setWordWrap(false);

    auto* notes = new QLabel(joined(list.notes, QStringLiteral("\n")), this);
    notes->setObjectName(QStringLiteral("LblImportNotes"));
    notes->setWordWrap(true);
    // Hidden when the list has no notes, so it takes no space.
    notes->setVisible(!list.notes.empty());

    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("LblImportCount"));
    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(QStringLiteral("LblImportProblem"));
    problemLabel_->setWordWrap(true);

    byListButton_ = new QRadioButton(uiText(Text::ChannelListChooserPlaceByList, language), this);
    byListButton_->setObjectName(QStringLiteral("OptPlaceByList"));
    // Placement by list is the default; the two radio buttons share a parent and exclude each
    // other.
    byListButton_->setChecked(true);
    fromChannelButton_ = new QRadioButton(uiText(Text::ChannelListChooserPlaceFrom, language), this);
    fromChannelButton_->setObjectName(QStringLiteral("OptPlaceFromChannel"));
    firstChannelBox_ = new QSpinBox(this);
    firstChannelBox_->setObjectName(QStringLiteral("SpnFirstChannel"));
    firstChannelBox_->setRange(1, ChannelCount);
    auto* fromRest = new QLabel(uiText(Text::ChannelListChooserPlaceFromRest, language), this);

    importButton_ = new QPushButton(uiText(Text::ChannelListChooserImportButton, language), this);
    importButton_->setObjectName(QStringLiteral("cmdImport"));
    importButton_->setDefault(true);
    auto* cancelButton = new QPushButton(uiText(TextId::CancelButton, language), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    // Import only closes the dialog as accepted; the caller reads choice() afterwards.
    connect(importButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* fromLine = new QHBoxLayout;
    fromLine->addWidget(fromChannelButton_);
    fromLine->addWidget(firstChannelBox_);
    fromLine->addWidget(fromRest, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(countLabel_);
    buttons->addStretch(1);
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(grid_, 1);
    layout->addWidget(notes);
    layout->addWidget(byListButton_);
    layout->addLayout(fromLine);
    layout->addWidget(problemLabel_);
    layout->addLayout(buttons);

    // Filled before itemChanged is connected; choiceChanged needs every row's items to exist.
    fillRows();
    grid_->resizeColumnsToContents();
    resize(1040, 600);

    // itemChanged fires for any change to any cell; only a change in the check-box column alters
    // the choice.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == RowColumn)
            choiceChanged();
    });
    // Connecting only byListButton_ is enough: checking the other button unchecks this one, which
    // also emits toggled.
    connect(byListButton_, &QRadioButton::toggled, this, &ImportChooserDialog::choiceChanged);
    // Changing the number selects from-channel placement. If that button was not already checked,
    // choiceChanged runs twice: once via toggled and once directly.
    connect(firstChannelBox_, &QSpinBox::valueChanged, this, [this] {
        fromChannelButton_->setChecked(true);
        choiceChanged();
    });
    // Sets the counter, the problem line, the Import button and the channel column for the default
    // choice.
    choiceChanged();
}

void ImportChooserDialog::fillRows() {
    // Blocks itemChanged while items are created; otherwise choiceChanged could run and read row
    // items that do not yet exist.
    const QSignalBlocker quiet(grid_);
    // Indices of the rows checked at the start.
    const std::vector<std::size_t> checked = r526::defaultRows(list_);
    const QString reasonJoin = uiText(r526::Text::CsvReasonJoin, language_);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const r526::ChannelListRow& row = list_.rows[static_cast<std::size_t>(r)];
        const auto put = [this, r, &row](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // A row the radio cannot take is selectable but not enabled, so it shows greyed out.
            item->setFlags(row.fits() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsSelectable);
            grid_->setItem(r, column, item);
            return item;
        };
        QTableWidgetItem* number = put(RowColumn, QString::number(row.line));
        const bool chosen =
            std::find(checked.begin(), checked.end(), static_cast<std::size_t>(r)) != checked.end();
        // Every row gets a check state, so choice() can read each row. A row that does not fit
        // shows its box, but the box is neither enabled nor user-checkable.
        number->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        if (row.fits())
            number->setFlags(number->flags() | Qt::ItemIsUserCheckable);
        // Left empty here; choiceChanged writes the placed channel numbers.
        put(ChannelColumn, QString());
        put(NameColumn, uiString(row.name));
        if (!row.fits()) {
            put(ReceiveColumn, uiString(row.frequencyText));
            // The transmit to bandwidth cells get empty items, so every cell of the row has an
            // item.
            for (int column = TransmitColumn; column < RemarkColumn; ++column)
                put(column, QString());
            // The reason stays readable although the row cannot be chosen.
            QTableWidgetItem* why = put(RemarkColumn, joined(row.reasons, reasonJoin));
            // The remark cell alone is re-enabled so the reason is not greyed out. The cell joins
            // the reasons on one line, and the tool tip lists them one per line.
            why->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            why->setToolTip(joined(row.reasons, QStringLiteral("\n")));
            continue;
        }
        // A fitting row is taken to carry a channel with a receive frequency; both are
        // dereferenced without a check.
        const r526::Channel& channel = *row.channel;
        put(ReceiveColumn, uiString(r526::frequencyText(*channel.receive)));
        // A channel without a transmit frequency leaves the Transmit and Encode cells empty.
        put(TransmitColumn, channel.transmit ? uiString(r526::frequencyText(*channel.transmit)) : QString());
        put(DecodeColumn, uiString(channel.decode.text(language_)));
        put(EncodeColumn, channel.transmit ? uiString(channel.encode.text(language_)) : QString());
        put(PowerColumn,
            uiText(channel.power == r526::Power::High ? TextId::PowerHigh : TextId::PowerLow, language_));
        put(BandwidthColumn,
            uiText(channel.bandwidth == r526::Bandwidth::Wide ? TextId::Wide : TextId::Narrow, language_));
        put(RemarkColumn, joined(row.notes, reasonJoin))->setToolTip(joined(row.notes, QStringLiteral("\n")));
    }
}

// Collects the checked rows in ascending grid order. firstChannel is set only for from-channel
// placement; otherwise it keeps ChannelListChoice's default.
r526::ChannelListChoice ImportChooserDialog::choice() const {
    r526::ChannelListChoice choice;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        if (grid_->item(r, RowColumn)->checkState() == Qt::Checked)
            choice.rows.push_back(static_cast<std::size_t>(r));
    }
    if (fromChannelButton_->isChecked())
        choice.firstChannel = firstChannelBox_->value();
    return choice;
}

// The counter, the channel each checked row goes to, and whether the choice can be imported.
void ImportChooserDialog::choiceChanged() {
    const r526::ChannelListChoice chosen = choice();
    countLabel_->setText(
        uiText(Text::ChannelListChooserCount, language_).arg(static_cast<int>(chosen.rows.size())));
    // An empty problem text clears the line, and any problem disables Import.
    const std::optional<std::string> problem = r526::choiceProblem(list_, chosen);
    problemLabel_->setText(problem ? uiString(*problem) : QString());
    importButton_->setEnabled(!problem);

    // Writing the channel cells would emit itemChanged; blocking it stops needless signals.
    const QSignalBlocker quiet(grid_);
    // Every channel cell is cleared first, so unchecked rows, and every row when there is a
    // problem, show no channel.
    for (int r = 0; r < grid_->rowCount(); ++r)
        grid_->item(r, ChannelColumn)->setText(QString());
    if (problem)
        return;
    // placed[i] is written to the row chosen.rows[i], so placeRows is taken to return one channel
    // per chosen row, in the same order.
    const std::vector<r526::NumberedChannel> placed = r526::placeRows(list_, chosen);
    for (std::size_t i = 0; i < placed.size(); ++i)
        grid_->item(static_cast<int>(chosen.rows[i]), ChannelColumn)
            ->setText(QString::number(placed[i].number));
}

} // namespace r526::gui
