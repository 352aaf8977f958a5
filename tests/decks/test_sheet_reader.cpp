// The sheet readers over small OpenDocument and Office Open XML files written here: how a cell's
// text is made (paragraphs, spaces, rich text, shared and inline strings, stored values),
// repetition and gaps in rows and columns, empty rows, the first sheet only, and the files
// refused (old and encrypted workbooks, hostile XML, sheets that repeat past any size).
#include "decks/sheet_reader.h"
#include "format_error.h"
#include "recording_sink.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin::decks {
namespace {

using test::patternOf;
using test::Recorded;
using test::RecordingSink;
using test::ZipMember;
using test::zipOf;

// The head stops inside an open table element, so whatever follows it counts as content of the
// first sheet. Its first line, the XML declaration with its newline, is 39 characters long. Two
// refusal cases cut it off with substr(39) to put a DOCTYPE of their own in front, so a change to
// that line must change the 39 as well.
const std::string kOdfHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<office:document-content "
                             "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                             "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">"
                             "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">";
// Closes what kOdfHead left open, from the inside out: table, spreadsheet, body, document. A new
// element opened in the head needs its end tag here, or the cases fail as broken XML.
const std::string kOdfTail = "</table:table></office:spreadsheet></office:body>"
                             "</office:document-content>";

// The rows go in as raw XML. A case can therefore close the table and open a second one, which
// this tail then closes, or add column declarations and row groups beside plain rows.
std::string odf(const std::string& rows) {
    return kOdfHead + rows + kOdfTail;
}
// The text is not escaped, and the cases rely on it: "one</text:p><text:p>two" makes one cell of
// two paragraphs. A literal & or < has to be passed as an entity.
std::string cell(const std::string& text) {
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}
std::string row(const std::string& cells) {
    return "<table:table-row>" + cells + "</table:table-row>";
}

// The sink is new for each call, so no entry of an earlier case can appear in a later one. Entries
// come back in the order the reader delivered them, and that order is part of what the cases
// compare.
std::vector<Recorded> readOdf(const std::string& xml) {
    RecordingSink sink;
    readOdfSheetXml(xml, true, sink);
    return sink.entries;
}

// An entry in want holds the text of the first column, that of the second and the row number,
// counted from 1. An empty want means that the rows give no entry at all. The name is printed when
// a case fails.
struct SheetCase {
    const char* name;
    std::string rows;
    std::vector<Recorded> want;
};

TEST(OdfSheet, CellTextAsTheSheetShowsIt) {
    // White space follows two rules here. A run typed in the XML shrinks to one blank and vanishes
    // at the start of a paragraph, so "  a \n\t b  " gives "a b " with its last blank kept.
    // Blanks, tabs and breaks written as elements are kept in full, so text:s with a count of 3
    // gives three blanks. A stored value such as 3.25 counts just where the cell has no paragraph:
    // with value 0.5 and the text 50%, the text is taken.
    const std::vector<SheetCase> cases = {
        {"two cells", row(cell("Hund") + cell("dog")), {{"Hund", "dog", 1}}},
        {"paragraphs", row(cell("one</text:p><text:p>two") + cell("x")), {{"one\ntwo", "x", 1}}},
        {"spaces, tabs, breaks",
         row(cell("a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d") + cell("x")),
         {{"a   b\tc\nd", "x", 1}}},
        {"one space, no count", row(cell("a<text:s/>b") + cell("x")), {{"a b", "x", 1}}},
        {"white space of the XML is one blank",
         row(cell("  a \n\t b  ") + cell("x")),
         {{"a b ", "x", 1}}},
        {"spans and links",
         row(cell("<text:span>Gr</text:span>üße <text:a>hier</text:a>") + cell("x")),
         {{"Grüße hier", "x", 1}}},
        {"entities", row(cell("a &lt; b &amp; c") + cell("&#x263A;")), {{"a < b & c", "☺", 1}}},
        {"annotation left out",
         row("<table:table-cell><office:annotation><text:p>note</text:p></office:annotation>"
             "<text:p>word</text:p></table:table-cell>" +
             cell("x")),
         {{"word", "x", 1}}},
        {"shape left out",
         row("<table:table-cell><draw:frame><text:p>shape</text:p></draw:frame>"
             "<text:p>word</text:p></table:table-cell>" +
             cell("x")),
         {{"word", "x", 1}}},
        {"third column ignored", row(cell("a") + cell("b") + cell("c")), {{"a", "b", 1}}},
        {"one cell", row(cell("alone")), {{"alone", "", 1}}},
        {"answer only", row("<table:table-cell/>" + cell("b")), {{"", "b", 1}}},
        {"number without text",
         row("<table:table-cell office:value-type=\"float\" office:value=\"3.25\"/>" + cell("x")),
         {{"3.25", "x", 1}}},
        {"shown text wins over the value",
         row("<table:table-cell office:value-type=\"float\" office:value=\"0.5\">"
             "<text:p>50%</text:p></table:table-cell>" +
             cell("x")),
         {{"50%", "x", 1}}},
        {"date, time, boolean, string values",
         row("<table:table-cell office:value-type=\"date\" office:date-value=\"2024-05-01\"/>"
             "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>") +
             row("<table:table-cell office:value-type=\"time\" office:time-value=\"PT10H\"/>"
                 "<table:table-cell office:value-type=\"string\" office:string-value=\"s\"/>"),
         {{"2024-05-01", "true", 1}, {"PT10H", "s", 2}}},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports all failing cases by name.
    for (const SheetCase& c : cases)
        EXPECT_EQ(readOdf(odf(c.rows)), c.want) << c.name;
}

TEST(OdfSheet, RepetitionAndEmptyRows) {
    // A row like this must give no entry and still use up a number. In the case of five rows,
    // numbers 1, 3 and 4 are empty, so the two entries carry 2 and 5.
    const std::string empty = row("<table:table-cell/>");
    // Repeats shift positions. Two empty cells push "c" into the third column, which is not read,
    // so that row counts as empty. Rows repeated 1048575 times put the next one at 1048576. A
    // count that is no number is taken as one. A cell holding one text:s is a blank and not empty,
    // so its row is kept. A covered cell gives "" even when it has text, yet it still fills the
    // second column.
    const std::vector<SheetCase> cases = {
        {"cell repeated into the answer",
         row("<table:table-cell table:number-columns-repeated=\"2\"><text:p>x</text:p>"
             "</table:table-cell>"),
         {{"x", "x", 1}}},
        {"empty cells repeated before the question",
         row("<table:table-cell table:number-columns-repeated=\"2\"/>" + cell("c")),
         {}},
        {"one empty cell repeated once",
         row("<table:table-cell table:number-columns-repeated=\"1\"/>" + cell("b")),
         {{"", "b", 1}}},
        {"cell repeated across the whole row",
         row("<table:table-cell table:number-columns-repeated=\"16384\"><text:p>w</text:p>"
             "</table:table-cell>"),
         {{"w", "w", 1}}},
        {"row repeated",
         "<table:table-row table:number-rows-repeated=\"3\">" + cell("q") + cell("a") +
             "</table:table-row>",
         {{"q", "a", 1}, {"q", "a", 2}, {"q", "a", 3}}},
        {"empty rows skipped, numbers kept",
         empty + row(cell("a") + cell("b")) + empty + empty + row(cell("c") + cell("d")),
         {{"a", "b", 2}, {"c", "d", 5}}},
        {"a million empty rows cost one element",
         "<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell/>"
         "</table:table-row>" +
             row(cell("last") + cell("row")),
         {{"last", "row", 1048576}}},
        {"blank cells are not empty",
         row(cell("<text:s/>") + "<table:table-cell/>"),
         {{" ", "", 1}}},
        {"merged cells: the covered one is empty",
         row("<table:table-cell table:number-columns-spanned=\"2\"><text:p>m</text:p>"
             "</table:table-cell><table:covered-table-cell><text:p>hidden</text:p>"
             "</table:covered-table-cell>"),
         {{"m", "", 1}}},
        {"header rows and row groups",
         "<table:table-header-rows>" + row(cell("Q") + cell("A")) +
             "</table:table-header-rows><table:table-row-group>" + row(cell("q") + cell("a")) +
             "</table:table-row-group>",
         {{"Q", "A", 1}, {"q", "a", 2}}},
        {"columns declared first",
         "<table:table-column table:number-columns-repeated=\"2\"/>" + row(cell("q") + cell("a")),
         {{"q", "a", 1}}},
        {"only the first sheet",
         row(cell("one") + cell("1")) + "</table:table><table:table>" +
             row(cell("two") + cell("2")),
         {{"one", "1", 1}}},
        {"a repetition count that is no number",
         "<table:table-row table:number-rows-repeated=\"x\">" + cell("q") + cell("a") +
             "</table:table-row>",
         {{"q", "a", 1}}},
    };
    for (const SheetCase& c : cases)
        EXPECT_EQ(readOdf(odf(c.rows)), c.want) << c.name;
}

TEST(OdfSheet, LongCellsAreCut) {
    // Ten characters over the bound, in a letter of one byte, so the cut cannot fall inside a
    // character and the expected size is exactly kLongestField.
    const std::string longText(kLongestField + 10, 'L');
    const auto got = readOdf(odf(row(cell(longText) + cell("a"))));
    // ASSERT ends the test here if the count is wrong, since the next lines index got[0] and would
    // read past an empty vector.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].tooLong);
    // The long field is cut to the bound and still delivered: the row is not dropped, and the flag
    // tells that text is lacking.
    EXPECT_EQ(got[0].question.size(), kLongestField);
    // Spaces counted by <text:s/> are bounded as well.
    const auto spaces = readOdf(odf(row(cell("<text:s text:c=\"999999999999\"/>") + cell("a"))));
    // Written out in full, the count above would need about a terabyte of blanks, so the reader
    // has to stop at the bound while it adds them. What is checked is the flag, not the length of
    // the text.
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_TRUE(spaces[0].tooLong);
}

// Builds the start tags and the end tags of the nesting case from the same n, which keeps the XML
// well formed, so depth is the one thing wrong with it. An n of zero or less gives "".
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The pattern is the message with its placeholders still in it, so a case does not depend on the
// number or name filled in. A pattern of "%1" alone means that the whole text comes from the
// argument.
struct RefusedCase {
    const char* name;
    std::string xml;
    const char* pattern;
};

TEST(OdfSheet, RefusesHostileAndForeignXml) {
    // A DOCTYPE must stand before the root element and an XML declaration at the very start, hence
    // the substr(39) where a case brings its own prologue. &b; would expand to just 4 times 8
    // characters, and the message expected is about the declaration, not the size. The outside DTD
    // is not loaded, so &x; is reported as undeclared. The row count of 99999999999 does not fit
    // in 32 bits, so it must be caught before it is narrowed.
    const std::vector<RefusedCase> cases = {
        {"rows repeated past any sheet",
         odf("<table:table-row table:number-rows-repeated=\"99999999999\">" + cell("q") +
             cell("a") + "</table:table-row>"),
         "the sheet has more than %1 rows"},
        {"a text document",
         "<office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><office:body>"
         "<office:text/></office:body></office:document-content>",
         "not a spreadsheet: the OpenDocument file holds no sheet"},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;\">]>" +
             odf(row(cell("&b;"))).substr(39),
         "the file declares entities, which decks never need"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE d SYSTEM \"file:///etc/passwd\">" +
             odf(row(cell("&x;"))).substr(39),
         "the file uses the entity %1, which it does not declare"},
        {"deep nesting",
         odf(row("<table:table-cell><text:p>" + repeated("<text:span>", 300) + "x" +
                 repeated("</text:span>", 300) + "</text:p></table:table-cell>")),
         "elements nest more than %1 deep"},
        {"broken XML", odf(row(cell("<b>"))), "%1"},
    };
    for (const RefusedCase& c : cases) {
        RecordingSink sink;
        // EXPECT_STREQ compares the characters, where EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(patternOf([&] { readOdfSheetXml(c.xml, true, sink); }).c_str(), c.pattern)
            << c.name;
    }
}

// The 8 leading bytes and 504 zeros make 512 bytes. With nothing more in it, this is answered with
// the message for old workbooks; encryptedOle() appends what turns the answer into the one for
// encryption.
const std::string kOle =
    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
// This message has no placeholder and is compared whole, so the wording here has to follow the
// reader's letter for letter. refuseXls, readXlsx and readFods are all expected to give it.
const char* const kXlsMessage = "an Excel 97-2003 sheet (.xls), which is not read: open it in "
                                "its program and save it as .ods, .xlsx or .csv";
const char* const kEncrypted = "the sheet is encrypted: open it in its program and save it "
                               "without a password as .ods, .xlsx or .csv";

// The name is stored as two bytes a character, the second one zero: 16 letters become 32 bytes.
// Adding the character '\0' appends a real zero byte, while the string literal "\0" would append
// nothing.
std::string encryptedOle() {
    std::string name;
    for (char c : std::string("EncryptedPackage"))
        name += std::string(1, c) + '\0';
    return kOle + name + std::string(64, '\0');
}

TEST(Sheets, OldAndEncryptedWorkbooksAreRefused) {
    // The reader is a plain function pointer, which the lambdas convert to because they capture
    // nothing. They are needed as refuseXls takes no sink.
    struct Case {
        const char* name;
        void (*read)(std::string_view, EntrySink&);
        std::string bytes;
        const char* pattern;
    };
    // The same document serves the sound .ods and the .fods, which are expected to pass. This
    // shows that the refusals beside them come from the container and not from the content.
    const std::string content = odf(row(cell("q") + cell("a")));
    // The content.xml of the encrypted .ods is not XML, yet the encryption message is expected:
    // the mark in the manifest must win over a parse error. refuseXls refuses plain text too, so
    // it does not depend on what the bytes hold.
    const std::vector<Case> cases = {
        {".xls", [](std::string_view b, EntrySink&) { refuseXls(b); }, kOle, kXlsMessage},
        {".xls that is text", [](std::string_view b, EntrySink&) { refuseXls(b); }, "a,b\n",
         kXlsMessage},
        {".xlsx that is an .xls", readXlsx, kOle, kXlsMessage},
        {"encrypted .xlsx", readXlsx, encryptedOle(), kEncrypted},
        {"encrypted .ods saved by Office", readOds, encryptedOle(), kEncrypted},
        {"encrypted .ods", readOds,
         zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                {"content.xml", "\x93\x11 not XML"},
                {"META-INF/manifest.xml",
                 "<manifest:manifest><manifest:file-entry manifest:full-path=\"content.xml\">"
                 "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>"}}),
         kEncrypted},
        {"sound .ods", readOds,
         zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                {"content.xml", content},
                {"META-INF/manifest.xml", "<manifest:manifest/>"}}),
         ""},
        {".ods without content", readOds, zipOf({{"mimetype", "x", false}}),
         "not an OpenDocument file: the ZIP archive holds no %1"},
        {".ods that is a CSV", readOds, "a,b\n", "not a ZIP archive"},
        {".fods that is an .xls", readFods, kOle, kXlsMessage},
        {".fods", readFods, content, ""},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        // An empty pattern stands for a read that refuses nothing. What reached the sink is not
        // compared here.
        EXPECT_STREQ(patternOf([&] { c.read(c.bytes, sink); }).c_str(), c.pattern) << c.name;
    }
}

