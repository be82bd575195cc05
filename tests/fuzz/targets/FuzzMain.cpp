// One libFuzzer program per entry point: VELMARINE_FUZZ_TARGET is the entry's index in kTargets.

#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A violated property escapes as an exception, which ends the program: libFuzzer keeps the input.
    velmarine::fuzz::kTargets[VELMARINE_FUZZ_TARGET].run({data, size});
    return 0;
}
