#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "json_mutator.h"
#include "stored_record_decoder.h"

// Every input is the text of one stored value, as a damaged or hand-edited save could hold it.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // "Loading key ..." on every read would drown the fuzzer's own report.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::StoredRecordDecoder::DecodeEveryRecord(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  return game::JsonMutator::Mutate(data, size, maxSize, seed, &LLVMFuzzerMutate);
}