// A workbook of the given sheet and shared strings, laid out as Excel and LibreOffice write it.
std::string
xlsx(const std::string& sheetData, const std::string& shared = "",
     const std::string& ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
     const std::string& prefix = "") {
    // The prefix "x" gives "x:" for the element names and "xmlns:x" for the declaration. No prefix
    // gives "" and plain "xmlns". The rows passed in are not touched, so they must already carry
    // the same prefix.
    const std::string p = prefix.empty() ? "" : prefix + ":";
    const std::string x = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    // The parts form a chain: _rels/.rels names xl/workbook.xml, its first sheet has the id rId1,
    // and the workbook's own relationships resolve that id to worksheets/sheet1.xml, relative to
    // xl/. A break in any link changes which way the reader takes to the sheet.
    std::vector<ZipMember> members = {
        {"[Content_Types].xml", "<Types/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<" + p + "workbook " + x + "=\"" + ns +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<" +
             p + "sheets><" + p + "sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></" + p +
             "sheets></" + p + "workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<" + p + "worksheet " + x + "=\"" + ns + "\"><" + p +
                                         "sheetData>" + sheetData + "</" + p + "sheetData></" + p +
                                         "worksheet>"},
    };
    // Without shared strings the part is left out while rId2 still points to it, so a reader has
    // to accept that missing target. The sst element takes no prefix, whatever the sheet uses.
    if (!shared.empty())
        members.push_back(
            {"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + shared + "</sst>"});
    return zipOf(members);
}

std::vector<Recorded> readWorkbook(const std::string& bytes) {
    RecordingSink sink;
    readXlsx(bytes, sink);
    return sink.entries;
}

TEST(Xlsx, CellTextAsTheSheetShowsIt) {
    // Cells name these by index from 0. Number 2 joins its runs to "Grüße " with the last blank
    // kept. In number 3, _x000D_ and the newline after it become one newline, and _x005F_ becomes
    // an underscore. The result is not decoded a second time, so _x0041_ stays as text and does
    // not turn into A.
    const std::string shared =
        "<si><t>Hund</t></si><si><t>dog</t></si>"
        "<si><r><rPr><b/></rPr><t>Gr</t></r><r><t xml:space=\"preserve\">üße "
        "</t></r><rPh><t>ぐ</t></rPh></si>"
        "<si><t>a_x000D_\nb_x0009_c_x005F_x0041_</t></si>";
    struct Case {
        const char* name;
        std::string rows;
        std::vector<Recorded> want;
    };
    // Escapes are tested at the edges of the UTF-8 lengths: 07FF is the last of two bytes, 0800
    // the first of three. D83D and DFFF are halves of surrogate pairs and stay as written, while
    // E000, just above that range, is decoded. Where r is absent, rows and cells count on from the
    // one before. AA1 is column 27 and must not be taken for A, even though it comes first in its
    // row.
    const std::vector<Case> cases = {
        {"shared strings",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\">"
         "<v>1</v></c></row>",
         {{"Hund", "dog", 1}}},
        {"rich text runs joined, phonetic guide left out",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c><c r=\"B1\" t=\"s\"><v>3</v></c></row>",
         {{"Grüße ", "a\nb\tc_x0041_", 1}}},
        {"inline strings",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>q</t></is></c><c r=\"B1\" "
         "t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r></is></c></row>",
         {{"q", "ab", 1}}},
        {"escapes of one, two and three bytes of UTF-8; half a surrogate pair and a bad one kept",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>_x0041__x00E9__x07FF__x0800__x20AC_"
         "_xFFFD_</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>_xD83D_ _xDFFF_ _xE000_ "
         "_xZZZZ_ _x41_</t></is></c></row>",
         {{"A\xC3\xA9\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBD",
           "_xD83D_ _xDFFF_ \xEE\x80\x80 _xZZZZ_ _x41_", 1}}},
        {"numbers as written",
         "<row r=\"1\"><c r=\"A1\"><v>3.5</v></c><c r=\"B1\" t=\"n\">"
         "<v>1E-3</v></c></row>",
         {{"3.5", "1E-3", 1}}},
        {"booleans, errors, formula text",
         "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"e\"><v>#N/A</v></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>A1&amp;\"x\"</f><v>TRUEx</v></c><c r=\"B2\" "
         "t=\"b\"><v>0</v></c></row>",
         {{"TRUE", "#N/A", 1}, {"TRUEx", "FALSE", 2}}},
        {"a formula's text is its value, not the formula",
         "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"B1\"><f>B9</f></c></row>",
         {{"2", "", 1}}},
        {"gaps between rows keep the numbers",
         "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>2</v></c></row>"
         "<row r=\"7\"><c r=\"A7\"><v>3</v></c><c r=\"B7\"><v>4</v></c></row>",
         {{"1", "2", 2}, {"3", "4", 7}}},
        {"gaps between cells",
         "<row r=\"1\"><c r=\"B1\"><v>only b</v></c></row>"
         "<row r=\"2\"><c r=\"A2\"><v>only a</v></c><c r=\"C2\"><v>c</v></c></row>"
         "<row r=\"3\"><c r=\"C3\"><v>only c</v></c></row>",
         {{"", "only b", 1}, {"only a", "", 2}}},
        {"cells and rows without references",
         "<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c><c><v>4</v></c></row>",
         {{"1", "2", 1}, {"3", "4", 2}}},
        {"lower-case references",
         "<row r=\"4\"><c r=\"a4\"><v>x</v></c><c r=\"b4\"><v>y</v>"
         "</c></row>",
         {{"x", "y", 4}}},
        {"empty rows skipped",
         "<row r=\"1\"/><row r=\"2\"><c r=\"A2\" s=\"1\"/></row><row r=\"3\"><c r=\"A3\">"
         "<v>q</v></c><c r=\"B3\"><v>a</v></c></row>",
         {{"q", "a", 3}}},
        {"a shared-string cell of no value",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"/><c r=\"B1\">"
         "<v>b</v></c></row>",
         {{"", "b", 1}}},
        {"column past Z",
         "<row r=\"1\"><c r=\"AA1\"><v>far</v></c><c r=\"A1\"><v>near</v></c>"
         "</row>",
         {{"near", "", 1}}},
    };
    // All cases get the same four shared strings, so indexes 0 to 3 are valid in each of them. A
    // new string belongs at the end of the table, or the numbers shift.
    for (const Case& c : cases)
        EXPECT_EQ(readWorkbook(xlsx(c.rows, shared)), c.want) << c.name;
}

TEST(Xlsx, NamespacesAndPrefixesOfEveryWriter) {
    const std::string rows = "<R:row r=\"1\"><R:c r=\"A1\" t=\"inlineStr\"><R:is><R:t>q</R:t>"
                             "</R:is></R:c><R:c r=\"B1\"><R:v>1</R:v></R:c></R:row>";
    // The two namespaces are those of transitional and strict Office Open XML. With and without a
    // prefix this makes four workbooks, and all must read the same.
    for (const char* ns : {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                           "http://purl.oclc.org/ooxml/spreadsheetml/main"}) {
        for (const char* prefix : {"", "x"}) {
            std::string sheet = rows;
            const std::string p = *prefix ? std::string(prefix) + ":" : "";
            // The search starts from the beginning each time and ends when no R: is left. It ends
            // because neither "" nor "x:" brings a new one in; a prefix ending in R would loop for
            // ever.
            for (std::size_t at; (at = sheet.find("R:")) != sheet.npos;)
                sheet.replace(at, 2, p);
            // The parentheses around the expected vector are needed: the preprocessor would
            // otherwise split the macro's arguments at the commas inside the braces.
            EXPECT_EQ(readWorkbook(xlsx(sheet, "", ns, prefix)),
                      (std::vector<Recorded>{{"q", "1", 1}}))
                << ns << " " << prefix;
        }
    }
}

// The first sheet is the workbook's first, wherever its part is and whatever it is called.
TEST(Xlsx, TheFirstSheetByTheWorkbook) {
    // Targets come in two forms. One with a leading slash counts from the root of the archive. The
    // other is relative to the folder of the workbook, so "../sheets/./first.xml" seen from book/
    // is sheets/first.xml.
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"/sheets/second.xml\"/>"
        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"../sheets/./first.xml\"/></Relationships>";
    // The workbook lists rId9 before rId5, the reverse of their order in the relationships. Its
    // elements have no namespace, and the reader is expected to accept that.
    const std::string book =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet r:id=\"rId9\"/><sheet r:id=\"rId5\"/></sheets></workbook>";
    // The cells have no references, so they fall into the first and second column by position. The
    // text q tells which part was read.
    auto sheet = [](const char* q) {
        return "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>" + std::string(q) +
               "</t></is></c><c><v>1</v></c></row></sheetData></worksheet>";
    };
    // second.xml stands before first.xml in the archive as well, so a reader going by archive
    // order or by the order of the relationships would return "second". No part has a usual name
    // such as xl/workbook.xml, so the workbook can be found just through _rels/.rels.
    const std::string bytes =
        zipOf({{"_rels/.rels",
                "<Relationships><Relationship Id=\"a\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/officeDocument\" Target=\"book/wb.xml\"/>"
                "</Relationships>"},
               {"book/wb.xml", book},
               {"book/_rels/wb.xml.rels", rels},
               {"sheets/second.xml", sheet("second")},
               {"sheets/first.xml", sheet("first")}});
    EXPECT_EQ(readWorkbook(bytes), (std::vector<Recorded>{{"first", "1", 1}}));
}

TEST(Xlsx, RefusesWhatIsNoWorkbook) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* pattern;
    };
    // An index of 7 with one string in the table and an index of -1 must end in the same message.
    // The entities case has no relationships and its sheet no id, so reaching the refusal shows
    // that the reader falls back to the usual part names. With no DOCTYPE, the undeclared &x; is
    // an error of the XML itself, hence the bare "%1" where the OpenDocument case names the
    // entity.
    const std::vector<Case> cases = {
        {"an .ods named .xlsx", zipOf({{"content.xml", odf("")}}),
         "not an Excel workbook: the ZIP archive holds no %1"},
        {"a shared string it lacks",
         xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", "<si><t>x</t></si>"),
         "the sheet names a shared text that its workbook does not hold"},
        {"a shared string index that is no number",
         xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>", "<si><t>x</t></si>"),
         "the sheet names a shared text that its workbook does not hold"},
        {"rows past any sheet", xlsx("<row r=\"99999999\"><c><v>1</v></c></row>"),
         "the sheet has more than %1 rows"},
        {"entities in the sheet",
         zipOf({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                {"xl/worksheets/sheet1.xml",
                 "<!DOCTYPE w [<!ENTITY a \"aaaa\">]><worksheet><sheetData><row><c><v>&a;</v>"
                 "</c></row></sheetData></worksheet>"}}),
         "the file declares entities, which decks never need"},
        {"an entity the shared strings never declare", xlsx("", "<si><t>&x;</t></si>"), "%1"},
        {"a workbook with no sheet", zipOf({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
         "the workbook holds no sheet"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_STREQ(patternOf([&] { readXlsx(c.bytes, sink); }).c_str(), c.pattern) << c.name;
    }
}

} // namespace
} // namespace marbelin::decks
