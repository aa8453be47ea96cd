#pragma once

// The data file: one radio image as a 1040-byte plain record ("ZIVOZU", ten 0xFF bytes, then the
// 1024 image bytes in address order), packed before it is written. Built and parsed in memory.

#include "core/files/FileIO.h"
#include "core/image/DataImage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace r526 {

inline constexpr std::string_view DataFileSignature = "ZIVOZU";
inline constexpr std::size_t PlainRecordSize = 1040;
inline constexpr std::size_t PlainRecordImageOffset = 16;

// The plain record of an image, before packing.
std::vector<std::uint8_t> buildPlainRecord(const DataImage& image);

// The bytes of a data file holding the image. Throws PackingError if the record cannot be packed.
std::vector<std::uint8_t> buildDataFile(const DataImage& image);

// The image held in a data file's bytes. Throws IncorrectFileType when the bytes do not unpack,
// the plain record is not 1040 bytes long or does not start with "ZIVOZU". Bytes 6-15 of the
// record are not examined.
DataImage parseDataFile(const std::vector<std::uint8_t>& fileBytes);

} // namespace r526
