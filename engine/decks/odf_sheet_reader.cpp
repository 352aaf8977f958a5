// OpenDocument sheets. The first table of the spreadsheet body is walked row by row, holding
// only the first two cells of the row in hand. Repetition is followed without expanding it: a
// run of empty rows (LibreOffice writes a million at a sheet's end) costs one element, and a
// cell repeated across the row fills at most the two columns that are read.
//
// A cell's text is its paragraphs joined by line breaks, white space as ODF defines it: runs
// of blanks, tabs and line ends in the XML are one blank, <text:s/> <text:tab/> and
// <text:line-break/> are the blanks, tabs and breaks the user typed. Annotations and shapes
// anchored in a cell are not its text.
#include "decks/sheet_reader.h"
#include "decks/sheet_refusals.h"
#include "decks/xml_stream.h"
#include "decks/zip_archive.h"

#include <charconv>
#include <string>

namespace marbelin::decks {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// A repetition count as the file writes it: at least 1, and never more than the sheet holds.
std::size_t count(const XmlAttribute* attribute) {
    if (!attribute)
        return 1;
    std::size_t n = 0;
    const char* begin = attribute->value.data();
    const char* end = begin + attribute->value.size();
    const auto [p, error] = std::from_chars(begin, end, n);
    if (error == std::errc::result_out_of_range)
        return kMostSheetRows + 1;
    if (error != std::errc() || n == 0)
        return 1;
    return std::min(n, kMostSheetRows + 1);
}

class OdfSheet : public XmlStream {
  public:
    OdfSheet(bool linesCount, EntrySink& sink) : XmlStream(linesCount), sink_(sink) {}
    // Whether the document was a spreadsheet at all (a text or a drawing has no such body).
    bool wasSheet() const { return inBody_; }

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) override {
        if (done_)
            return;
        if (skipDepth_)
            return;
        if (!inBody_) {
            if (name.is(kOffice, "spreadsheet"))
                inBody_ = true;
            return;
        }
        if (!tableDepth_) {
            if (name.is(kTable, "table"))
                tableDepth_ = depth();
            return;
        }
        if (name.is(kTable, "table")) // a table inside a cell: not this sheet's rows
            return void(skipDepth_ = depth());
        if (!inRow_) {
            if (name.is(kTable, "table-row"))
                startRow(attributes);
            return;
        }
        if (!inCell_) {
            if (name.is(kTable, "table-cell") || name.is(kTable, "covered-table-cell"))
                startCell(name.local == "covered-table-cell", attributes);
            return;
        }
        if (!reading_)
            return;
        if (name.space != kText) // annotations, shapes, frames: not what the cell shows
            return void(skipDepth_ = depth());
        if (name.local == "p" || name.local == "h") {
            if (paragraphs_++)
                cell_.append("\n");
            spaceBefore_ = true; // white space at a paragraph's start is none
            inParagraph_ = true;
        } else if (inParagraph_ && name.local == "s") {
            const std::size_t n = std::min(count(find(attributes, kText, "c")), kLongestField + 1);
            cell_.append(std::string(n, ' '));
            spaceBefore_ = false;
        } else if (inParagraph_ && name.local == "tab") {
            cell_.append("\t");
            spaceBefore_ = false;
        } else if (inParagraph_ && name.local == "line-break") {
            cell_.append("\n");
            spaceBefore_ = false;
        }
    }

    void end(const XmlName& name) override {
        if (done_)
            return;
        if (skipDepth_) {
            if (depth() == skipDepth_)
                skipDepth_ = 0;
            return;
        }
        if (!tableDepth_)
            return;
        if (depth() == tableDepth_)
            return void(done_ = true); // only the first sheet
        if (inCell_ && depth() == cellDepth_)
            return endCell();
        if (inRow_ && depth() == rowDepth_)
            return endRow();
        if (inParagraph_ && (name.local == "p" || name.local == "h") && name.space == kText)
            inParagraph_ = false;
    }

