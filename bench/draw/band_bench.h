#pragma once

#include "bench/draw/ratio_reporter.h"

namespace bench {

// The banded redraws against BM_BarePixman, as measured in this run.
void printBandRatios(const RatioReporter& reporter);

}  // namespace bench
