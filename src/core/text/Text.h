#pragma once

namespace r526 {

// The texts the program adds beside the string table (TextId), by what they are. Each has an English
// and a Chinese text in the catalogue (Catalogue.cpp); %1, %2, ... stand for the arguments that
// fillText puts in. The names start with the feature that shows them.
enum class Text {
    // Fleet
    FleetMenuItem,       // the Program menu item that opens the window
    FleetWindowTitle,    // the window's title
    FleetPortColumn,     // the port heading ("COM1", ...)
    FleetDeviceColumn,   // the device heading
    FleetProgressColumn, // the progress heading
    FleetPhaseColumn,    // the phase heading
    FleetResultColumn,   // the result heading
    FleetStartAll,       // starts every checked radio
    FleetCancelAll,      // stops every running radio
    FleetStartOne,       // starts the radio of one row
    FleetAddDevice,      // adds a row for a typed device
    FleetDevicePrompt,   // the placeholder of the device field
    FleetClose,          // closes the window
    FleetReady,          // a row that has not run yet
    FleetRunning,        // a row whose transfer runs
    FleetCancelled,      // a row stopped by Cancel
    FleetPortUsedTwice,  // the failure of a second radio on a port already in the run
    FleetRadioFailure,   // leads the radio's failure (a wrong, incomplete or missing reply) in the engine's
                         // words
    FleetNoImage,        // Start without an open image
    FleetStillRunning,   // closing while radios are written
    // SafeWrite
    SafeWriteBandLabel,          // "Band", the label of a band change in a comparison
    SafeWritePhaseBackupRead,    // the phase that reads the radio's memory before writing
    SafeWritePhaseWrite,         // the write session
    SafeWritePhaseRestartWait,   // the pause while the radio restarts between sessions
    SafeWritePhaseVerifyRead,    // the read that confirms what was written
    SafeWriteWrittenAndVerified, // the job's success
    SafeWriteWrittenNotVerified, // success with verification switched off
    SafeWriteAlreadyEqual,       // the radio already holds the image: nothing written
    SafeWriteRadioUntouched,     // the radio's state after a cancel or failure
    SafeWriteRadioPartlyWritten,
    SafeWriteRadioWrittenNotVerified,
    SafeWriteBackupSavedTo,       // followed by the path
    SafeWriteBackupNotSaved,      // followed by the path and the reason
    SafeWriteBackupNotSavedStops, // the write stops because the backup could not be saved
    SafeWriteBackupKept,          // followed by the path: where to restore from
    // Csv
    CsvRow,               // "row {1}": a row of the text as a spreadsheet numbers it
    CsvColumnSeparator,   // between the row and the column
    CsvReasonSeparator,   // between the place and what is wrong there
    CsvEmptyText,         // the whole text is empty
    CsvUnclosedQuote,     // a quoted field runs to the end of the text
    CsvNoFrequencyColumn, // the header has no Frequency column
    CsvTooManyRows,       // {1} rows
    CsvFileOrder,         // {1} the last channel the rows went to
    CsvLeftOutColumns,    // {1} the column names
    CsvEmptyFrequency,
    CsvNotFrequency,
    CsvOutsideBand,       // {1} the band
    CsvSplitOutsideBand,  // {1} the band
    CsvOffsetOutsideBand, // {1} the transmit frequency in MHz, {2} the band
    CsvKeptOnStep,        // {1} the column, {2} the text, {3} the frequency taken
    CsvNotDuplex,
    CsvNeedsOffset,
    CsvTransmitBelowZero,
    CsvNotTone,
    CsvNotPolarity,
    CsvNotDcsCode,
    CsvNotCrossMode,
    CsvNotToneMode,
    CsvReceiveOnlyTone, // {1} the tone left out
    CsvNotMode,
    CsvNotPower,
    CsvNoChannels,      // the list has no channel rows
    CsvRowLeftOut,      // {1} the row, {2} why
    CsvReasonJoin,      // between two reasons of one row
    CsvNotAChannelRow,  // {1} the row
    CsvTooManyChosen,   // {1} the number of rows chosen
    CsvPastLastChannel, // {1} the first channel, {2} the number of rows, {3} the last channel needed
    CsvNothingChosen,
    CsvNoRowFits,
    CsvChannelsFull, // a row that fits, after 16 rows were taken
    // ChannelList
    ChannelListImportMenu,
    ChannelListExportMenu,
    ChannelListCopyMenu,
    ChannelListPasteMenu,
    ChannelListFileFilter,
    ChannelListImportUnreadable,     // %1 the file, %2 the system's reason
    ChannelListImportRefused,        // %1 the file; the problems follow, one a line
    ChannelListExportFailed,         // %1 the file, %2 the system's reason
    ChannelListPasteRefused,         // the problems follow, one a line
    ChannelListPastePastLastChannel, // %1 the first channel, %2 the last channel the rows would need
    ChannelListPasteReplaceAsk,      // %1 the channels replaced, %2 the programmed ones among them
    ChannelListPasteDone,            // %1 the channels pasted; the notes follow
    ChannelListClearAsk,             // %1 the channels
    ChannelListNotesHeading,
    ChannelListChooserTitle,
    ChannelListChooserIntro, // %1 the file
    ChannelListChooserRowHeader,
    ChannelListChooserNameHeader,
    ChannelListChooserRemarkHeader,
    ChannelListChooserCount, // %1 the number of rows checked
    ChannelListChooserPlaceByList,
    ChannelListChooserPlaceFrom,
    ChannelListChooserPlaceFromRest,
    ChannelListChooserImportButton,
    // File
    FileNoSuchFile,
    FileRecentFileMissing,
    // Backup
    BackupBackupsMenu,       // Program menu item and window title: "Radio Backups"
    BackupBackupBeforeWrite, // Setup menu check item
    BackupVerifyAfterWrite,  // Setup menu check item
    BackupFolderLabel,       // "Backup folder:", followed by the path
    BackupDateHeader,        // list column headings
    BackupBandHeader,
    BackupChannelsHeader,
    BackupSizeHeader,
    BackupSizeBytes,          // "%1 bytes"
    BackupChannelsUnreadable, // a backup that cannot be read as a data file
    BackupOpenButton,         // buttons of the window
    BackupWriteButton,
    BackupDeleteButton,
    BackupCloseButton,
    BackupNoBackups,            // shown in the list when the folder holds none
    BackupDeleteQuestion,       // "%1" is the file name
    BackupDeleteFailed,         // "%1" is the file, "%2" the reason
    BackupBackupFileUnreadable, // "%1" is the file, "%2" the reason
    BackupPhaseOf,              // "Step %1 of %2: %3", the running session of a safe write
    BackupReadBackupNotSaved,   // a read succeeded but its backup could not go where it should
    // Link
    LinkDeviceHeader,  // heading above the device column of the port window
    LinkDeviceToolTip, // how to pick or type the device behind a port number
    // Print
    PrintNoPrinter,     // no printer installed: offer the page as a PDF file
    PrintSavePdfTitle,  // caption of the PDF save dialog
    PrintPdfFilter,     // name filter of the PDF save dialog
    PrintPdfFailed,     // the PDF file could not be written; %1 is the system's reason
    PrintPrinterFailed, // the printer could not take the page; %1 is the printer's name
    // Port
    PortNoPortChosen,
    PortSettingsNotValid,
    PortSettingsRefused,
    PortNoSuchDevice,
    PortPermissionDeniedJoinGroup,
    PortPermissionDeniedOwnerOnly,
    PortPermissionDenied,
    PortInUse,
    PortAlreadyOpen,
    PortOtherReason,
    PortNoLongerAvailable,
    PortDevicesPresent,
    PortNoDevicesPresent,
    // Inline texts of the program's windows
    SettingsReset,  // %1 the settings file kept aside
    FileUnreadable, // %1 the file, %2 the system's reason
    ButtonYes,      // message box buttons the string table does not hold
    ButtonNo,
    ButtonRetry,
    ListSeparator,         // between the items of a list in running text
    FleetSummary,          // %1 written and verified, %2 failed
    FleetSummaryRunning,   // follows the summary: %1 running
    SafeWriteMismatchOne,  // %1 the number of places (one), %2 the address
    SafeWriteMismatchMany, // %1 the number of places, %2 the addresses
    Count,                 // the number of texts above, not a text
};

} // namespace r526
