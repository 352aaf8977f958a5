// Any bytes as the parts of an Office Open XML workbook: the input, cut at its first NUL byte,
// is the first sheet's XML and the shared strings' XML, packed into a workbook as Excel lays it
// out, so that the fuzzer spends its time in the XML rather than in the container (fuzz_zip).
#include "decks/sheet_reader.h"
#include "entry_checks.h"
#include "zip_builder.h"

#include <cstdint>

using namespace marbelin::decks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\0');
    const std::string sheet(bytes.substr(0, cut));
    const std::string strings(cut == bytes.npos ? "" : bytes.substr(cut + 1));
    const std::string workbook =
        test::zipOf({{"xl/workbook.xml",
                      "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships\"><sheets><sheet r:id=\"rId1\"/></sheets></workbook>",
                      false},
                     {"xl/worksheets/sheet1.xml", sheet, false},
                     {"xl/sharedStrings.xml", strings, false}});
    marbelin::fuzz::CheckedEntries sink(kMostSheetRows, false);
    try {
        readXlsx(workbook, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
