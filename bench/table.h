#pragma once
// A plain text table printed as Markdown, columns padded so it reads in a terminal as well.
// Owns its cells; knows nothing of what they mean.
#include <ostream>
#include <string>
#include <vector>

namespace marbelin::bench {

class Table {
  public:
    explicit Table(std::vector<std::string> header) : header_(std::move(header)) {}
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    void print(std::ostream& out) const;

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

// "123 ns", "4.56 us", "7.89 ms", "1.23 s": three significant digits.
std::string formatSeconds(double seconds);
// "2.41x", or "3.1e-05x" for ratios far below one hundredth.
std::string formatRatio(double ratio);
// "41.2 MB" (10^6 bytes).
std::string formatMegabytes(double bytes);
// "1,000,000".
std::string formatCount(double count);

} // namespace marbelin::bench
