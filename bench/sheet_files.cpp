/*
 * Writes one generated list of questions and answers as CSV, OpenDocument sheet, Excel workbook
 * and Mnemosyne cards, so that opening the same entries can be compared across formats. The
 * constructor makes a temporary folder, builds all the texts in a single loop and then writes the
 * four files; the destructor removes them and the folder. The benchmarks reach the set through a
 * global pointer, which has to be set before sheetFiles() is called and must not outlast the
 * object.
 */
#include "sheet_files.h"

#include "deck_files.h"

#include "zip_builder.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace marbelin::bench {

namespace {

// Not owned. Null until setSheetFiles() is called.
const SheetFiles* current = nullptr;

// Leaves the table, spreadsheet, body and document elements open for the rows; kOdfTail closes
// them in reverse order.
const std::string kOdfHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
    "office:version=\"1.3\"><office:body><office:spreadsheet><table:table table:name=\"Sheet1\" "
    "table:style-name=\"ta1\"><table:table-column table:style-name=\"co1\" "
    "table:number-columns-repeated=\"2\" table:default-cell-style-name=\"Default\"/>";
// One row element stands for 1,048,000 empty rows of two cells. A reader that expanded the repeat
// counts literally would build over a million empty rows here.
const std::string kOdfTail =
    "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"1048000\">"
    "<table:table-cell table:number-columns-repeated=\"2\"/></table:table-row></table:table>"
    "</office:spreadsheet></office:body></office:document-content>";

// The text goes in unescaped, so it must not contain characters such as & or <.
std::string odfCell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
           "<text:p>" +
           text + "</text:p></table:table-cell>";
}

} // namespace

// The destructor deletes by this list. A kind written by the constructor but absent here would
// stay behind and keep the folder from being removed.
const std::vector<std::string>& SheetFiles::kinds() {
    static const std::vector<std::string> all = {"csv", "ods", "xlsx", "cards"};
    return all;
}

SheetFiles::SheetFiles(std::size_t entries) : entries_(entries) {
    // An empty TMPDIR counts as unset and also gives /tmp.
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp needs the six X at the end and overwrites them in place, which is why the string is
    // writable and is kept as the folder's name only after the call.
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/marbelin-sheets-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a folder for the sheets in " + tmpl);
    dir_ = tmpl;

    std::string csv, content = kOdfHead, strings, sheet, cards = "<openSM2sync>";
    std::string facts;
    // Starts from a constant, so nothing that differs between runs goes into the answers from
    // here.
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    char question[64];
    for (std::size_t i = 1; i <= entries; ++i) {
        // Padding to seven digits keeps the questions equally long up to entry 9,999,999: 31
        // characters, such as "Which word means entry 0000012?".
        std::snprintf(question, sizeof question, "Which word means entry %07zu?", i);
        // Drawn once per entry and used in all the formats, so that they hold the same content.
        const std::string answer = answerOf(seed);
        const std::string n = std::to_string(i);
        csv += question;
        csv += "," + answer + "\n";
        content += "<table:table-row table:style-name=\"ro1\">" + odfCell(question) +
                   odfCell(answer) + "</table:table-row>";
        // Adds exactly two shared strings per entry, question first. The cell indexes below count
        // on that order.
        strings += "<si><t>" + std::string(question) + "</t></si><si><t>" + answer + "</t></si>";
        // Cells of type "s" hold an index, from 0, into the shared strings. Entry 3 gets 2 * (3 -
        // 1) = 4 for its question in A3 and 2 * 3 - 1 = 5 for its answer in B3.
        sheet += "<row r=\"" + n + "\" spans=\"1:2\"><c r=\"A" + n + "\" t=\"s\"><v>" +
                 std::to_string(2 * (i - 1)) + "</v></c><c r=\"B" + n + "\" t=\"s\"><v>" +
                 std::to_string(2 * i - 1) + "</v></c></row>";
        // The fact holds the two texts; the card below holds none and points to it by this id,
        // "f3" for entry 3.
        facts += "<log type=\"16\" o_id=\"f" + n + "\"><f>" + question + "</f><b>" + answer +
                 "</b></log>\n";
        cards += "<log type=\"6\" o_id=\"c" + n + "\" card_t=\"1\" fact=\"f" + n +
                 "\" fact_v=\"1.1\" tags=\"t\" gr=\"-1\" e=\"2.5\" ac_rp=\"0\" rt_rp=\"0\" "
                 "lps=\"0\" ac_rp_l=\"0\" rt_rp_l=\"0\" l_rp=\"-1\" n_rp=\"-1\"></log>\n";
    }
    content += kOdfTail;
    using decks::test::zipOf;
    writeFile(path("csv"), csv);
    // OpenDocument packages have mimetype as their first entry, so it must stay at the head of the
    // list.
    writeFile(path("ods"),
              zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                     {"content.xml", content},
                     {"META-INF/manifest.xml", "<manifest:manifest/>"}}));
    // The parts are found by following relationships: the package's to the workbook, then the
    // workbook's to the sheet and the shared strings. Both lists have an rId1; the one named in
    // workbook.xml is looked up in the workbook's own list, so it means the sheet.
    writeFile(
        path("xlsx"),
        zipOf({{"_rels/.rels",
                "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
                "org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"xl/workbook.xml\"/></Relationships>"},
               {"xl/workbook.xml",
                "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                "</sheets></workbook>"},
               {"xl/_rels/workbook.xml.rels",
                "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
                "org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
               {"xl/sharedStrings.xml", "<sst>" + strings + "</sst>"},
               {"xl/worksheets/sheet1.xml",
                "<worksheet><sheetData>" + sheet + "</sheetData></worksheet>"}}));
    // The opening tag <openSM2sync> is 13 characters long, so the cut falls right behind it and
    // puts all facts ahead of the cards that refer to them. Changing that tag means changing both
    // 13s.
    writeFile(path("cards"), zipOf({{"cards.xml", cards.substr(0, 13) + facts + cards.substr(13) +
                                                      "</openSM2sync>"},
                                    {"METADATA", "author_name:bench\n"}}));
}

// The files go first, because rmdir removes only an empty folder.
SheetFiles::~SheetFiles() {
    for (const std::string& kind : kinds())
        std::remove(path(kind).c_str());
    ::rmdir(dir_.c_str());
}

// Call only while a set is registered: the pointer is dereferenced without a check.
const SheetFiles& sheetFiles() {
    return *current;
}

// Takes no ownership. The caller keeps the object alive for as long as sheetFiles() is in use.
void setSheetFiles(const SheetFiles* files) {
    current = files;
}

} // namespace marbelin::bench