    void text(std::string_view s) override {
        if (done_ || skipDepth_ || !inParagraph_ || !reading_)
            return;
        // ODF's white space: each run of blanks, tabs and line ends is one blank.
        std::size_t from = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                spaceBefore_ = false;
                continue;
            }
            cell_.append(s.substr(from, i - from));
            if (!spaceBefore_)
                cell_.append(" ");
            spaceBefore_ = true;
            from = i + 1;
        }
        cell_.append(s.substr(from));
    }

    void startRow(const std::vector<XmlAttribute>& attributes) {
        inRow_ = true;
        rowDepth_ = depth();
        rowRepeat_ = count(find(attributes, kTable, "number-rows-repeated"));
        column_ = 0;
        fields_[0].clear();
        fields_[1].clear();
    }

    void endRow() {
        inRow_ = false;
        const std::size_t first = row_ + 1;
        row_ = std::min(row_ + rowRepeat_, kMostSheetRows + 1);
        if (fields_[0].text.empty() && fields_[1].text.empty())
            return; // an empty row, however often repeated
        // Refused before a row is handed on: a repeated row must not fill memory first.
        if (row_ > kMostSheetRows)
            throw DeckFormatError(errorLine(), N_("the sheet has more than %1 rows"),
                                  {std::to_string(kMostSheetRows)});
        for (std::size_t r = first; r <= row_; ++r) {
            DeckEntry entry;
            entry.question = fields_[0].text;
            entry.answer = fields_[1].text;
            entry.tooLong = fields_[0].tooLong || fields_[1].tooLong;
            entry.line = r;
            sink_.entry(entry);
        }
    }

    void startCell(bool covered, const std::vector<XmlAttribute>& attributes) {
        inCell_ = true;
        cellDepth_ = depth();
        cellRepeat_ = count(find(attributes, kTable, "number-columns-repeated"));
        reading_ = column_ < 2 && !covered; // a covered cell shows the cell that covers it
        paragraphs_ = 0;
        cell_.clear();
        value_.clear();
        if (!reading_)
            return;
        // The value of a cell written without its text (files from other programs often are).
        const XmlAttribute* type = find(attributes, kOffice, "value-type");
        if (!type)
            return;
        const char* attribute = type->value == "date"      ? "date-value"
                                : type->value == "time"    ? "time-value"
                                : type->value == "boolean" ? "boolean-value"
                                : type->value == "string"  ? "string-value"
                                                           : "value";
        if (const XmlAttribute* value = find(attributes, kOffice, attribute))
            value_.append(value->value);
    }

    void endCell() {
        inCell_ = false;
        inParagraph_ = false;
        if (reading_) {
            CollectedText& shown = paragraphs_ ? cell_ : value_;
            for (std::size_t c = column_; c < 2 && c < column_ + cellRepeat_; ++c)
                fields_[c] = shown;
        }
        reading_ = false;
        column_ = std::min(column_ + cellRepeat_, std::size_t{2});
    }

    EntrySink& sink_;
    bool done_ = false, inBody_ = false;
    int tableDepth_ = 0, skipDepth_ = 0;
    bool inRow_ = false, inCell_ = false, inParagraph_ = false, reading_ = false;
    int rowDepth_ = 0, cellDepth_ = 0;
    std::size_t row_ = 0, rowRepeat_ = 1, column_ = 0, cellRepeat_ = 1, paragraphs_ = 0;
    bool spaceBefore_ = false;
    CollectedText cell_, value_;
    CollectedText fields_[2];
};

} // namespace

void readOdfSheetXml(std::string_view xml, bool linesCount, EntrySink& sink) {
    OdfSheet sheet(linesCount, sink);
    sheet.parse(xml);
    if (!sheet.wasSheet())
        throw DeckFormatError(0, N_("not a spreadsheet: the OpenDocument file holds no sheet"));
}

void readOds(std::string_view bytes, EntrySink& sink) {
    if (isOleFile(bytes))
        refuseOleSheet(bytes);
    const ZipArchive zip(bytes);
    refuseEncryptedOdf(zip);
    if (!zip.has("content.xml"))
        throw DeckFormatError(0, N_("not an OpenDocument file: the ZIP archive holds no %1"),
                              {"content.xml"});
    readOdfSheetXml(zip.read("content.xml", kLargestSheetPart), false, sink);
}

void readFods(std::string_view bytes, EntrySink& sink) {
    if (isOleFile(bytes))
        refuseOleSheet(bytes);
    readOdfSheetXml(bytes, true, sink);
}

} // namespace marbelin::decks
