// Files that a save to a name the user chose (an archive, an export, a print into a file) must never
// replace: the year the program works with and the files the program keeps beside it. The program
// says which they are; the save dialogs and the printer ask before they write.
#pragma once

#include <functional>
#include <string>

namespace text {

// Answers for a path the user chose why it must not be written (a German text for a box, ending in
// the request to choose another name); empty where it may be written.
using Dateischutz = std::function<std::string(const std::string& pfad)>;

// Installs `schutz` (empty for none) and returns the one installed before.
Dateischutz setzeDateischutz(Dateischutz schutz);
// Why `pfad` must not be written, empty where it may (also while no protection is installed).
std::string geschuetzteDatei(const std::string& pfad);

}  // namespace text
