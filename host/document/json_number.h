#pragma once
// The document holds single-precision values; files show the shortest decimal that reads
// back as the same float ("0.1", not "0.10000000149011612"). The reader turns a number into
// a double and that into a float, so "reads back" means through both roundings.
#include <string>

namespace zelta::host {

// Appends the decimal of a finite value: the float's shortest decimal, or, in the rare case
// where rounding that to double and then to float lands on a neighbour, the shortest decimal
// of the value as a double. Whole numbers have no fraction ("12"), except negative zero,
// which is written "-0.0" because "-0" reads as the integer 0.
void AppendJsonNumber(std::string& text, float value);

}  // namespace zelta::host
