#pragma once

#include "core/image/MemoryLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace r526 {

// The radio's memory: 64 rows of 16 bytes. A byte is addressed by (row, byte) or by its
// address 0x000-0x3FF, where address = row * 16 + byte; both name the same memory.
class DataImage {
  public:
    static constexpr int Rows = layout::ImageRows;
    static constexpr int RowBytes = layout::ImageRowBytes;
    static constexpr int Size = layout::ImageBytes;

    DataImage() { bytes_.fill(layout::BlankByte); }

    std::uint8_t& at(int row, int byte) { return bytes_[index(row, byte)]; }
    std::uint8_t at(int row, int byte) const { return bytes_[index(row, byte)]; }
    std::uint8_t& operator[](int address) { return bytes_[checked(address)]; }
    std::uint8_t operator[](int address) const { return bytes_[checked(address)]; }

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return Size; }

    void fill(std::uint8_t value) { bytes_.fill(value); }

    friend bool operator==(const DataImage&, const DataImage&) = default;

  private:
    static std::size_t index(int row, int byte) { return checked(row * RowBytes + byte); }
    static std::size_t checked(int address);

    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace r526
