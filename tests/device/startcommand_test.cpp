/*
 * Runs the start command against a recording host, once on a data file that makes it throw and
 * once on a copy of the full one, and judges it by the events and prints left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/startcommand.h"
#include "program/returnstack.h"
#include "runtime/errors.h"
#include "support/recordinghost.h"

namespace sedma::test {
namespace {

TEST(StartCommand, AnErrorThatEndsTheRunSkipsReadyAndClosesTheDataFile) {
  auto path = std::filesystem::temp_directory_path() / "sedma-start.dta";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // command opens it.
  std::ofstream(path, std::ios::binary) << "only,three,texts";
  TestDevice d;
  d.runtime.DataFilePath = path.string();
  d.runtime.FixedSeed = 1;
  ReturnStack stack;
  EXPECT_THROW(RunStartCommand(d.runtime, stack, d.host.languageBase), RunError);
  for (const auto& e : d.host.events) EXPECT_EQ(e.find("hotovo"), std::string::npos);
  // Closed: a read does not go on where the failed run stopped.
  EXPECT_THROW(d.runtime.readstring(), RunError);
  std::filesystem::remove(path);
}

TEST(StartCommand, ReadyInTheCurrentLanguage) {
  auto path = std::filesystem::temp_directory_path() / "sedma-start2.dta";
  // SEDMA_DATA_DIR must be set: getenv otherwise gives null, which std::string cannot take.
  std::ofstream(path, std::ios::binary)
      << std::ifstream(std::string(std::getenv("SEDMA_DATA_DIR")) + "/data.dta", std::ios::binary).rdbuf();
  TestDevice d;
  d.runtime.DataFilePath = path.string();
  d.host.keys = {"a", "\x1b"};
  ReturnStack stack;
  RunStartCommand(d.runtime, stack, 2000);
  // Looks at the last print only, so anything printed after the ready text fails here.
  EXPECT_EQ(d.host.Prints().back(), "0 ready");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sedma::test
