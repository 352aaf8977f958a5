#pragma once
// What the figures were measured on: CPU, cores, memory, system, compiler and the load.
#include <ostream>
#include <string>

namespace marbelin::bench {

// The 1-, 5- and 15-minute load averages, as /proc/loadavg gives them.
std::string loadAverages();

// A few "Key: value" lines, Markdown list items.
void printMachine(std::ostream& out);

} // namespace marbelin::bench
