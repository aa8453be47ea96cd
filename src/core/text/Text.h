#pragma once

namespace r526 {

// The texts the program adds beside the string table (TextId), by what they are. Each has an English
// and a Chinese text in the catalogue (Catalogue.cpp); %1, %2, ... stand for the arguments that
// fillText puts in. The names start with the feature that shows them.
enum class Text {
    // Fleet
    FleetMenuItem,         // the Program menu item that opens the window
    FleetWindowTitle,      // the window's title
    FleetPortColumn,       // the port heading ("COM1", ...)
    FleetDeviceColumn,     // the device heading
    FleetProgressColumn,   // the progress heading
    FleetPhaseColumn,      // the phase heading
    FleetResultColumn,     // the result heading
    FleetStartAll,         // starts every checked radio
    FleetCancelAll,        // stops every running radio
    FleetStartOne,         // starts the radio of one row
    FleetAddDevice,        // adds a row for a typed device
    FleetDevicePrompt,     // the placeholder of the device field
    FleetClose,            // closes the window
    FleetReady,            // a row that has not run yet
    FleetRunning,          // a row whose transfer runs
    FleetCancelled,        // a row stopped by Cancel
    FleetPortUsedTwice,    // the failure of a second radio on a port already in the run
    FleetRadioFailure,     // leads the radio's failure (a wrong, incomplete or missing reply) in the engine's
                           // words
    FleetNoImage,          // Start without an open image
    FleetStillRunning,     // closing while radios are written
    FleetReadMenuItem,     // the Program menu item that opens the window reading several radios
    FleetReadWindowTitle,  // that window's title
    FleetReadRunning,      // a row whose read runs
    FleetReadStillRunning, // closing while radios are read
    FleetFolderLabel,      // "Folder:", before the folder the data files go to
    FleetChooseFolder,     // the button that chooses that folder
    FleetFolderTitle,      // the title of the folder dialog
    FleetFolderPrompt,     // the placeholder of the folder field
    FleetReadInto,         // "Read into %1": the data file a radio was read into
    FleetReadNotSaved,     // %1 the file, %2 the reason
    FleetNotKept,          // the data of a read could not be kept anywhere
    FleetKeptInBackup,     // %1 the backup that keeps the data of a read
    FleetSameFileName,     // %1 the other port, %2 the file both would be saved as
    FleetAlreadyListed,    // a device added a second time; %1 is the row that lists it
    FleetEndedWritten,     // the word on a finished row's bar: the radio was written
    FleetEndedAlreadyHeld, // ... the radio already held the data
    FleetEndedCancelled,   // ... stopped by the user
    FleetEndedFailed,      // ... not written as asked
    FleetEndedRead,        // ... the radio was read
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
    SafeWriteBackupSavedTo,        // followed by the path
    SafeWriteBackupNotSaved,       // followed by the path and the reason
    SafeWriteBackupNotSavedStops,  // the write stops because the backup could not be saved
    SafeWriteBackupKept,           // followed by the path: where to restore from
    SafeWriteBandChangeQuestion,   // after the band change: write all the same?
    SafeWriteBandChangeNotWritten, // after the band change: the write stopped there
    SafeWriteVerifyMismatch,       // followed by the differences, written -> read back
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
    FileBackupOpen, // added to the title while the open file is a radio backup
    // Backup
    BackupBackupsMenu,       // window title: "Radio Backups"
    BackupBackupsMenuItem,   // the Program menu item that opens it, with its access key
    BackupBackupBeforeWrite, // Setup menu check item
    BackupVerifyAfterWrite,  // Setup menu check item
    BackupFolderLabel,       // "Backup folder:", followed by the path
    BackupDateHeader,        // list column headings
    BackupBandHeader,
    BackupChannelsHeader,
    BackupSizeHeader,
    BackupPortHeader,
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
    // JobReport
    JobReportPhaseRead,
    JobReportPhaseFailed,        // "%1 failed: %2"
    JobReportReadBackupNotSaved, // "%1" is the folder or file and the reason
    JobReportShortWrittenAndVerified,
    JobReportShortWritten,
    JobReportShortAlreadyEqual,
    JobReportShortRead,
    JobReportShortCancelled,
    JobReportShortFailed,     // "failed: %1"
    JobReportShortNotWritten, // "not written: %1"
    JobReportShortUntouched,
    JobReportShortPartlyWritten,
    JobReportShortWrittenNotVerified,
    JobReportShortBackup, // "backup %1"
    JobReportJobPercent,  // "%1  (%2% of the job)"
    // Edit
    EditUndoMenu,      // nothing to undo
    EditRedoMenu,      // nothing to redo
    EditUndoNamedMenu, // %1 the step's name
    EditRedoNamedMenu, // %1 the step's name
    EditBandChange,
    EditMemoryMapEdit,
    EditImportChannels,
    EditPasteChannels,
    EditClearChannels,
    EditReadFromRadio,
    // Comparison
    ComparisonMenuItem, // Program > Compare...
    ComparisonTitle,
    ComparisonCompareWith, // the label before the three buttons
    ComparisonFileButton,
    ComparisonBackupButton,
    ComparisonRadioButton,
    ComparisonOpenSide,       // %1 the open file's name
    ComparisonFileSide,       // %1 the file's name
    ComparisonBackupSide,     // %1 the backup's name
    ComparisonRadioSide,      // %1 the port number
    ComparisonNothingChosen,  // the other side before anything was chosen
    ComparisonDifferences,    // %1 the other side's title
    ComparisonSame,           // no difference
    ComparisonFileUnreadable, // %1 the file, %2 the system's reason
    // Inline texts of the program's windows
    SettingsReset,  // %1 the settings file kept aside
    FileUnreadable, // %1 the file, %2 the system's reason
    ButtonYes,      // message box buttons the string table does not hold
    ButtonNo,
    ButtonRetry,
    ListSeparator,                  // between the items of a list in running text
    FleetSummarySeparator,          // between the counts of a fleet summary
    FleetSummaryWrittenAndVerified, // %1 radios written and verified
    FleetSummaryWrittenNotVerified, // %1 radios written, verification off
    FleetSummaryAlreadyHeld,        // %1 radios that already held the data
    FleetSummaryCancelled,          // %1 radios cancelled
    FleetSummaryFailed,             // %1 radios failed
    FleetSummaryRunning,            // %1 radios still being written
    FleetReadSummary,               // %1 read, %2 failed
    FleetReadSummaryRunning,        // follows the read summary: %1 running
    SafeWriteBandChange,            // %1 the radio's band, %2 the band of the data to write
    Count,                          // the number of texts above, not a text
};

} // namespace r526
