// zlib compression and decompression throughput of the binary data buffer
// on 64 MiB of mixed data: text-like runs, small-alphabet noise and random
// blocks, roughly what protected procedure bodies look like.
#include "infra/ZbBinDataBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr size_t kSize = 64u << 20;

const std::vector<unsigned char> &MixedData() {
  static const std::vector<unsigned char> data = [] {
    std::vector<unsigned char> bytes(kSize);
    std::mt19937 gen(12345);
    const char text[] = "threshold (Image, Region, 128, 255)\nconnection (Region, "
                        "ConnectedRegions)\nselect_shape (ConnectedRegions, ";
    size_t pos = 0;
    while (pos < kSize) {
      size_t block = std::min<size_t>(4096, kSize - pos);
      switch (gen() % 3) {
      case 0:
        for (size_t i = 0; i < block; ++i)
          bytes[pos + i] = static_cast<unsigned char>(text[(pos + i) % (sizeof(text) - 1)]);
        break;
      case 1:
        for (size_t i = 0; i < block; ++i)
          bytes[pos + i] = static_cast<unsigned char>('a' + gen() % 8);
        break;
      default:
        for (size_t i = 0; i < block; ++i)
          bytes[pos + i] = static_cast<unsigned char>(gen());
        break;
      }
      pos += block;
    }
    return bytes;
  }();
  return data;
}

void BM_Compress(benchmark::State &state) {
  const auto &input = MixedData();
  ZbBinDataBuffer source(input.data(), input.size(), ZbBinDataBuffer::View);
  ZbBinDataBuffer packed;
  for (auto _ : state) {
    if (source.Compress(packed) != 0)
      state.SkipWithError("compression failed");
    benchmark::DoNotOptimize(packed.data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  state.counters["ratio"] = double(packed.length) / double(input.size());
}

void BM_Uncompress(benchmark::State &state) {
  const auto &input = MixedData();
  ZbBinDataBuffer source(input.data(), input.size(), ZbBinDataBuffer::View);
  ZbBinDataBuffer packed, unpacked;
  source.Compress(packed);
  for (auto _ : state) {
    if (packed.Uncompress(unpacked) != 0 || unpacked.length != input.size())
      state.SkipWithError("decompression failed");
    benchmark::DoNotOptimize(unpacked.data);
  }
  // Throughput counts the uncompressed bytes produced.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_ToBase64(benchmark::State &state) {
  const auto &input = MixedData();
  ZbBinDataBuffer source(input.data(), input.size(), ZbBinDataBuffer::View);
  ZbBinDataBuffer text;
  for (auto _ : state) {
    source.ToBase64(text);
    benchmark::DoNotOptimize(text.data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_FromBase64(benchmark::State &state) {
  const auto &input = MixedData();
  ZbBinDataBuffer source(input.data(), input.size(), ZbBinDataBuffer::View);
  ZbBinDataBuffer text, bytes;
  source.ToBase64(text);
  for (auto _ : state) {
    text.FromBase64(bytes);
    benchmark::DoNotOptimize(bytes.data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

} // namespace

BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToBase64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FromBase64)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
