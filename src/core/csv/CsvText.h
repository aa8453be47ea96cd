#pragma once

// Comma-separated text as spreadsheets write it: fields in double quotes may hold commas, line
// breaks and doubled quotes; lines end in CRLF or LF; a UTF-8 byte-order mark is skipped.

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

CsvReadResult ReadCsv(std::string_view text);

// One line of fields, ended by CRLF; fields holding a comma, a quote or a line break are quoted.
std::string CsvLine(const std::vector<std::string>& fields);

} // namespace r526
