#pragma once

#include <gtest/gtest.h>

#include "support/PeerReport.h"

namespace olvero::testing {

// What every reader of the stress and load tests must have seen (see ReaderLoop.h): whole
// documents, never an older one after a newer one, and nothing empty once the first write had
// landed.
inline void expectOnlyWholeDocuments(const PeerReport& report) {
  EXPECT_GT(report["documents"], 0);
  EXPECT_EQ(report["reads"], report["documents"] + report["emptyBeforeFirstWrite"] + report["failed"] + report["torn"]);
  EXPECT_EQ(report["failed"], 0) << report.firstProblem;
  EXPECT_EQ(report["torn"], 0) << report.firstProblem;
  EXPECT_EQ(report["stale"], 0) << report.firstProblem;
}

}  // namespace olvero::testing
