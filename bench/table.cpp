/*
 * Lays out benchmark figures as a Markdown table and turns raw numbers into short cell text.
 * Table::print goes over the cells twice, first for the column widths and then to write padded
 * lines. The format functions stand apart from the table and return strings that a caller can put
 * in cells.
 */
#include "table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace marbelin::bench {

namespace {

// Display width: every byte counts one column except UTF-8 continuation bytes.
std::size_t width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string threeDigits(double value) {
    char buffer[32];
    if (value >= 100)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else if (value >= 10)
        std::snprintf(buffer, sizeof buffer, "%.1f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

void Table::print(std::ostream& out) const {
    std::vector<std::size_t> widths(header_.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
        // The header fixes the number of columns: cells of a row beyond it are neither measured
        // nor printed.
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], width(row[i]));
    };
    measure(header_);
    for (const auto& row : rows_)
        measure(row);
    auto line = [&](const std::vector<std::string>& row) {
        out << '|';
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string cell = i < row.size() ? row[i] : "";
            // The subtraction cannot wrap, because measure has seen every row that is printed
            // here.
            out << ' ' << cell << std::string(widths[i] - width(cell), ' ') << " |";
        }
        out << '\n';
    };
    line(header_);
    out << '|';
    for (std::size_t w : widths)
        out << std::string(w + 2, '-') << '|';
    out << '\n';
    for (const auto& row : rows_)
        line(row);
}

std::string formatSeconds(double seconds) {
    if (!std::isfinite(seconds))
        return "n/a";
    if (seconds < 1e-6)
        return threeDigits(seconds * 1e9) + " ns";
    if (seconds < 1e-3)
        return threeDigits(seconds * 1e6) + " us";
    if (seconds < 1)
        return threeDigits(seconds * 1e3) + " ms";
    return threeDigits(seconds) + " s";
}

std::string formatRatio(double ratio) {
    if (!std::isfinite(ratio))
        return "n/a";
    char buffer[32];
    // Smaller ratios would lose their digits at two decimals, so they go to scientific notation
    // below.
    if (ratio >= 0.01)
        return threeDigits(ratio) + "x";
    std::snprintf(buffer, sizeof buffer, "%.1ex", ratio);
    return buffer;
}

std::string formatMegabytes(double bytes) {
    return threeDigits(bytes / 1e6) + " MB";
}

std::string formatCount(double count) {
    if (!std::isfinite(count))
        return "?";
    std::string digits = std::to_string(static_cast<long long>(std::llround(count)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma precedes a digit when the digits left, itself included, are a multiple of three:
        // 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace marbelin::bench
