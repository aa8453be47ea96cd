/*
 * Reads and writes comma- or tab-separated text in one pass over a string, keeping the line each
 * record starts on. readCsv moves a single index through the text, splitting records at line ends
 * and fields at the separator. Line breaks inside quoted fields still count toward the line
 * number. csvSeparator picks the separator that readCsv is given. escapeControls makes cell text
 * fit to quote in a message. csvLine writes one record, always with commas.
 */
#include "core/csv/CsvText.h"

namespace r526 {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Only an empty line gives a single empty field; a line of bare separators has several empty
// fields and is kept.
bool isBlank(const CsvRecord& record) {
    return record.fields.size() == 1 && record.fields.front().empty();
}

} // namespace

CsvReadResult readCsv(std::string_view text, char separator) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());

    CsvReadResult result;
    int line = 1;
    std::size_t i = 0;
    // Empty text gives no records and no error.
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            std::string field;
            // A quote opens a quoted field only as the field's first character; a quote later in
            // an unquoted field is kept as text.
            if (i < text.size() && text[i] == '"') {
                const int openedOn = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote inside a quoted field stands for one quote character and
                        // does not close the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        // Line breaks inside quotes stay in the field and advance the line count,
                        // so later records keep their true starting line.
                        if (c == '\n')
                            ++line;
                        field += c;
                    }
                }
                // The error names the line where the quote opened, not the end of the text;
                // records read before it are still returned.
                if (!closed) {
                    result.error = "row " + std::to_string(openedOn) + ": a quoted field is not closed";
                    result.errorLine = openedOn;
                    return result;
                }
                // Text between the closing quote and the next separator belongs to the field.
                while (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r')
                    field += text[i++];
            } else {
                while (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r')
                    field += text[i++];
            }
            record.fields.push_back(std::move(field));
            // After a separator the same record goes on, so a trailing separator adds one final
            // empty field.
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            // CRLF, a lone LF and a lone CR each end a record and count as one line.
            if (i < text.size() && text[i] == '\r')
                ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
            ++line;
            endOfRecord = true;
        }
        if (!isBlank(record))
            result.records.push_back(std::move(record));
    }
    return result;
}

char csvSeparator(std::string_view text) {
    // With no line break the whole text is the first line; a tab anywhere in it, even inside
    // quotes, selects the tab.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    return firstLine.find('\t') == std::string_view::npos ? ',' : '\t';
}

std::string escapeControls(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x1B becomes "\x1b"; bytes from 0x80 up pass through, so UTF-8 text stays readable.
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& field = fields[i];
        // A tab does not force quoting, since the output separator is always a comma.
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    // An empty field list still gives a line, just CRLF.
    return line + "\r\n";
}

} // namespace r526
