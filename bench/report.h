#pragma once
// The one table of a bench run: every figure beside its floor, as a ratio, against its goal.
#include "results.h"
#include "startup.h"

#include <ostream>

namespace marbelin::bench {

// Prints the table; returns how many goals were missed.
int printReport(std::ostream& out, const ResultCollector& results, const StartupFigures& startup,
                const ColdOpenFigures& cold);

} // namespace marbelin::bench
