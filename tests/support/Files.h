#pragma once

// Whole files and the output of commands, for tests that check what a program wrote.

#include <filesystem>
#include <string>

namespace velmarine::test {

// A file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// What a shell command prints on its standard output; a test failure names the command when it does not end
// with status 0.
std::string commandOutput(const std::string& command);

// The text of a PDF file, laid out as on the page (poppler's pdftotext).
std::string pdfText(const std::filesystem::path& pdf);

}  // namespace velmarine::test
