#pragma once
// Expected pages, written by hand under tests/golden with plain LF line ends;
// every line of the real file must end in CR LF. "@NAME@" marks stand for the
// parts that depend on where a test runs, such as its temporary directory.

#include <map>
#include <string>

namespace orlavin::testing {

using Substitutions = std::map<std::string, std::string>;

// The golden file's text with LF turned into CR LF and the marks filled in.
std::string expectedFile(const std::string& goldenName, const Substitutions& marks = {});

// Compares a written file with its golden file, line by line for a readable failure.
void expectMatchesGolden(const std::string& actualPath, const std::string& goldenName,
                         const Substitutions& marks = {});

}  // namespace orlavin::testing
