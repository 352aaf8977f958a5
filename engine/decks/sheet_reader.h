#pragma once
// Spreadsheets: OpenDocument (.ods, and the flat .fods), Office Open XML (.xlsx). The first
// sheet is read; each row whose first two cells are not both empty is one entry, the first
// cell the question and the second the answer, the entry's line the row's number. A cell gives
// the text the sheet shows where the file stores it, else the value it stores.
#include "decks/entry_sink.h"

#include <cstddef>
#include <string_view>

namespace marbelin::decks {

// No sheet has more rows: a file repeating a row past this is refused rather than drilled.
inline constexpr std::size_t kMostSheetRows = std::size_t{1} << 24;
// The most bytes one part of a sheet file (its XML) may unpack to.
inline constexpr std::size_t kLargestSheetPart = std::size_t{512} << 20;

// The sheet inside an .ods file (its content.xml).
void readOds(std::string_view bytes, EntrySink& sink);
// A flat OpenDocument file, .fods: the same XML as a whole file.
void readFods(std::string_view bytes, EntrySink& sink);
// The first sheet of an .xlsx workbook.
void readXlsx(std::string_view bytes, EntrySink& sink);
// An .xls file: never read, always refused with the message to save it in another format.
[[noreturn]] void refuseXls(std::string_view bytes);

// The OpenDocument XML of a sheet (content.xml, or a .fods file whole), its lines the file's
// or not (see XmlStream).
void readOdfSheetXml(std::string_view xml, bool linesCount, EntrySink& sink);

} // namespace marbelin::decks
