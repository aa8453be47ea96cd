/*
 * Row 0x3E, column 5 and address 0x3E5 reach one byte; 1024 throws.
 */
#include "core/image/DataImage.h"
#include <gtest/gtest.h>
TEST(DataImage, RowAndAddressNameTheSameByte) {
    r526::DataImage image;
    image.at(0x3E, 5) = 0x40;
    EXPECT_EQ(image[0x3E5], 0x40);
    EXPECT_THROW(image[1024], std::out_of_range);
}
