#pragma once

// The fuzzing entry points: each takes arbitrary bytes, runs one reader of the program over them the way the
// program would, and checks the properties every input must keep. The libFuzzer programs (targets/) and the
// corpus replay of the test suite call the same functions, so every stored input is replayed on every test run.

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string_view>

namespace velmarine::fuzz {

// A broken property (memory and undefined-behaviour faults are caught by the sanitizers instead).
class Violation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The bytes as a database file: open it through the facade, read every row the file holds (and two beyond),
// jump to both ends and past them, fetch through the facade.
void openDatabase(std::span<const std::uint8_t> bytes);

// The bytes as a save file: load it; whatever loaded must save and load back bit for bit, and the saved text
// cut anywhere must keep every block before the cut.
void loadSaveFile(std::span<const std::uint8_t> bytes);

// The bytes as one header card: keyword match, the value text of columns 10 to 80, and its conversions.
void parseHeaderCard(std::span<const std::uint8_t> bytes);

struct Target {
    std::string_view name;  // also the corpus folder's name
    void (*run)(std::span<const std::uint8_t>);
};

// For test names and messages.
inline void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.name;
}

inline constexpr std::array<Target, 3> kTargets = {{
    {"database", &openDatabase},
    {"savefile", &loadSaveFile},
    {"header", &parseHeaderCard},
}};

}  // namespace velmarine::fuzz
