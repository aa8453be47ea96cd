#pragma once

// Comma-separated text as spreadsheets write it: fields in double quotes may hold commas, line
// breaks and doubled quotes; lines end in CRLF or LF; a UTF-8 byte-order mark is skipped. Cells a
// spreadsheet copies to the clipboard arrive the same way with tabs between the fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

struct CsvRecord {
    int line = 0; // line of the text the record starts on, from 1
    std::vector<std::string> fields;
};

struct CsvReadResult {
    std::vector<CsvRecord> records;   // lines holding nothing are left out
    std::optional<std::string> error; // set when the text is not well formed
    int errorLine = 0;                // the line the error starts on
};

CsvReadResult readCsv(std::string_view text, char separator = ',');

// The separator of a list: a tab when the first line holds one, otherwise a comma.
char csvSeparator(std::string_view text);

// The text with its control characters (bytes 0x00-0x1F and 0x7F) written as \xNN, so that a
// message quoting a cell never carries them raw.
std::string escapeControls(std::string_view text);

// One line of fields, ended by CRLF; fields holding a comma, a quote or a line break are quoted.
std::string csvLine(const std::vector<std::string>& fields);

} // namespace r526
