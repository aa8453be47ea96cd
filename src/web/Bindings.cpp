// The module the page loads: the core's editing, files, channel lists, report, clone engine and safe
// write, and the demo radio, bound for JavaScript. Byte arrays cross as Uint8Array, texts as
// strings, grids as arrays of arrays.

#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/BandChangeMessage.h"
#include "core/link/CloneWire.h"
#include "core/link/VerifyMismatch.h"
#include "core/print/ReportPage.h"
#include "web/DemoRadio.h"
#include "web/JsReportSurface.h"
#include "web/PageTexts.h"
#include "web/WebClone.h"
#include "web/WebEditor.h"
#include "web/WebSafeWrite.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace r526::web {

namespace {

using emscripten::val;

std::vector<std::uint8_t> bytesOf(const val& array) {
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val byteArray(const std::vector<std::uint8_t>& bytes) {
    return val::global("Uint8Array").new_(val(emscripten::typed_memory_view(bytes.size(), bytes.data())));
}

template <typename Strings> val stringArray(const Strings& strings) {
    val array = val::array();
    for (const auto& text : strings)
        array.call<void>("push", std::string(text));
    return array;
}

val intArray(const std::vector<int>& numbers) {
    val array = val::array();
    for (int n : numbers)
        array.call<void>("push", n);
    return array;
}

val gridValue(const ChannelCells& cells) {
    val rows = val::array();
    for (const auto& row : cells)
        rows.call<void>("push", stringArray(row));
    return rows;
}

val bandValue(BandEdges band) {
    val edges = val::array();
    edges.call<void>("push", band.lowMHz);
    edges.call<void>("push", band.highMHz);
    return edges;
}

// The page passes the interface language as a flag, true for Chinese.
Language languageFor(bool inChinese) {
    return inChinese ? Language::Chinese : Language::English;
}

bool openBytes(WebEditor& editor, const std::string& name, const val& bytes) {
    return editor.open(name, bytesOf(bytes));
}

val fileBytes(const WebEditor& editor) {
    return byteArray(editor.fileBytes());
}

val cells(const WebEditor& editor) {
    return gridValue(editor.cells());
}

val refresh(WebEditor& editor) {
    return gridValue(editor.refresh());
}

val toneList(const WebEditor& editor) {
    return stringArray(editor.toneList());
}

val reportValues(const WebEditor& editor) {
    return stringArray(editor.reportValues());
}

val band(const WebEditor& editor) {
    return bandValue(editor.band());
}

val correctedBand(int low, int high) {
    return bandValue(WebEditor::correctedBand(low, high));
}

void changeBand(WebEditor& editor, int low, int high) {
    editor.changeBand({low, high});
}

// A channel list read for an import or a paste: whether it can be taken, how many channels it
// holds and the span of their numbers, and the problems and notes in the interface language.
val readChannelList(const WebEditor& editor, const std::string& text) {
    const ChannelCsvImport list = editor.readChannelList(text);
    val result = val::object();
    result.set("ok", list.ok());
    result.set("count", static_cast<int>(list.channels.size()));
    result.set("first", list.channels.empty() ? 0 : list.channels.front().number);
    result.set("last", list.channels.empty() ? 0 : list.channels.back().number);
    result.set("problems", stringArray(list.problems));
    result.set("notes", stringArray(list.notes));
    return result;
}

void importChannelList(WebEditor& editor, const std::string& text) {
    const ChannelCsvImport list = editor.readChannelList(text);
    if (list.ok())
        editor.replaceChannels(list);
}

void pasteChannelList(WebEditor& editor, const std::string& text, int at) {
    const ChannelCsvImport list = editor.readChannelList(text);
    if (list.ok())
        editor.pasteChannels(list, at);
}

val programmedIn(const WebEditor& editor, int first, int last) {
    return intArray(editor.programmedIn(first, last));
}

void clearChannels(WebEditor& editor, const val& channels) {
    editor.clearChannels(emscripten::convertJSArrayToNumberVector<int>(channels));
}

// Draws the one-page report of the image into the page object (see JsReportSurface).
void drawReport(const WebEditor& editor, val page) {
    JsReportSurface surface(std::move(page));
    drawReportPage(surface, editor.image(), editor.cells(), editor.language(), 1.0);
}

int reportHeight(double width) {
    return reportPageHeight(width);
}

void adoptRead(WebEditor& editor, const WebClone& clone) {
    editor.adoptImage(clone.result());
}

WebClone* makeClone(bool write, const WebEditor& editor, val host) {
    return new WebClone(write, editor.image(), std::move(host));
}

WebSafeWrite* makeSafeWrite(const WebEditor& editor, bool backup, bool verify, const std::string& folder,
                            val host) {
    return new WebSafeWrite(editor.image(), backup, verify, folder, std::move(host));
}

// Opens a backup file of the module's file system into the editor; false when it cannot be read or
// is no data file.
bool openBackup(WebEditor& editor, const std::string& path) {
    try {
        return editor.open(std::filesystem::path(path).filename().string(), readWholeFile(path));
    } catch (const std::exception&) {
        return false;
    }
}

val pageTextsValue(bool inChinese) {
    val texts = val::object();
    for (const auto& [name, text] : pageTexts(languageFor(inChinese)))
        texts.set(std::string(name), std::string(text));
    return texts;
}

// "The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz." from a safe
// write's report's [low, high] pairs.
std::string bandMessage(const val& radio, const val& image, bool inChinese) {
    const auto edges = [](const val& pair) { return BandEdges{pair[0].as<int>(), pair[1].as<int>()}; };
    return bandChangeMessage(edges(radio), edges(image), languageFor(inChinese));
}

// A safe write's report with a verify mismatch, in the words of the comparison: what differs between
// the image written and the image read back.
std::string mismatchMessage(const val& report, bool inChinese) {
    const auto image = [](const val& bytes) {
        DataImage image;
        const std::vector<std::uint8_t> values = bytesOf(bytes);
        std::copy_n(values.begin(), std::min(values.size(), DataImage::size()), image.data());
        return image;
    };
    return verifyMismatchMessage(image(report["written"]), image(report["verifyRead"]),
                                 languageFor(inChinese));
}

// The backups in the folder, newest first.
val listBackups(const std::string& folder) {
    val list = val::array();
    for (const BackupEntry& entry : BackupStore(folder).list()) {
        val item = val::object();
        item.set("path", entry.path.string());
        item.set("name", entry.path.filename().string());
        item.set("date", entry.date);
        item.set("band", entry.band);
        item.set("channels", entry.channelsInUse);
        item.set("size", static_cast<double>(entry.size));
        list.call<void>("push", item);
    }
    return list;
}

// Keeps the image as a new backup in the folder: { path } or { failure } with the reason.
val saveBackup(const std::string& folder, const WebEditor& editor) {
    val result = val::object();
    try {
        result.set("path", BackupStore(folder).save(editor.image()).string());
        result.set("failure", std::string());
    } catch (const FileError& error) {
        result.set("path", std::string());
        result.set("failure", std::string(error.what()));
    }
    return result;
}

// The bytes of a file of the module's file system; a file that cannot be read throws a JavaScript
// Error with the reason.
val readFileBytes(const std::string& path) {
    try {
        return byteArray(readWholeFile(path));
    } catch (const std::exception& error) {
        val::global("Error").new_(std::string(error.what())).throw_();
    }
}

bool removeFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

DemoRadio* makeDemoRadio(const val& dataFile) {
    return new DemoRadio(parseDataFile(bytesOf(dataFile)));
}

void demoWrite(DemoRadio& radio, const val& bytes, double nowMs) {
    radio.write(bytesOf(bytes), nowMs);
}

val demoArrived(DemoRadio& radio, double nowMs) {
    return byteArray(radio.arrived(nowMs));
}

val demoMemoryFile(const DemoRadio& radio) {
    return byteArray(buildDataFile(radio.memory()));
}

// The protocol's own floor for a whole transfer: every wait the engine must make plus the line time
// of the bytes (11 bits a byte at 9600 baud), with a radio that answers at once. The reply is taken
// at the second settle poll, 20 + 40 ms after its first byte.
double transferFloorMs(bool write) {
    constexpr double ByteMs = 11.0 * 1000.0 / 9600.0;
    const CloneDirection direction = write ? CloneDirection::Write : CloneDirection::Read;
    const double beforeSend = CloneEngine::SendIntervalMs + CloneEngine::PreSendWaitMs;
    const double settle = CloneEngine::FirstSettleWaitMs + CloneEngine::SettlePollIntervalMs;
    const DataImage image;
    double total = 0;
    for (int step = clonewire::HandshakeStep; step != clonewire::EndStep; step = clonewire::nextStep(step)) {
        const auto command = clonewire::buildCommand(step, direction, image);
        total += beforeSend + static_cast<double>(command.size()) * ByteMs + ByteMs + settle;
    }
    return total + beforeSend + CloneEngine::ImmediateMs;
}

std::string version() {
    return R526_VERSION;
}

} // namespace

EMSCRIPTEN_BINDINGS(r526) {
    using namespace emscripten;

    class_<WebEditor>("Editor")
        .constructor<>()
        .function("chinese", optional_override([](const WebEditor& editor) {
                      return editor.language() == Language::Chinese;
                  }))
        .function("setChinese", optional_override([](WebEditor& editor, bool inChinese) {
                      editor.setLanguage(languageFor(inChinese));
                  }))
        .function("newImage", &WebEditor::newImage)
        .function("open", &openBytes)
        .function("fileBytes", &fileBytes)
        .function("saved", &WebEditor::saved)
        .function("title", &WebEditor::title)
        .function("modified", &WebEditor::modified)
        .function("cells", &cells)
        .function("refresh", &refresh)
        .function("freeArea", &WebEditor::freeArea)
        .function("editableColumn", &WebEditor::editableColumn)
        .function("commitFrequency", &WebEditor::commitFrequency)
        .function("commitTone", &WebEditor::commitTone)
        .function("setPower", &WebEditor::setPower)
        .function("setBandwidth", &WebEditor::setBandwidth)
        .function("toneList", &toneList)
        .function("squelchLevel", &WebEditor::squelchLevel)
        .function("timeOutTimerSteps", &WebEditor::timeOutTimerSteps)
        .function("voiceAnnounce", &WebEditor::voiceAnnounce)
        .function("oscillator", &WebEditor::oscillator)
        .function("setSquelchLevel", &WebEditor::setSquelchLevel)
        .function("setTimeOutTimerSteps", &WebEditor::setTimeOutTimerSteps)
        .function("setVoiceAnnounce", &WebEditor::setVoiceAnnounce)
        .function("setOscillator", &WebEditor::setOscillator)
        .function("reportValues", &reportValues)
        .function("accessCodeAccepted", &WebEditor::accessCodeAccepted)
        .function("band", &band)
        .function("changeBand", &changeBand)
        .function("channelsCsv", &WebEditor::channelsCsv)
        .function("allChannelsCsv", &WebEditor::allChannelsCsv)
        .function("readChannelList", &readChannelList)
        .function("importChannelList", &importChannelList)
        .function("pasteChannelList", &pasteChannelList)
        .function("programmedIn", &programmedIn)
        .function("clearChannels", &clearChannels)
        .function("drawReport", &drawReport)
        .function("adoptRead", &adoptRead)
        .function("openBackup", &openBackup);

    class_<WebClone>("Clone")
        .constructor(&makeClone, allow_raw_pointers())
        .function("begin", &WebClone::begin)
        .function("timerFired", &WebClone::timerFired)
        .function("portEvent", &WebClone::portEvent)
        .function("portLost", &WebClone::portLost)
        .function("answer", &WebClone::answer)
        .function("abandon", &WebClone::abandon)
        .function("setDiagnosticsOn", &WebClone::setDiagnosticsOn)
        .function("state", &WebClone::state)
        .function("failureReason", &WebClone::failureReason)
        .function("portFailed", &WebClone::portFailed);

    class_<WebSafeWrite>("SafeWrite")
        .constructor(&makeSafeWrite, allow_raw_pointers())
        .function("start", &WebSafeWrite::start)
        .function("cancel", &WebSafeWrite::cancel)
        .function("answer", &WebSafeWrite::answer)
        .function("answerBandChange", &WebSafeWrite::answerBandChange)
        .function("timerFired", &WebSafeWrite::timerFired)
        .function("portEvent", &WebSafeWrite::portEvent)
        .function("portLost", &WebSafeWrite::portLost)
        .function("restartWaitElapsed", &WebSafeWrite::restartWaitElapsed)
        .function("backupStored", &WebSafeWrite::backupStored)
        .function("running", &WebSafeWrite::running)
        .function("sessions", &WebSafeWrite::sessions);

    class_<DemoRadio>("DemoRadio")
        .constructor(&makeDemoRadio, allow_raw_pointers())
        .function("write", &demoWrite)
        .function("arrived", &demoArrived)
        .function("nextArrivalMs", &DemoRadio::nextArrivalMs)
        .function("memoryFile", &demoMemoryFile);

    function("correctedBand", &correctedBand);
    function("reportHeight", &reportHeight);
    function("pageTexts", &pageTextsValue);
    function("verifyMismatchMessage", &mismatchMessage);
    function("bandChangeMessage", &bandMessage);
    function("listBackups", &listBackups);
    function("saveBackup", &saveBackup);
    function("readFileBytes", &readFileBytes);
    function("removeFile", &removeFile);
    function("transferFloorMs", &transferFloorMs);
    function("version", &version);
}

} // namespace r526::web
