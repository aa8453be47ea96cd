// Packing and unpacking speed of a data-file record.
//   Typical: a radio with five programmed channels (packs to about a tenth of the record).
//   Worst case: a record of random bytes drawn from eight values; every pass still finds a byte
//   value worth removing, so it takes the most passes over the largest data of the records we
//   tried (erased, random with 2-256 values, strided patterns, ramps).

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/files/DataFile.h"
#include "core/files/Packing.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<std::uint8_t> typicalRecord() {
    r526::AppState state;
    r526::fillNewImage(state);
    const char* frequencies[] = {"400.00000", "412.50000", "435.02500", "446.00625", "469.99375"};
    for (int channel = 1; channel <= 5; ++channel) {
        const auto bytes = r526::encodeFrequency(frequencies[channel - 1]);
        for (int i = 0; i < 4; ++i) {
            state.image.at(channel, i) = bytes[static_cast<std::size_t>(i)];
            state.image.at(channel, 4 + i) = bytes[static_cast<std::size_t>(i)];
        }
        state.image.at(channel, 12) = 0xFF;
    }
    state.image[0x3D0] = 0x1F;
    return r526::buildPlainRecord(state.image);
}

std::vector<std::uint8_t> worstCaseRecord() {
    std::mt19937 random(8);
    r526::DataImage image;
    for (int address = 0; address < r526::DataImage::Size; ++address) {
        image[address] = static_cast<std::uint8_t>(random() % 8);
    }
    return r526::buildPlainRecord(image);
}

void describe(benchmark::State& state, const std::vector<std::uint8_t>& packed) {
    state.counters["passes"] = packed.back();
    state.counters["file_bytes"] = static_cast<double>(packed.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(r526::PlainRecordSize));
}

void pack(benchmark::State& state, const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> packed;
    for (auto _ : state) {
        packed = r526::packDataFile(record);
        benchmark::DoNotOptimize(packed.data());
    }
    describe(state, packed);
}

void unpack(benchmark::State& state, const std::vector<std::uint8_t>& record) {
    const std::vector<std::uint8_t> packed = r526::packDataFile(record);
    for (auto _ : state) {
        auto plain = r526::unpackDataFile(packed);
        benchmark::DoNotOptimize(plain.data());
    }
    describe(state, packed);
}

void BM_PackTypicalRecord(benchmark::State& state) {
    pack(state, typicalRecord());
}
void BM_PackWorstCaseRecord(benchmark::State& state) {
    pack(state, worstCaseRecord());
}
void BM_UnpackTypicalRecord(benchmark::State& state) {
    unpack(state, typicalRecord());
}
void BM_UnpackWorstCaseRecord(benchmark::State& state) {
    unpack(state, worstCaseRecord());
}

BENCHMARK(BM_PackTypicalRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackWorstCaseRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackTypicalRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackWorstCaseRecord)->Unit(benchmark::kMicrosecond);

} // namespace
