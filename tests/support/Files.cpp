/*
 * Reads whole files and captures command output for tests; problems are reported as gtest
 * failures, not exceptions, and whatever text was gathered is still returned.
 */
#include "Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace velmarine::test {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string commandOutput(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    std::string text;
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on a read error.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, n);
    }
    // pclose gives the command's exit status; a nonzero status fails the test but keeps the
    // output.
    EXPECT_EQ(pclose(pipe), 0) << command << " failed (poppler-utils)";
    return text;
}

std::string pdfText(const std::filesystem::path& pdf)
{
    // The trailing "-" makes pdftotext write to stdout.
    return commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

}  // namespace velmarine::test
