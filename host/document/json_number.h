#pragma once
// The document holds single-precision values; files show the shortest decimal that reads
// back as the same float ("0.1", not "0.10000000149011612").
namespace zelta::host {

double JsonNumber(float value);

}  // namespace zelta::host
