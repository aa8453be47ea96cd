/*
 * Builds the page's text list for one language by pairing fixed names with texts looked up in the
 * core. The string table's texts come first in TableTexts' order, then the safe write's texts in
 * SafeWriteTexts' order, then the page's own texts from webTexts. The names are the keys the page
 * finds its texts by, so renaming an entry here changes what the page must ask for. The pairs hold
 * string views, not copies, of the texts the core returns.
 */
#include "web/PageTexts.h"

#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"
#include "web/WebTexts.h"

#include <array>

namespace r526::web {

namespace {
// Ties a name the page uses to an id of one of the core's text enums; the template serves both
// TextId and Text.
template <typename Id> struct NamedId {
    // For the string table this is the enumerator's own name; for the safe write it is the
    // enumerator's name without its SafeWrite prefix.
    std::string_view name;
    Id id;
};
// The array is constexpr and built at compile time. Its size must equal the number of entries:
// more entries would not compile, and fewer would leave trailing elements value-initialised, with
// an empty name and a zero id, which the loop in pageTexts would still send to the page.
constexpr std::array<NamedId<TextId>, 92> TableTexts{{
    {"MenuFile", TextId::MenuFile},
    {"MenuNew", TextId::MenuNew},
    {"MenuOpen", TextId::MenuOpen},
    {"MenuSave", TextId::MenuSave},
    {"MenuSaveAs", TextId::MenuSaveAs},
    {"MenuPrint", TextId::MenuPrint},
    {"MenuPrintPreview", TextId::MenuPrintPreview},
    {"MenuExit", TextId::MenuExit},
    {"MenuModel", TextId::MenuModel},
    {"MenuModelInformation", TextId::MenuModelInformation},
    {"MenuEdit", TextId::MenuEdit},
    {"MenuChannelInformation", TextId::MenuChannelInformation},
    {"MenuOptionalFeatures", TextId::MenuOptionalFeatures},
    {"MenuProgram", TextId::MenuProgram},
    {"MenuReadFromRadio", TextId::MenuReadFromRadio},
    {"MenuWriteToRadio", TextId::MenuWriteToRadio},
    {"MenuSetup", TextId::MenuSetup},
    {"MenuCommunicationPort", TextId::MenuCommunicationPort},
    {"MenuLanguageFileSetup", TextId::MenuLanguageFileSetup},
    {"MenuWindow", TextId::MenuWindow},
    {"MenuCloseAllWindows", TextId::MenuCloseAllWindows},
    {"OptionalFeaturesCaption", TextId::OptionalFeaturesCaption},
    {"MenuAboutItem", TextId::MenuAboutItem},
    {"ToolNew", TextId::ToolNew},
    {"ToolOpen", TextId::ToolOpen},
    {"ToolSave", TextId::ToolSave},
    {"ToolPrint", TextId::ToolPrint},
    {"ToolRead", TextId::ToolRead},
    {"ToolWrite", TextId::ToolWrite},
    {"ToolAbout", TextId::ToolAbout},
    {"ChannelHeader", TextId::ChannelHeader},
    {"DecodeToneHeader", TextId::DecodeToneHeader},
    {"EncodeToneHeader", TextId::EncodeToneHeader},
    {"TxPowerHeader", TextId::TxPowerHeader},
    {"BandwidthHeader", TextId::BandwidthHeader},
    {"CloseButton", TextId::CloseButton},
    {"HelpButton", TextId::HelpButton},
    {"NoTone", TextId::NoTone},
    {"FreeAreaLabel", TextId::FreeAreaLabel},
    {"Off", TextId::Off},
    {"Wide", TextId::Wide},
    {"Narrow", TextId::Narrow},
    {"PowerHigh", TextId::PowerHigh},
    {"PowerLow", TextId::PowerLow},
    {"ModelInformationCaption", TextId::ModelInformationCaption},
    {"ModelTypeLabel", TextId::ModelTypeLabel},
    {"FrequencyLabel", TextId::FrequencyLabel},
    {"OkButton", TextId::OkButton},
    {"CancelButton", TextId::CancelButton},
    {"TimeOutTimerLabel", TextId::TimeOutTimerLabel},
    {"SquelchLevelLabel", TextId::SquelchLevelLabel},
    {"VoiceAnnounceLabel", TextId::VoiceAnnounceLabel},
    {"English", TextId::English},
    {"Chinese", TextId::Chinese},
    {"LanguageFileSetupCaption", TextId::LanguageFileSetupCaption},
    {"LanguageModeLabel", TextId::LanguageModeLabel},
    {"ReadFromRadioCaption", TextId::ReadFromRadioCaption},
    {"WriteToRadioCaption", TextId::WriteToRadioCaption},
    {"CommunicationPortCaption", TextId::CommunicationPortCaption},
    {"PortLabel", TextId::PortLabel},
    {"ChannelInformationCaption", TextId::ChannelInformationCaption},
    {"ReceiveFrequencyHeader", TextId::ReceiveFrequencyHeader},
    {"TransmitFrequencyHeader", TextId::TransmitFrequencyHeader},
    {"MenuAbout", TextId::MenuAbout},
    {"MenuOscillatorSelect", TextId::MenuOscillatorSelect},
    {"OscillatorSelectCaption", TextId::OscillatorSelectCaption},
    {"IncorrectFileType", TextId::IncorrectFileType},
    {"SaveModifiedFile", TextId::SaveModifiedFile},
    {"FrequencyOutOfRange", TextId::FrequencyOutOfRange},
    {"AllDataCleared", TextId::AllDataCleared},
    {"ChangeBandButton", TextId::ChangeBandButton},
    {"AccessCodeCaption", TextId::AccessCodeCaption},
    {"AccessCodeLabel", TextId::AccessCodeLabel},
    {"AccessCodeWrong", TextId::AccessCodeWrong},
    {"BandCaption", TextId::BandCaption},
    {"BandLowEdgeLabel", TextId::BandLowEdgeLabel},
    {"BandHighEdgeLabel", TextId::BandHighEdgeLabel},
    {"CompletionPercentage", TextId::CompletionPercentage},
    {"CheckConnection", TextId::CheckConnection},
    {"ReadingCompleted", TextId::ReadingCompleted},
    {"WritingCompleted", TextId::WritingCompleted},
    {"AboutSoftware", TextId::AboutSoftware},
    {"AboutVersion", TextId::AboutVersion},
    {"AboutReleased", TextId::AboutReleased},
    {"AboutCopyright", TextId::AboutCopyright},
    {"AboutRights", TextId::AboutRights},
    {"ReportTitle", TextId::ReportTitle},
    {"ReportChannelInformation", TextId::ReportChannelInformation},
    {"PrintPreviewCaption", TextId::PrintPreviewCaption},
    {"PrintSetupButton", TextId::PrintSetupButton},
    {"PrintButton", TextId::PrintButton},
    {"PreviewCloseButton", TextId::PreviewCloseButton},
}};

// The safe write's texts under their short names. As with TableTexts, the count 17 must match the
// entries listed, or value-initialised elements with empty names would join the list.
constexpr std::array<NamedId<Text>, 17> SafeWriteTexts{{
    {"BandLabel", Text::SafeWriteBandLabel},
    {"PhaseBackupRead", Text::SafeWritePhaseBackupRead},
    {"PhaseWrite", Text::SafeWritePhaseWrite},
    {"PhaseRestartWait", Text::SafeWritePhaseRestartWait},
    {"PhaseVerifyRead", Text::SafeWritePhaseVerifyRead},
    {"WrittenAndVerified", Text::SafeWriteWrittenAndVerified},
    {"WrittenNotVerified", Text::SafeWriteWrittenNotVerified},
    {"AlreadyEqual", Text::SafeWriteAlreadyEqual},
    {"RadioUntouched", Text::SafeWriteRadioUntouched},
    {"RadioPartlyWritten", Text::SafeWriteRadioPartlyWritten},
    {"RadioWrittenNotVerified", Text::SafeWriteRadioWrittenNotVerified},
    {"BackupSavedTo", Text::SafeWriteBackupSavedTo},
    {"BackupNotSaved", Text::SafeWriteBackupNotSaved},
    {"BackupNotSavedStops", Text::SafeWriteBackupNotSavedStops},
    {"BackupKept", Text::SafeWriteBackupKept},
    {"BandChangeQuestion", Text::SafeWriteBandChangeQuestion},
    {"BandChangeNotWritten", Text::SafeWriteBandChangeNotWritten},
}};

} // namespace

// Returns 92 table texts, then 17 safe write texts, then however many pairs webTexts gives, in
// that fixed order. Names are not merged or checked against each other; every pair reaches the
// page as listed.
std::vector<std::pair<std::string_view, std::string_view>> pageTexts(Language language) {
    // The list is built afresh on each call, so a change of language needs a new call with the new
    // language.
    std::vector<std::pair<std::string_view, std::string_view>> all;
    for (const auto& text : TableTexts)
        all.emplace_back(text.name, r526::text(text.id, language));
    for (const auto& text : SafeWriteTexts)
        all.emplace_back(text.name, r526::text(text.id, language));
    // The page's own texts already come as name and text pairs and are appended unchanged.
    for (const auto& text : webTexts(language))
        all.push_back(text);
    return all;
}

} // namespace r526::web
