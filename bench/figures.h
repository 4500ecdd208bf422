#pragma once
// How the benchmark states a figure: one a line, "name value unit".
#include <algorithm>
#include <cstdio>
#include <vector>

namespace sedma {

inline double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

inline void PrintFigure(const char* name, double value, const char* unit) {
  std::printf("%s %.3f %s\n", name, value, unit);
}

}  // namespace sedma
