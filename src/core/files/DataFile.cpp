#include "core/files/DataFile.h"

#include "core/files/Packing.h"

#include <algorithm>

namespace r526 {

namespace {

// Passes of a genuine data file never grow far beyond the 1040-byte record; anything that would
// unpack larger than this is not a data file and is refused before it costs memory.
constexpr std::size_t MaxDataFilePassSize = 64 * 1024;

constexpr std::uint8_t FillerByte = 0xFF;

} // namespace

std::vector<std::uint8_t> buildPlainRecord(const DataImage& image) {
    std::vector<std::uint8_t> record(PlainRecordSize, FillerByte);
    std::copy(DataFileSignature.begin(), DataFileSignature.end(), record.begin());
    std::copy(image.data(), image.data() + DataImage::size(),
              record.begin() + static_cast<std::ptrdiff_t>(PlainRecordImageOffset));
    return record;
}

std::vector<std::uint8_t> buildDataFile(const DataImage& image) {
    return packDataFile(buildPlainRecord(image));
}

DataImage parseDataFile(const std::vector<std::uint8_t>& fileBytes) {
    std::vector<std::uint8_t> record;
    try {
        record = unpackDataFile(fileBytes, MaxDataFilePassSize);
    } catch (const PackingError&) {
        throw IncorrectFileType();
    }
    if (record.size() != PlainRecordSize ||
        !std::equal(DataFileSignature.begin(), DataFileSignature.end(), record.begin())) {
        throw IncorrectFileType();
    }
    DataImage image;
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(PlainRecordImageOffset), DataImage::size(),
                image.data());
    return image;
}

} // namespace r526
