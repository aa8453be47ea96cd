#pragma once

namespace r526 {

// The texts of the string table, by what they are. The number is the text's id in the table: the
// Chinese text has that id, the English one the id plus 1000.
enum class TextId : int {
    MenuFile = 1001,                  // &File
    MenuNew = 1002,                   // &New
    MenuOpen = 1003,                  // &Open
    MenuSave = 1004,                  // &Save
    MenuSaveAs = 1005,                // Save &As
    MenuPrint = 1006,                 // &Print
    MenuPrintPreview = 1007,          // Print Pre&view
    MenuExit = 1008,                  // E&xit
    MenuModel = 1009,                 // &Model
    MenuModelInformation = 1010,      // &Model Information
    MenuEdit = 1011,                  // &Edit
    MenuChannelInformation = 1012,    // &Channel Information
    MenuOptionalFeatures = 1013,      // &Optional Features
    MenuProgram = 1020,               // &Program
    MenuReadFromRadio = 1021,         // &Read from Radio
    MenuWriteToRadio = 1022,          // &Write to Radio
    MenuSetup = 1027,                 // &Setup
    MenuCommunicationPort = 1028,     // &Communication Port
    MenuLanguageFileSetup = 1029,     // &Language File Setup
    MenuWindow = 1034,                // &Window
    MenuCloseAllWindows = 1039,       // Close All &Windows
    OptionalFeaturesCaption = 1041,   // Optional Features
    MenuAboutItem = 1051,             // &About...
    ToolNew = 1052,                   // New
    ToolOpen = 1053,                  // Open
    ToolSave = 1054,                  // Save
    ToolPrint = 1055,                 // Print
    ToolRead = 1056,                  // Read
    ToolWrite = 1057,                 // Write
    ToolAbout = 1058,                 // About
    ChannelHeader = 1060,             // CH.
    DecodeToneHeader = 1063,          // QT/DQT Dec.
    EncodeToneHeader = 1064,          // QT/DQT Enc.
    TxPowerHeader = 1067,             // TX Power
    BandwidthHeader = 1068,           // Wide/Narrow
    CloseButton = 1075,               // &Close
    HelpButton = 1076,                // &Help
    NoTone = 1077,                    // None
    FreeAreaLabel = 1078,             // Free Area(Bytes):
    Off = 1085,                       // Off
    Wide = 1086,                      // Wide
    Narrow = 1087,                    // Narrow
    PowerHigh = 1090,                 // High
    PowerLow = 1091,                  // Low
    ModelInformationCaption = 1093,   // Model Information
    ModelTypeLabel = 1094,            // Model Type
    FrequencyLabel = 1095,            // Frequency
    OkButton = 1096,                  // &OK
    CancelButton = 1097,              // &Cancel
    TimeOutTimerLabel = 1099,         // TOT[s]
    SquelchLevelLabel = 1101,         // Squelch Level
    VoiceAnnounceLabel = 1103,        // Voice Announce
    English = 1121,                   // English
    Chinese = 1122,                   // Chinese
    LanguageFileSetupCaption = 1128,  // Language File Setup
    LanguageModeLabel = 1129,         // Language Mode
    ReadFromRadioCaption = 1186,      // Read data from radio
    WriteToRadioCaption = 1187,       // Write data to radio
    CommunicationPortCaption = 1188,  // Communication Port
    PortLabel = 1189,                 // COM
    ChannelInformationCaption = 1195, // Channel Information
    ReceiveFrequencyHeader = 1251,    // RX Freq[MHz]
    TransmitFrequencyHeader = 1252,   // TX Freq[MHz]
    MenuAbout = 1255,                 // &About..
    MenuOscillatorSelect = 1256,      // &OSC Sel
    OscillatorSelectCaption = 1257,   // OSC Select
    IncorrectFileType = 1259,         // Incorrect File Type.
    SaveModifiedFile = 1260,          // File has been modified, save it now?
    FrequencyOutOfRange = 1261,       // Frequency is out of range.
    AllDataCleared = 1262,            // All data will be cleared.
    ChangeBandButton = 1263,          // Change &Freq.
    AccessCodeCaption = 1264,         // Input the Key.
    AccessCodeLabel = 1265,           // PassWord:
    AccessCodeWrong = 1266,           // PassWord Error!
    BandCaption = 1267,               // Change frequency!
    BandLowEdgeLabel = 1268,          // Min
    BandHighEdgeLabel = 1269,         // Max
    CompletionPercentage = 1270,      // Completion percentage
    CheckConnection = 1271,           // Check Connection. Retry or Cancel?
    ReadingCompleted = 1272,          // Reading completed!
    WritingCompleted = 1273,          // Writing completed!
    AboutSoftware = 1275,             // software
    AboutVersion = 1276,              // Version
    AboutReleased = 1277,             // Released
    AboutCopyright = 1278,            // Copyright (C)
    AboutRights =
        1279, // All rights reserved. Unauthorized copying or distribution of this software is prohibited.
    ReportTitle = 1280,              // Programming Information
    ReportChannelInformation = 1281, // Channel Information
    PrintPreviewCaption = 1282,      // Print Preview
    PrintSetupButton = 1283,         // Print Set
    PrintButton = 1284,              // Print
    PreviewCloseButton = 1285,       // Close
};

} // namespace r526
