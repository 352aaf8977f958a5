#pragma once
// The decks the sheet and card benchmarks open: one generated deck of 100,000 entries written
// as CSV, as a LibreOffice sheet (.ods), an Excel workbook (.xlsx) and Mnemosyne's cards
// (.cards), laid out as those programs write them, in a private temporary folder removed with
// it. Owns the folder and the files; knows nothing of timing.
#include <cstddef>
#include <string>
#include <vector>

namespace marbelin::bench {

inline constexpr std::size_t kSheetEntries = 100000;

class SheetFiles {
  public:
    explicit SheetFiles(std::size_t entries);
    ~SheetFiles();
    SheetFiles(const SheetFiles&) = delete;
    SheetFiles& operator=(const SheetFiles&) = delete;

    std::size_t entries() const { return entries_; }
    // The file of a kind: "csv", "ods", "xlsx" or "cards".
    std::string path(const std::string& kind) const { return dir_ + "/deck." + kind; }
    static const std::vector<std::string>& kinds();

  private:
    std::size_t entries_;
    std::string dir_;
};

const SheetFiles& sheetFiles();
void setSheetFiles(const SheetFiles* files);

} // namespace marbelin::bench
