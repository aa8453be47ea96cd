/*
 * Checks the data file format. buildPlainRecord lays out a 1040-byte record: a six-byte signature,
 * ten filler bytes, then the image row by row. buildDataFile packs that record and adds a pass
 * count, and unpackDataFile and parseDataFile undo it back to the record and the image. Round
 * trips cover default, filled, programmed and random images. A table of malformed files must each
 * raise IncorrectFileType with one fixed message.
 */
#include "core/files/DataFile.h"
#include "core/files/Packing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using r526::buildDataFile;
using r526::buildPlainRecord;
using r526::DataImage;
using r526::IncorrectFileType;
using r526::packDataFile;
using r526::parseDataFile;
using r526::unpackDataFile;
using Bytes = std::vector<std::uint8_t>;

namespace {

DataImage imageOf(std::uint8_t fill) {
    DataImage image;
    image.fill(fill);
    return image;
}

// Seeded, so a seed gives the same image on every run and a failure repeats.
DataImage randomImage(unsigned seed) {
    std::mt19937 random(seed);
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a) {
        image[a] = static_cast<std::uint8_t>(random());
    }
    return image;
}

// A typical programmed radio: options, band, a few channels, the rest erased.
DataImage programmedImage() {
    DataImage image;
    for (int channel = 1; channel <= 5; ++channel) {
        const std::uint8_t row[16] = {0x00, 0x50, 0x25, static_cast<std::uint8_t>(0x40 + channel),
                                      0x00, 0x50, 0x25, static_cast<std::uint8_t>(0x40 + channel),
                                      0xFF, 0xFF, 0x88, 0x08,
                                      0xFF, 0xFF, 0xFF, 0xFF};
        // Channel n fills the 16 bytes of row n; row 0 is left as the default image holds it.
        std::copy(std::begin(row), std::end(row), image.data() + channel * 16);
    }
    image[0x3D0] = 0x1F;
    image[0x3E5] = 0x40;
    image[0x3F0] = 2;
    image[0x3F4] = 0x55;
    return image;
}

Bytes recordWithSignature(const std::string& signature, std::size_t length) {
    Bytes record(length, 0xFF);
    std::copy(signature.begin(), signature.end(), record.begin());
    return record;
}

} // namespace

TEST(DataFile, PlainRecordHoldsSignatureFillerAndImageInAddressOrder) {
    const DataImage image = randomImage(5);
    const Bytes record = buildPlainRecord(image);
    ASSERT_EQ(record.size(), 1040u);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 6), "ZIVOZU");
    // The 1024 bytes after this 16-byte head hold the image, row after row.
    EXPECT_EQ(Bytes(record.begin() + 6, record.begin() + 16), Bytes(10, 0xFF));
    for (int row = 0; row < DataImage::Rows; ++row) {
        for (int byte = 0; byte < DataImage::RowBytes; ++byte) {
            ASSERT_EQ(record[16 + row * 16 + byte], image.at(row, byte));
        }
    }
}

TEST(DataFile, SavedImagesOpenIdentically) {
    const DataImage images[] = {DataImage(),       imageOf(0x00),  imageOf(0x5A),
                                programmedImage(), randomImage(1), randomImage(2)};
    for (const DataImage& image : images) {
        const Bytes file = buildDataFile(image);
        EXPECT_EQ(parseDataFile(file), image);
        // The last byte is the pass count: undoing that many passes gives the plain record.
        EXPECT_EQ(unpackDataFile(file), buildPlainRecord(image));
    }
}

TEST(DataFile, ErasedImagePacksSmall) {
    // From a 1040-byte record the packing leaves under 100 bytes for the default image.
    EXPECT_LT(buildDataFile(DataImage()).size(), 100u);
}

TEST(DataFile, FillerBytesAreNotExamined) {
    Bytes record = buildPlainRecord(programmedImage());
    // Zeroing the filler still parses, so only the signature, length and image are checked.
    std::fill(record.begin() + 6, record.begin() + 16, 0x00);
    EXPECT_EQ(parseDataFile(packDataFile(record)), programmedImage());
}

TEST(DataFile, UnpackedRecordWithoutPassesIsAccepted) {
    // A zero pass count means nothing to undo, so a plain record plus that byte is a whole file.
    Bytes file = buildPlainRecord(programmedImage());
    file.push_back(0x00);
    ASSERT_EQ(file.size(), 1041u);
    EXPECT_EQ(parseDataFile(file), programmedImage());
}

struct RefusedCase {
    std::string name;
    Bytes file;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFileRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(DataFileRefused, IsIncorrectFileType) {
    try {
        parseDataFile(GetParam().file);
        FAIL() << "accepted";
    } catch (const IncorrectFileType& error) {
        EXPECT_STREQ(error.what(), "Incorrect File Type.");
    }
}

namespace {

// Drops the last drop bytes, which takes the pass count and some packed data with it.
Bytes truncated(Bytes file, std::size_t drop) {
    file.resize(file.size() - drop);
    return file;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    DataFile, DataFileRefused,
    testing::Values(RefusedCase{"EmptyFile", {}},
                    RefusedCase{"Record1039Bytes", packDataFile(recordWithSignature("ZIVOZU", 1039))},
                    RefusedCase{"Record1041Bytes", packDataFile(recordWithSignature("ZIVOZU", 1041))},
                    RefusedCase{"WrongSignature", packDataFile(recordWithSignature("ZIVOZV", 1040))},
                    RefusedCase{"LowerCaseSignature", packDataFile(recordWithSignature("zivozu", 1040))},
                    RefusedCase{"PlainRecordWithoutCountByte", buildPlainRecord(DataImage())},
                    RefusedCase{"TextFile", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
                    RefusedCase{"TruncatedPackedFile", truncated(buildDataFile(programmedImage()), 5)},
                    RefusedCase{"HugeClaimedSize",
                                Bytes{0x00, 0x00, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });
